// Analog lowpass filters with a cutoff of 1 rad/s, from which the IIR designs start.
#pragma once

#include <cstdint>

#include "teskvog/types.h"

namespace teskvog::TESKVOG_BUILD {

// Every array holds n values, but pA n * n.
void ownvogsIIRPolesButterworth_64fc(vogComplex64f* pPoles, vogComplex64f* pScratch, int n);
void ownvogsIIRPolesChebyshev1_64fc(vogComplex64f* pPoles, int n, double ripple);

// The epsilon of a passband ripple in decibels. Where it comes out as 0 there are no finite poles.
double rippleFactor(double ripple);

// The state matrix of a cascade of sections: the real pole, of which there is at most one, and then the conjugate
// pairs from left to right. The poles are reordered so, but with the real one last.
void ownvogsIIRStateMatrix_64f(vogComplex64f* pPoles, double* pA, vogComplex64f* pScratch1, vogComplex64f* pScratch2,
                               int32_t* pIndex, int n);

}  // namespace teskvog::TESKVOG_BUILD
