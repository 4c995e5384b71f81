// A real signal of N values is transformed as M = N / 2 complex ones. Recombination turns that transform Z into the
// real spectrum X and back, bin k together with bin M - k. The ends, in values 0 and 1, are left to the caller.
#pragma once

#include "signal/fft/sine_table.h"

namespace teskvog::TESKVOG_BUILD {

// ---- Tables, for a real order of at least 5. The builders return where the next table may start. ----

template <class Real>
int recombinationTableBytes(int order);

template <class Real, Direction direction>
void* buildRecombinationTable(int order, SineTable<Real> sines, Real* dst);

inline constexpr auto& ownvogsRFFTInitSplitFwd_32f = buildRecombinationTable<float, Direction::forward>;
inline constexpr auto& ownvogsRFFTInitSplitInv_32f = buildRecombinationTable<float, Direction::inverse>;
inline constexpr auto& ownvogsRFFTInitSplitFwd_64f = buildRecombinationTable<double, Direction::forward>;
inline constexpr auto& ownvogsRFFTInitSplitInv_64f = buildRecombinationTable<double, Direction::inverse>;

// ---- The steps, for M of at least 16 ----

// From Z to X.
template <class Real>
void recombineForward(Real* data, size_t m, const Real* table);

// From X to twice Z. dst may be src. The caller writes its two values of dst first.
template <class Real>
void recombineInverse(const Real* src, Real* dst, size_t m, const Real* table);

inline constexpr auto& ownvogsRFFTFwdSplit_32f = recombineForward<float>;
inline constexpr auto& ownvogsRFFTFwdSplit_64f = recombineForward<double>;
inline constexpr auto& ownvogsRFFTInvSplit_32f = recombineInverse<float>;
inline constexpr auto& ownvogsRFFTInvSplit_64f = recombineInverse<double>;

}  // namespace teskvog::TESKVOG_BUILD
