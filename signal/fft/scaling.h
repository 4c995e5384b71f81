// How a transform applies the factor of its plan.
#pragma once

#include <cstddef>

#include "core/routines.h"
#include "signal/fft/family.h"
#include "signal/fft/plan_record.h"

namespace teskvog::TESKVOG_BUILD {

template <Direction direction, class Real>
bool isScaled(const FFTPlan<Real>& plan) {
    return direction == Direction::forward ? plan.forwardScaled : plan.inverseScaled;
}

// Multiplies `length` complex values by the plan's factor, if it scales this direction.
template <Direction direction, class Real>
void applyFactor(const FFTPlan<Real>& plan, Real* data, size_t length) {
    if (!isScaled<direction>(plan)) return;
    byPrecision<Real>(vogsMulC_32f_I, vogsMulC_64f_I)(data, static_cast<int>(2 * length), plan.factor);
}

}  // namespace teskvog::TESKVOG_BUILD
