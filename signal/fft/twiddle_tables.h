// The tables of the complex transforms from order 7 on. The builders return where the next table may start.
//
// A pass of radix R that makes runs of length L has a section of the twiddles exp(-2 pi i r j / L): for each split
// block of positions j in an input run, the blocks for r = 1 .. R - 1. The inverse transforms use the conjugates.
#pragma once

#include "signal/fft/plan.h"
#include "signal/fft/sine_table.h"

namespace teskvog::TESKVOG_BUILD {

template <class Real>
constexpr int complexBytes(int order) {
    return static_cast<int>(2 * sizeof(Real) << order);
}

// ---- Large orders, and the rows of the huge ones: a section for each pass but the first ----

template <class Real>
constexpr int twiddleTableBytes(int order) {
    return complexBytes<Real>(order) + static_cast<int>(blockAlignment);
}

template <class Real>
void* buildTwiddles(int order, SineTable<Real> sines, Real* dst);

inline constexpr auto& ownvogsFFTInitTables_32f = buildTwiddles<float>;
inline constexpr auto& ownvogsFFTInitTwd_64f = buildTwiddles<double>;

// ---- Huge orders: the blocked bit reversal, the twiddles of the rows, and a table for each level ----
//
// A level's table holds the sections of its first strip, then those of its second, and so on. The section of a strip's
// last pass has only r = 1 and 2, and only the first half of the positions.

// Without slack.
template <class Real>
FFTSizes hugeTableSizes(int order);

// Also records the twiddles, the levels and the work size in the plan.
template <class Real>
void* buildHugeTables(FFTPlan<Real>& plan, int order, SineTable<Real> sines, int32_t* dst);

inline constexpr auto& ownvogsFFTGetSizeLarge_32f = hugeTableSizes<float>;
inline constexpr auto& ownvogsFFTGetSizeLarge_64f = hugeTableSizes<double>;
inline constexpr auto& ownvogsFFTInitLarge_32f = buildHugeTables<float>;
inline constexpr auto& ownvogsFFTInitLarge_64f = buildHugeTables<double>;

}  // namespace teskvog::TESKVOG_BUILD
