// The head, block and tail loop of the element-wise routines.
#pragma once

#include <algorithm>

#include "core/addresses.h"
#include "core/intrinsics.h"

namespace teskvog::TESKVOG_BUILD {

enum class Stores { cached, streaming };

namespace lanes {

// A complex element fills two lanes.
template <class Element>
struct LaneIn {
    using Type = Element;
};

template <class Element>
    requires std::is_class_v<Element>
struct LaneIn<Element> {
    using Type = decltype(Element::re);
};

template <class Element, int count>
using Block = Vec<typename LaneIn<Element>::Type, count * sizeof(Element) / sizeof(typename LaneIn<Element>::Type)>;

// The spare lanes repeat the last element, so they raise no exception that the data would not.
template <int count, class Element>
Block<Element, count> loadPadded(const Element* src, ptrdiff_t len) {
    Element padded[count];
    for (ptrdiff_t i = 0; i < count; ++i) padded[i] = loadOne(src + std::min(i, len - 1));
    return load<Block<Element, count>>(padded);
}

}  // namespace lanes

// dst[k] = operation(src[k]...) for k below len, which is at least 1.
//
// The operation only ever sees whole vectors of `count` elements (by default 32 bytes of the widest operand), so an
// element's result does not depend on its position. It may see an element twice. dst may be one of the sources.
template <int count = 0, Stores stores = Stores::cached, class Dst, class Operation, class... Src>
[[gnu::flatten]] void mapLanes(Dst* dst, ptrdiff_t len, Operation operation, const Src*... src) {
    constexpr int block = count ? count : 32 / std::max({sizeof(Dst), sizeof(Src)...});
    using Result = lanes::Block<Dst, block>;
    const auto resultAt = [&](ptrdiff_t i) __attribute__((always_inline, flatten)) -> Result {
        return operation(load<lanes::Block<Src, block>>(src + i)...);
    };

    if (len < block) {
        const Result result = operation(lanes::loadPadded<block>(src, len)...);
        std::memcpy(static_cast<void*>(dst), &result, len * sizeof(Dst));
        return;
    }

    // The head and the tail are whole blocks that overlap the aligned ones. In place those would overwrite their
    // input, so both are computed first and stored last.
    const ptrdiff_t last = len - block;
    const Result head = resultAt(0);
    const Result tail = resultAt(last);
    const size_t toBoundary = bytesToBoundary(dst, sizeof(Result));
    ptrdiff_t i = toBoundary ? static_cast<ptrdiff_t>(toBoundary / sizeof(Dst)) : block;
    if (stores == Stores::streaming && toBoundary % sizeof(Dst) == 0) {
        for (; i < last; i += block) stream(dst + i, resultAt(i));
        finishStreaming();
    } else {
#pragma unroll 4
        for (; i < last; i += block) store(dst + i, resultAt(i));
    }
    store(dst, head);
    store(dst + last, tail);
}

}  // namespace teskvog::TESKVOG_BUILD
