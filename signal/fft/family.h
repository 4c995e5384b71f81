// Most routines here are one template over precision and direction. This is how generic code picks a named member.
#pragma once

#include "core/precision.h"

namespace teskvog::TESKVOG_BUILD {

// The sign of the exponent: negative forward, positive inverse.
enum class Direction { forward, inverse };

template <class Real, Direction direction, class Single, class Double>
constexpr auto& member(Single& forward32f, Single& inverse32f, Double& forward64f, Double& inverse64f) {
    return direction == Direction::forward ? byPrecision<Real>(forward32f, forward64f)
                                           : byPrecision<Real>(inverse32f, inverse64f);
}

}  // namespace teskvog::TESKVOG_BUILD
