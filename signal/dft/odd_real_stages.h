// The kernels of the mixed-radix DFT of real data of odd length. Every spectrum here is packed into as many floats as
// it has inputs: the real bin 0, then bins 1 to (length - 1) / 2. The other bins are their conjugates.
#pragma once

#include "signal/dft/dft_plan.h"

namespace teskvog::TESKVOG_BUILD {

// As the complex kernels, except that a twiddle stage never works in place.
using RealFirstStage = void(const float* src, int stride, float* dst, int count, int blocks, const int32_t* offsets);
using RealTwiddleStage = void(const float* src, float* dst, int count, int blocks, const vogComplex32f* twiddles);

RealFirstStage* realFirstStageOf(int radix);
RealTwiddleStage* realTwiddleStageOf(int radix);

// One block of a generic radix. The scratch takes 2 * radix floats.
void ownvogsRDFTFwdFirst_RadAny_32f(const float* src, int stride, float* dst, int radix, int count,
                                    const vogsDFTDirectTable* table, void* scratch);
void ownvogsRDFTFwdTwd_RadAny_32f(const float* src, float* dst, int radix, int count, const vogsDFTDirectTable* table,
                                  const vogComplex32f* twiddles, void* scratch);

}  // namespace teskvog::TESKVOG_BUILD
