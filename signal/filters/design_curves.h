// The sinusoids and windows of the FIR designs, made by recurrences from a handful of cosines.
#pragma once

#include <numbers>

#include "teskvog/types.h"

namespace teskvog::TESKVOG_BUILD {

inline constexpr double twoPi = 2 * std::numbers::pi;

// pDst[k] = magn * cos(2 pi rFreq k + phase), for a phase in [0, 2 pi), which is advanced past the last value.
vogResult ownvogsSineGen_64f(double* pDst, int len, double* pPhase, double magn, double rFreq);

// Each multiplies at least 3 taps by its window; the Blackman window that chooses its own alpha needs 4.
vogResult ownvogsWinBartlett_64f_I(double* pTaps, int len);
vogResult ownvogsWinBlackman_64f_I(double* pTaps, int len);
vogResult ownvogsWinBlackmanAlpha_64f_I(double* pTaps, int len, double alpha);
vogResult ownvogsWinHamming_64f_I(double* pTaps, int len);
vogResult ownvogsWinHann_64f_I(double* pTaps, int len);

}  // namespace teskvog::TESKVOG_BUILD
