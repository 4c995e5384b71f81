// Runs of `count` correlation lags, term by term.
#pragma once

#include <cstddef>

namespace teskvog::TESKVOG_BUILD {

// The sum of a[j + k] * b[k] over k below len - j, to dst[j] or to dstLast[-j]. count is at most len.
void ownvogsCrossCorrFall_32f(const float* a, const float* b, ptrdiff_t len, float* dst, ptrdiff_t count);
void ownvogsCrossCorrRise_32f(const float* a, const float* b, ptrdiff_t len, float* dstLast, ptrdiff_t count);

// dst[j] is the sum over k below len of a[k + j] * b[k], or (Rev) of a[k - j] * b[k].
void ownvogsCrossCorrFlat_32f(const float* a, const float* b, ptrdiff_t len, float* dst, ptrdiff_t count);
void ownvogsCrossCorrFlatRev_32f(const float* a, const float* b, ptrdiff_t len, float* dst, ptrdiff_t count);

}  // namespace teskvog::TESKVOG_BUILD
