// Argument checks that the entries share.
#pragma once

#include <cstdint>

#include "teskvog/types.h"

namespace teskvog::TESKVOG_BUILD {

template <class... Pointee>
constexpr bool anyNull(Pointee*... pointers) {
    return (... || (pointers == nullptr));
}

// The usual opening of a vector routine: first its pointers, then its length.
template <class... Pointee>
constexpr vogResult checkVectors(int len, Pointee*... vectors) {
    if (anyNull(vectors...)) return vogErrNullPointer;
    if (len < 1) return vogErrBadSize;
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
