// Adds a constant to an image in place, and scales the sums by a power of two.
#include "core/team.h"
#include "image/point/fill.h"
#include "image/point/rows.h"
#include "signal/vector/integer_arithmetic.h"
#include "signal/vector/scale_factor.h"
#include "signal/vector/scaled_constant_sum.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// From here on every sum of two 8-bit values rounds to 0, and from here down every non-zero one saturates.
constexpr int factorThatZeroes8u = 10;
constexpr int factorThatSaturates8 = -8;

constexpr int64_t threadedFromWidthPlusHeight = 256;

// The sums have nine bits, yet every kernel stays in byte lanes: widening would double the work.
template <class Operation>
void rewriteRow(uint8_t* row, ptrdiff_t width, Operation operation) {
    mapLanes<lanesOf<U8x16>>(row, width, operation, row);
}

void ownvogiAddCRow_8u(uint8_t value, uint8_t* row, ptrdiff_t width) {
    rewriteRow(row, width, [addend = splat<U8x16>(value)](U8x16 x) { return addSaturated(x, addend); });
}

void ownvogiAddCRowHalf_8u(uint8_t value, uint8_t* row, ptrdiff_t width) {
    // An odd sum is a tie. Rounded up and without its lowest bit, it is the even neighbour.
    rewriteRow(row, width,
               [addend = splat<U8x16>(value)](U8x16 x) { return averageRoundingUp(x, addend) & ~((x ^ addend) & 1); });
}

void ownvogiAddCRowSfs_8u(uint8_t value, uint8_t* row, ptrdiff_t width, int shift) {
    rewriteRow(row, width, scaledDownConstantSum<U8x16>(value, shift));
}

void ownvogiAddCRowShl_8u(uint8_t value, uint8_t* row, ptrdiff_t width, int shift) {
    const auto addend = splat<U8x16>(value);
    rewriteRow(row, width, [=](U8x16 x) { return scaleUpSaturated(addSaturated(x, addend), -shift); });
}

void ownvogiAddCRowNonZero_8u(uint8_t* row, ptrdiff_t width) {
    rewriteRow(row, width, [](U8x16 x) { return U8x16(x != 0); });
}

// Gives each thread one band of rows.
template <class RowKernel>
void rewriteImage(PixelRows<uint8_t> image, vogImageSize size, bool threaded, RowKernel kernel) {
    runTeam(threaded ? ownvogGetNumThreads() : 1, [=](TeamMember member) {
        const Share band = member.balancedShare(size.height);
        if (band.count == 0) return;
        forEachPixelRun({size.width, static_cast<int>(band.count)}, kernel, PixelRows{image[band.begin], image.step});
    });
}

}  // namespace

vogResult vogiAddC_8u_C1IRSfs(uint8_t value, uint8_t* pSrcDst, int srcDstStep, vogImageSize roiSize, int scaleFactor) {
    if (const vogResult error = checkImages(roiSize, pSrcDst)) return error;
    if (scaleFactor == 0 && value == 0) return vogOk;
    if (scaleFactor >= factorThatZeroes8u) return ownvogiSet_8u_C1R(0, pSrcDst, srcDstStep, roiSize);
    const bool saturates = scaleFactor <= factorThatSaturates8;
    if (saturates && value != 0) return ownvogiSet_8u_C1R(UINT8_MAX, pSrcDst, srcDstStep, roiSize);

    const bool threaded = scaleFactor <= 0 || int64_t{roiSize.width} + roiSize.height >= threadedFromWidthPlusHeight;
    rewriteImage({pSrcDst, srcDstStep}, roiSize, threaded, [=](uint8_t* row, ptrdiff_t width) {
        if (saturates) return ownvogiAddCRowNonZero_8u(row, width);
        if (scaleFactor < 0) return ownvogiAddCRowShl_8u(value, row, width, -scaleFactor);
        if (scaleFactor == 0) return ownvogiAddCRow_8u(value, row, width);
        if (scaleFactor == 1) return ownvogiAddCRowHalf_8u(value, row, width);
        ownvogiAddCRowSfs_8u(value, row, width, scaleFactor);
    });
    return vogOk;
}

vogResult vogiAddC_16u_C1IRSfs(uint16_t value, uint16_t* pSrcDst, int srcDstStep, vogImageSize roiSize,
                               int scaleFactor) {
    if (const vogResult error = checkImages(roiSize, pSrcDst)) return error;
    if (scaleFactor == 0 && value == 0) return vogOk;
    if (scaleFactor >= factorThatZeroes16u) return ownvogiSet_16u_C1R(0, pSrcDst, srcDstStep, roiSize);
    const bool saturates = scaleFactor <= factorThatSaturates16;
    if (saturates && value != 0) return ownvogiSet_16u_C1R(UINT16_MAX, pSrcDst, srcDstStep, roiSize);

    for (int y = 0; y < roiSize.height; ++y) {
        ownvogsAddC_16u_ISfs(value, rowAt(pSrcDst, srcDstStep, y), roiSize.width, scaleFactor);
    }
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
