// The scale-factor rule in long double, which holds every operand exactly.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace teskvog::test {

template <class T>
T saturated(long double value) {
    return static_cast<T>(std::clamp<long double>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

inline long double scaledExactly(long double value, int scaleFactor) {
    return std::ldexp(value, -std::clamp(scaleFactor, -4000, 4000));
}

template <class T>
T scaledTo(long double value, int scaleFactor) {
    return saturated<T>(std::nearbyint(scaledExactly(value, scaleFactor)));
}

}  // namespace teskvog::test
