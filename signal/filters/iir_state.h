// The state of an IIR filter: one block, with the arrays after the record.
#pragma once

#include "core/kind.h"
#include "core/routines.h"

// All coefficients have been divided by a0.
struct vogsIIRFilter_64f {
    teskvog::Kind kind;
    double* taps;            // b0, ..., bN, a1, ..., aN
    double* delayLine;       // of the transposed direct form II: N values, then a 0 that stays
    int order;               // N
    double* numeratorPairs;  // b0, b0, b1, b1, ...

    // Rows of four weights, one for each of the outputs y[t] to y[t + 3]: N rows for y[t - 1], ..., y[t - N], then
    // three for the numerator sums at t, t + 1 and t + 2. Null above highestLookaheadOrder, and for a second-order
    // filter whose poles lie so close to the unit circle that four outputs at a time would lose accuracy or range.
    double* lookahead;

    double* work;  // the numerator sums of a block
    bool ownsMemory;
};

namespace teskvog::TESKVOG_BUILD {

inline constexpr int iirBlockLength = 1024;
inline constexpr int lookaheadOutputs = 4;

// The lookahead weights are rounded once and for all, which moves the poles. Where three or more lie close together,
// that is enough to ruin a stable filter.
inline constexpr int highestLookaheadOrder = 2;

}  // namespace teskvog::TESKVOG_BUILD
