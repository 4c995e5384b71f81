// The DFT as a sum over symmetric pairs of inputs with twiddles from a table: a whole transform of a short length, or
// one butterfly of a large prime radix.
#pragma once

#include "signal/dft/dft_plan.h"
#include "signal/dft/interleaved.h"

namespace teskvog::TESKVOG_BUILD {

using FloatPair = Vec<float, 2>;

// A vogsDFTDirectTable holds e^(-2 pi i m / length) for each m, and then 2 * length integers: entry a is the offset in
// floats of twiddle (a mod length), so that stepping round the circle takes a load and no division.
class DirectTwiddles {
public:
    DirectTwiddles(const vogsDFTDirectTable* table, ptrdiff_t length)
        : twiddles_(reinterpret_cast<const float*>(table)),
          offsets_(reinterpret_cast<const uint32_t*>(twiddles_ + 2 * length)) {}

    // Returns a function that yields the twiddles k, 2k, 3k, ... for a k below the length.
    [[nodiscard]] auto multiplesOf(ptrdiff_t k) const {
        return [twiddles = twiddles_, advanced = offsets_ + k, offset = uint32_t{0}]() mutable {
            offset = advanced[offset / 2];
            return load<FloatPair>(twiddles + offset);
        };
    }

    // start + the sum of pairs[j - 1] times twiddle jk, whose real part weighs the low half of a pair and whose
    // imaginary part the high half. Odd and even terms are summed apart, so that neither waits for the other.
    template <class V>
    [[nodiscard]] V weighPairs(ptrdiff_t k, V start, const V* pairs, ptrdiff_t count) const {
        auto nextTwiddle = multiplesOf(k);
        const auto term = [&](ptrdiff_t j) {
            const FloatPair w = nextTwiddle();
            return load<V>(pairs + j) * shuffle<lanesOf<V>>(w, w, [](int i) { return 2 * i / lanesOf<V>; });
        };
        V other{};
        for (ptrdiff_t j = 0; j + 2 <= count; j += 2) {
            start += term(j);
            other += term(j + 1);
        }
        start += other;
        return count % 2 ? start + term(count - 1) : start;
    }

private:
    const float* twiddles_;
    const uint32_t* offsets_;
};

// Reads every input(n) before the first output(k, bin). The scratch takes 8 bytes for each input.
template <Direction direction, class Input, class Output>
void directSums(const vogsDFTDirectTable* table, ptrdiff_t length, Input input, Output output, void* scratch) {
    const ptrdiff_t count = (length - 1) / 2;
    auto* pairs = static_cast<F32x4*>(scratch);
    const bool hasMiddle = length % 2 == 0;
    const OneComplex first = input(0);
    const OneComplex middle = hasMiddle ? input(length / 2) : OneComplex{};
    const OneComplex starts[2] = {hasMiddle ? first + middle : first, hasMiddle ? first - middle : first};

    OneComplex total = starts[0];
    OneComplex alternating = first;
    for (ptrdiff_t j = 1; j <= count; ++j) {
        const OneComplex a = input(j);
        const OneComplex b = input(length - j);
        store(pairs + j - 1, concat(a + b, a - b));
        total = total + (a + b);
        if (hasMiddle) alternating = (a + b) - alternating;
    }
    output(0, total);
    if (hasMiddle) output(length / 2, length % 4 ? alternating - middle : -(alternating - middle));

    const DirectTwiddles twiddles(table, length);
    for (ptrdiff_t k = 1; k <= count; ++k) {
        const F32x4 sums = twiddles.weighPairs(k, concat(starts[k % 2], OneComplex{}), pairs, count);
        const OneComplex cosines = lowHalf(sums);
        const OneComplex negatedSines = quarterTurn<direction>(highHalf(sums));
        output(k, cosines - negatedSines);
        output(length - k, cosines + negatedSines);
    }
}

// Forward, for real inputs of odd length that lie srcStep apart. Bin k becomes bin k * binStep of a packed spectrum.
// The scratch takes 4 bytes for each input.
inline void directRealSums(const vogsDFTDirectTable* table, ptrdiff_t length, const float* src, ptrdiff_t srcStep,
                           float* dst, ptrdiff_t binStep, void* scratch) {
    const ptrdiff_t count = length / 2;
    auto* pairs = static_cast<FloatPair*>(scratch);
    const float first = loadOne(src);
    float total = first;
    for (ptrdiff_t j = 1; j <= count; ++j) {
        const float a = loadOne(src + j * srcStep);
        const float b = loadOne(src + (length - j) * srcStep);
        store(pairs + j - 1, FloatPair{a + b, a - b});
        total += a + b;
    }
    storeOne(dst, total);

    const DirectTwiddles twiddles(table, length);
    for (ptrdiff_t k = 1; k <= count; ++k) {
        store(dst + 2 * k * binStep - 1, twiddles.weighPairs(k, FloatPair{first, 0}, pairs, count));
    }
}

}  // namespace teskvog::TESKVOG_BUILD
