// The weights of the cubic modes and of Lanczos.
#pragma once

#include "image/resize/tap_table.h"

namespace teskvog::TESKVOG_BUILD::resize {

// Real is float or double.
template <class Real>
TapTable<Real> interpolationTable(int mode, const Axis& axis, WeightOrder order, WorkArea& work);

}  // namespace teskvog::TESKVOG_BUILD::resize
