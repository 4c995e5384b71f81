// What the direct convolutions and correlations share. They keep one output in each lane, so the order in which an
// output adds its terms does not depend on how many outputs are computed together.
#pragma once

#include <algorithm>
#include <array>

#include "core/blocks.h"

namespace teskvog::TESKVOG_BUILD {

// The way in which the elements of an array are counted from its origin.
enum class Counted { upward = 1, downward = -1 };

// The lowest address of the `count` elements that begin with element `first`.
template <Counted counted, class T>
T* runAt(T* origin, ptrdiff_t first, ptrdiff_t count = 1) {
    return counted == Counted::upward ? origin + first : origin - (first + count - 1);
}

// An operand whose windows may hang over the end from which it is counted.
template <Counted counted>
class Overhung {
public:
    static constexpr int widestWindow = 32;

    Overhung(const float* origin, ptrdiff_t len) : origin_(origin) {
        const ptrdiff_t count = std::min<ptrdiff_t>(len, widestWindow);
        std::memcpy(runAt<counted>(&padded_[widestWindow], 0, count), runAt<counted>(origin, 0, count),
                    count * sizeof(float));
    }

    // The elements from `first` on, in memory order, times a factor. A lane before element 0 is zero even when the
    // factor is not finite. A window that begins at element 0 or before it may also reach beyond the last element.
    template <class V>
    [[nodiscard, gnu::always_inline]] V times(ptrdiff_t first, float factor) const {
        const auto windowOf = [first](auto* origin) { return runAt<counted>(origin, first, lanesOf<V>); };
        if (first > 0) return load<V>(windowOf(origin_)) * factor;
        const auto mask = load<MaskOf<V>>(windowOf(&present[widestWindow]));
        return load<V>(windowOf(&padded_[widestWindow])) * bitCast<V>(bitCast<MaskOf<V>>(splat<V>(factor)) & mask);
    }

private:
    static constexpr auto present = [] {
        std::array<int32_t, 2 * widestWindow + 1> masks{};
        for (int i = 0; i < widestWindow; ++i) masks[widestWindow + static_cast<int>(counted) * i] = -1;
        return masks;
    }();

    const float* origin_;
    std::array<float, 2 * widestWindow + 1> padded_{};
};

}  // namespace teskvog::TESKVOG_BUILD
