// The direct FIR kernels with single-precision taps.
#include "signal/filters/fir_kernels.h"
#include "signal/filters/tiles.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr int lanes = lanesOf<F32x8>;

// Lanes 0 to last, for a last from 0 to 6.
I32x8 lanesUpTo(ptrdiff_t last) {
    static constexpr int32_t edge[] = {-1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0};
    return load<I32x8>(edge + (lanes - 2 - last));
}

// Eight outputs to a group. A sample times a row of the phase table is its term in each of a group's outputs.
template <int groups>
struct RowSums {
    F32x8 sums[groups];

    RowSums(const float* phaseTable, const float* window, ptrdiff_t tapCount) {
        const auto addRow = [&](ptrdiff_t row, I32x8 reached) {
            const auto taps = load<F32x8>(phaseTable + row * lanes);
            unrolled<groups>([&](ptrdiff_t g) {
                sums[g] += taps * F32x8(I32x8(splat<F32x8>(loadOne(window + row + g * lanes))) & reached);
            });
        };
        unrolled<groups>([&](int g) { sums[g] = splat<F32x8>(-0.0F); });

        // The first and the last samples lie outside the windows of some outputs. They are cleared in those lanes,
        // because padding times an infinity would be a NaN.
        for (ptrdiff_t row = 0; row < lanes - 1; ++row) addRow(row, lanesUpTo(row));
        for (ptrdiff_t row = lanes - 1; row < tapCount; ++row) addRow(row, ~I32x8{});
        for (ptrdiff_t past = 0; past < lanes - 1; ++past) addRow(tapCount + past, ~lanesUpTo(past));
    }
};

}  // namespace

void ownvogsFIRDirectShort_32f(const float* broadcastTaps, const float* src, float* dst, int count, int tapCount) {
    const auto taps = walkBackward<lanes>(broadcastTaps, tapCount);
    fillTiles(dst, 0, count, [=](auto width, ptrdiff_t k) { return taps.sums<width>(src + k, tapCount); });
}

[[gnu::flatten]] void ownvogsFIRDirectLong_32f(const float* phaseTable, const float* src, float* dst, int count,
                                               int tapCount) {
    const TapWalk<float, 1> firstLane{phaseTable, lanes};
    if (count < lanes) {
        for (int k = 0; k < count; ++k) store(dst + k, firstLane.sums<1>(src + k, tapCount));
        return;
    }
    constexpr int wideRows = 6;
    ptrdiff_t k = 0;
    for (; k + ptrdiff_t{wideRows} * lanes <= count; k += ptrdiff_t{wideRows} * lanes)
        store(dst + k, RowSums<wideRows>(phaseTable, src + k, tapCount));
    fillWholeTiles<lanes, lanes>(dst, k, count,
                                 [=](auto, ptrdiff_t at) { return RowSums<1>(phaseTable, src + at, tapCount); });
}

}  // namespace teskvog::TESKVOG_BUILD
