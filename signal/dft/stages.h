// The kernels of the mixed-radix complex DFT, which decimates in time.
//
// Between the stages of a length that is a multiple of 4 the data are quad-split: each four values lie as their four
// real parts and then their four imaginary parts. Those of other lengths are interleaved throughout.
#pragma once

#include <cstddef>

#include "signal/dft/dft_plan.h"
#include "signal/fft/family.h"

namespace teskvog::TESKVOG_BUILD {

// The larger primes have no kernel of their own, and sum over a direct table.
constexpr bool isGenericRadix(int radix) { return radix > 13 && radix % 2 == 1; }

// For each block b and each q below count, the DFT of src[offsets[b] + (q + t * count) * stride] over t. The results
// follow one another in dst, which is not src.
using FirstStage = void(const vogComplex32f* src, int stride, vogComplex32f* dst, int count, int blocks,
                        const int32_t* offsets);

// Combines the `radix` transforms of length count that make up each block, in place if need be. The data are
// quad-split if count is a multiple of 4, and blocks may then be oneBlockToInterleaved.
using TwiddleStage = void(const vogComplex32f* src, vogComplex32f* dst, int count, int blocks,
                          const vogComplex32f* twiddles);
inline constexpr int oneBlockToInterleaved = 0;

// The same for one block of a generic radix. The twiddle stage leaves the data in the form that they have.
using GenericFirstStage = void(const vogComplex32f* src, int stride, vogComplex32f* dst, int radix, int count,
                               const vogsDFTDirectTable* table, void* scratch);
using GenericTwiddleStage = void(const vogComplex32f* src, vogComplex32f* dst, int radix, int count,
                                 const vogsDFTDirectTable* table, const vogComplex32f* twiddles, void* scratch);

FirstStage* firstStageOf(int radix, Direction direction);
TwiddleStage* twiddleStageOf(int radix, Direction direction);
GenericFirstStage* genericFirstStageOf(Direction direction);
GenericTwiddleStage* genericTwiddleStageOf(Direction direction);

// Hands out the butterflies of a first stage four at a time, across the ends of blocks: body(from, to) gets the offsets
// of their first inputs and first outputs. The last butterfly is repeated to fill the last four.
template <int radix, class Body>
[[gnu::always_inline, gnu::flatten]] inline void forEachFourButterflies(ptrdiff_t stride, ptrdiff_t count,
                                                                        ptrdiff_t blocks, const int32_t* offsets,
                                                                        Body body) {
    const ptrdiff_t last = count * blocks - 1;
    ptrdiff_t q = 0;
    for (ptrdiff_t first = 0; first <= last; first += 4) {
        ptrdiff_t from[4];
        ptrdiff_t to[4];
#pragma unroll
        for (int lane = 0; lane < 4; ++lane) {
            const bool isLast = first + lane >= last;
            from[lane] = *offsets + q * stride;
            to[lane] = (isLast ? last : first + lane) * radix;
            if (!isLast && ++q == count) {
                q = 0;
                ++offsets;
            }
        }
        body(from, to);
    }
}

}  // namespace teskvog::TESKVOG_BUILD
