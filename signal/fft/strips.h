// A huge transform works on pieces that it gathers from rows far apart into the work buffer: tiles for the bit
// reversal, and strips of columns for the passes that join the rows. All counts are in complex values.
#pragma once

#include "signal/fft/complex_lanes.h"

namespace teskvog::TESKVOG_BUILD {

// Both copy `rows` rows of tileSide values, which lie `stride` apart in the data and back to back in the piece.
template <class Real>
void gatherRows(const Real* data, Real* piece, size_t stride, size_t rows);

// With `interleave`, the piece is in the split layout and the data is not.
template <class Real>
void scatterRows(Real* data, const Real* piece, size_t stride, size_t rows, bool interleave);

inline constexpr auto& ownvogsFFTBlockGather_32f = gatherRows<float>;
inline constexpr auto& ownvogsFFTBlockGather_64f = gatherRows<double>;
inline constexpr auto& ownvogsFFTBlockScatter_32f = scatterRows<float>;
inline constexpr auto& ownvogsFFTBlockScatter_64f = scatterRows<double>;

// In place on `groups` groups of runs in the split layout. Each returns the end of its section of the level table.
template <class Real, Direction direction>
struct StripPasses {
    // A single group means the last pass, with its shorter section.
    static const Real* radix4(Real* strip, size_t run, size_t groups, const Real* section);
    static const Real* radix8(Real* strip, size_t run, size_t groups, const Real* section);
};

inline constexpr auto& ownvogsCFFTFwdRadix4_32fc = StripPasses<float, Direction::forward>::radix4;
inline constexpr auto& ownvogsCFFTInvRadix4_32fc = StripPasses<float, Direction::inverse>::radix4;
inline constexpr auto& ownvogsCFFTFwdRadix4_64fc = StripPasses<double, Direction::forward>::radix4;
inline constexpr auto& ownvogsCFFTInvRadix4_64fc = StripPasses<double, Direction::inverse>::radix4;

inline constexpr auto& ownvogsCFFTFwdRadix8_32fc = StripPasses<float, Direction::forward>::radix8;
inline constexpr auto& ownvogsCFFTInvColRadix8_32fc = StripPasses<float, Direction::inverse>::radix8;
inline constexpr auto& ownvogsCFFTFwdColRadix8_64fc = StripPasses<double, Direction::forward>::radix8;
inline constexpr auto& ownvogsCFFTInvColRadix8_64fc = StripPasses<double, Direction::inverse>::radix8;

}  // namespace teskvog::TESKVOG_BUILD
