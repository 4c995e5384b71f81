// The complex transforms above Schedule::maxLargeOrder, whose data no cache holds.
#pragma once

#include "signal/fft/family.h"
#include "signal/fft/plan_record.h"

namespace teskvog::TESKVOG_BUILD {

// Interleaved and in natural order on both sides, at any address, and scaled as the plan says. dst may be src.
template <class Real, Direction direction>
void transformHuge(const FFTPlan<Real>& plan, const Real* src, Real* dst, int order, Real* work);

inline constexpr auto& ownvogsCFFTFwdHuge_32fc = transformHuge<float, Direction::forward>;
inline constexpr auto& ownvogsCFFTInvHuge_32fc = transformHuge<float, Direction::inverse>;
inline constexpr auto& ownvogsCFFTFwdHuge_64fc = transformHuge<double, Direction::forward>;
inline constexpr auto& ownvogsCFFTInvHuge_64fc = transformHuge<double, Direction::inverse>;

}  // namespace teskvog::TESKVOG_BUILD
