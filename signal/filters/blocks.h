// Cuts a call into consecutive blocks.
#pragma once

#include <algorithm>
#include <cstddef>

namespace teskvog::TESKVOG_BUILD {

// Calls body(offset, count) for each block in order. The last one takes what is left.
template <class Body>
void forEachBlock(ptrdiff_t len, int blockLength, Body body) {
    for (ptrdiff_t at = 0; at < len; at += blockLength) {
        body(at, static_cast<int>(std::min<ptrdiff_t>(blockLength, len - at)));
    }
}

}  // namespace teskvog::TESKVOG_BUILD
