// The rows of the generated tables in tables/.
#pragma once

#include <cstdint>

namespace teskvog::TESKVOG_BUILD {

// A value carried beyond the precision of its type.
template <class Real>
struct TwoParts {
    Real high, low;
};

// A short factor that brings a significand near a fixed value, and the logarithm that makes up for it. The high part
// has so few bits that adding an exponent to it is exact.
template <class Real>
struct LogarithmRow {
    Real factor;
    Real high, low;
};

// 96 bits of 1 / (2 pi), padded so that a row can be loaded as a vector.
struct alignas(16) TurnWindow {
    uint32_t high, middle, low;
};

// The slope is slopeStep + slopeRest, and the step is 0 or a power of two, so that a product with it is exact.
struct SineRow {
    float slopeRest, value, valueLow, slopeStep;
};

// At a distance y from the row's point, the tangent is
// poleWeight / (pole - y) + constant + (slopeStep + slopeRest) y + square y^2 + cube y^3 + fourth y^4.
struct TangentRow {
    float pole, poleLow, poleWeight;
    float constant, constantLow;
    float slopeStep, slopeRest;
    float square, cube, fourth;
};

struct alignas(32) CubicRow {
    double constant, slope, square, cube;
};

}  // namespace teskvog::TESKVOG_BUILD
