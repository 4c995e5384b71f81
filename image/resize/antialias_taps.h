// The taps and weights of antialiasing: a mode's filter, stretched along an axis that shrinks.
#pragma once

#include "image/resize/geometry.h"
#include "image/resize/tap_table.h"

namespace teskvog::TESKVOG_BUILD::resize {

struct Stretch {
    double radius;  // in source pixels
    double scale;   // of the filter's argument and of its height
    double taps;    // odd; a vanishing factor makes it too large for any integer

    Stretch(int mode, const Axis& axis)
        : radius(filterRadius(mode) * std::max(axis.invFactor, 1.0)),
          scale(1 / std::max(axis.invFactor, 1.0)),
          taps(2 * std::ceil(radius) + 1) {}
};

template <class Real>
struct AntialiasTable : TapTable<Real> {
    int32_t* lengths;       // of each pixel's run. The taps after it have weight 0.
    ptrdiff_t longestRun;   // of the inner pixels; at least 2
    ptrdiff_t shortestRun;  // of the inner pixels; at most longestRun
};

template <class Real>
using AntialiasBuilder = AntialiasTable<Real>(int mode, const Axis& axis, WeightOrder order, WorkArea& work);

AntialiasBuilder<float> ownvogiResizeAACoef_32f;
AntialiasBuilder<double> ownvogiResizeAACoef_64f;

}  // namespace teskvog::TESKVOG_BUILD::resize
