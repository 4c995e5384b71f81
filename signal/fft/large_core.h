// The unscaled complex transforms from 128 points up to Schedule::maxLargeOrder, in passes of radix 4 and 8.
//
// Arrays may lie at any address. `work` is 32-byte aligned and holds `length` complex values; it is touched only when
// the passes cannot run in the destination.
#pragma once

#include <cstddef>
#include <cstdint>

#include "signal/fft/family.h"

namespace teskvog::TESKVOG_BUILD {

template <class Real, Direction direction>
struct LargeCore {
    // Interleaved and in natural order on both sides. dst may be src.
    static void transform(const Real* src, Real* dst, size_t length, const Real* twiddles, const int32_t* bitReversal,
                          Real* work);

    // A row of a huge transform, in place: from interleaved in bit-reversed order to split in natural order.
    static void transformRow(Real* row, size_t length, const Real* twiddles, Real* work);
};

inline constexpr auto& ownvogsCFFTFwdLarge_32fc = LargeCore<float, Direction::forward>::transform;
inline constexpr auto& ownvogsCFFTInvLarge_32fc = LargeCore<float, Direction::inverse>::transform;
inline constexpr auto& ownvogsCFFTFwdLarge_64fc = LargeCore<double, Direction::forward>::transform;
inline constexpr auto& ownvogsCFFTInvLarge_64fc = LargeCore<double, Direction::inverse>::transform;

inline constexpr auto& ownvogsCFFTFwdBlock_32fc = LargeCore<float, Direction::forward>::transformRow;
inline constexpr auto& ownvogsCFFTInvBlock_32fc = LargeCore<float, Direction::inverse>::transformRow;
inline constexpr auto& ownvogsCFFTFwdBlock_64fc = LargeCore<double, Direction::forward>::transformRow;
inline constexpr auto& ownvogsCFFTInvBlock_64fc = LargeCore<double, Direction::inverse>::transformRow;

}  // namespace teskvog::TESKVOG_BUILD
