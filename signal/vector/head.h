// Where the whole vectors begin, for the routines whose last bits depend on it.
#pragma once

#include <algorithm>

#include "core/addresses.h"

namespace teskvog::TESKVOG_BUILD {

// How many of `len` elements start before the next boundary, p being taken down to a multiple of their size.
template <class T>
ptrdiff_t headLength(const T* p, size_t boundary, ptrdiff_t len) {
    const size_t elements = divideRoundingUp(bytesToBoundary(p, boundary), sizeof(T)) % (boundary / sizeof(T));
    return std::min(static_cast<ptrdiff_t>(elements), len);
}

}  // namespace teskvog::TESKVOG_BUILD
