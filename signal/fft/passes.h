// The pass over split blocks, of which the large cores, the rows of the huge ones and their strips are all made.
//
// It is a step of decimation in time. A group is `radix` adjacent runs, its legs. Leg q holds the transform of the
// samples whose residue modulo the radix is q with its bits reversed, and the pass makes one run of them.
#pragma once

#include "signal/fft/butterflies.h"

namespace teskvog::TESKVOG_BUILD {

// `run` is the length of a leg and `length` that of all the groups, in complex values. dst may be src.
template <int radix, Direction direction, Form output, class Real>
[[gnu::noinline]] TESKVOG_ALIGNED_SPILLS void joinRuns(const Real* src, Real* dst, size_t run, size_t length,
                                                       const Real* section, Real rootHalf) {
    constexpr size_t block = 2 * splitWidth<Real>;
    const size_t leg = 2 * run;
    // One loop for all the groups: with short runs, starting an inner loop would cost as much as running it.
    for (size_t i = 0; i < 2 * length / radix; i += block) {
        const size_t position = i & (leg - 1);
        const size_t at = (i - position) * radix + position;
        const Real* const twiddles = section + position * (radix - 1);
        const auto in = [&](int residue) {
            const SplitBlock<Real> z = loadSplit(src + at + reverseBits(residue, radix) * leg);
            return residue == 0 ? z : twiddled<direction>(z, loadSplit(twiddles + (residue - 1) * block));
        };
        const auto out = [&](size_t k, SplitBlock<Real> z) { storeAs<output>(dst + at + k * leg, z); };
        butterfly<radix, direction>(in, out, rootHalf);
    }
}

}  // namespace teskvog::TESKVOG_BUILD
