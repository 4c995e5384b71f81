// The six filters, each a function of the distance from the sample point in source pixels.
//
// Results are promised to the bit, so the polynomials keep the groupings in which they are written.
#pragma once

#include <cmath>
#include <numbers>

namespace teskvog::TESKVOG_BUILD::resize {

using FilterKernel = double(double distance);

inline double tent(double d) { return d < 1 ? 1 - d : 0; }

inline double lagrange(double d) {
    if (d < 1) return (0.5 * d * d - d - 0.5) * d + 1;
    return d < 2 ? (-1.0 / 6 * d * d + d - 11.0 / 6) * d + 1 : 0;
}

inline double bSpline(double d) {
    if (d < 1) return (0.5 * d * d - d) * d + 2.0 / 3;
    return d < 2 ? (-1.0 / 6 * d * d + d) * d + (4.0 / 3 - d - d) : 0;
}

inline double catmullRom(double d) {
    if (d < 1) return (1.5 * d - 2.5) * d * d + 1;
    return d < 2 ? ((-0.5 * d + 2.5) * d - 4) * d + 2 : 0;
}

inline double cubicB05C03(double d) {
    if (d < 1) return (0.95 * d - 1.7) * d * d + 5.0 / 6;
    return d < 2 ? ((-23.0 / 60 * d + 2) * d - 3.4) * d + 28.0 / 15 : 0;
}

inline constexpr int lanczosLobes = 3;

inline double sinc(double angle) { return angle == 0 ? 1 : std::sin(angle) / angle; }

inline double lanczos(double d) {
    return d < lanczosLobes ? sinc(std::numbers::pi * d) * sinc(std::numbers::pi * (d / lanczosLobes)) : 0;
}

}  // namespace teskvog::TESKVOG_BUILD::resize
