// What a scaling flag means for a plan of any length.
#pragma once

#include <cmath>

#include "core/intrinsics.h"
#include "teskvog/fft.h"

namespace teskvog::TESKVOG_BUILD {

// The processor's estimate, refined by one Newton step.
inline float reciprocalRoot(float x) {
    const float estimate = reciprocalRootEstimate(splat<F32x4>(x))[0];
    return (estimate * -0.5F) * ((x * estimate) * estimate - 3);
}

inline double reciprocalRoot(double x) { return 1 / std::sqrt(x); }

// For a zeroed plan and a valid flag.
template <class Plan>
void setScaling(Plan& plan, int flag, size_t points) {
    if (flag == vogFFTScaleNone) return;
    const auto length = static_cast<decltype(plan.factor)>(points);
    plan.forwardScaled = flag != vogFFTScaleInverse;
    plan.inverseScaled = flag != vogFFTScaleForward;
    plan.factor = flag == vogFFTScaleSqrt ? reciprocalRoot(length) : 1 / length;
}

}  // namespace teskvog::TESKVOG_BUILD
