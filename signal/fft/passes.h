// The pass over split blocks, of which the large cores, the rows of the huge ones and their strips are all made.
//
// It is a step of decimation in time. A group is `radix` adjacent runs, its legs. Leg q holds the transform of the
// samples whose residue modulo the radix is q with its bits reversed, and the pass makes one run of them.
#pragma once

#include "signal/fft/butterflies.h"

namespace teskvog::TESKVOG_BUILD {

// `run` is the length of a leg and `length` that of all the groups, in complex values. dst may be src.
template <int radix, Direction direction, Form output, class Real>
[[gnu::always_inline]] inline void joinRuns(const Real* src, Real* dst, size_t run, size_t length, const Real* section,
                                            Real rootHalf) {
    constexpr size_t block = 2 * splitWidth<Real>;
    const size_t leg = 2 * run;
    for (size_t group = 0; group < 2 * length; group += radix * leg) {
        const Real* twiddles = section;
        for (size_t at = group; at < group + leg; at += block, twiddles += (radix - 1) * block) {
            const auto inputs = arrayOf<radix>([&](auto residue) {
                constexpr size_t q = reverseBits(residue, radix);
                const SplitBlock<Real> z = loadSplit(src + at + q * leg);
                return residue == 0 ? z : twiddled<direction>(z, loadSplit(twiddles + (residue - 1) * block));
            });
            const auto outputs = butterfly<direction>(inputs, rootHalf);
            unrolled<radix>([&](size_t k) { storeAs<output>(dst + at + k * leg, outputs[k]); });
        }
    }
}

}  // namespace teskvog::TESKVOG_BUILD
