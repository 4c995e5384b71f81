// Statuses, their order, and the sizes that the queries report.
#include <climits>
#include <cmath>

#include "tests/image/resize/resize_call.h"
#include "tests/support/settings.h"

namespace teskvog::test {
namespace {

constexpr int antialias = vogResizeAntialias;

TEST(Arguments, TheFirstFailingCheckDecidesAndNothingIsWritten) {
    constexpr vogImageSize size{8, 8};
    // The second rectangle starts at column 8, just past the last column of the image.
    constexpr vogImageRect whole{0, 0, 8, 8}, outside{8, 0, 1, 1};
    // Not a mode the routine accepts. Cases that have it along with another fault, and expect the
    // status of that fault, show which check comes before that of the mode.
    constexpr int unknownMode = 3;
    // The cases roughly follow the order of the checks. Some come in contrasting pairs: a target
    // INT_MAX wide is a bad size by itself, but when the shift of 1e300 leaves nothing to draw,
    // the warning about an empty target wins. Likewise a bad ratio is reported before a source
    // rectangle outside the image.
    const struct {
        Scene scene;
        int interpolation;
        vogResult status;
    } cases[] = {
        {{size, size, 0, 1, 0, 0, {0, 0, 0, 8}}, unknownMode, vogErrBadSize},
        {{size, size, 0, 1, 0, 0, {0, -1, 8, 8}}, unknownMode, vogErrBadSize},
        {{size, size, 0, 1, 0, 0, whole, {-1, 0, 8, 8}}, unknownMode, vogErrBadSize},
        {{size, size, 0, 1}, unknownMode, vogErrScaleRatio},
        {{size, size, 1, NAN}, unknownMode, vogErrScaleRatio},
        {{size, size, INFINITY, 1}, unknownMode, vogErrScaleRatio},
        {{size, size, 1, 1, NAN, 0}, unknownMode, vogErrScaleRatio},
        {{size, size, 1, 1, 0, -INFINITY}, unknownMode, vogErrScaleRatio},
        {{size, size, 1, 1, 0, 0, outside}, unknownMode, vogErrResizeMode},
        {{size, size, 1, 1}, vogInterpNearest | 1 << 28, vogErrResizeMode},
        {{size, size, 2, 1}, vogInterpSuper | vogResizeEdgeBlend | antialias, vogErrResizeMode},
        {{size, size, 1, 1.0000001, 0, 0, outside}, vogInterpSuper, vogErrScaleRatio},
        {{size, size, 1, 1, 500, 0, outside}, vogInterpLinear, vogWarnRoiOutside},
        {{size, size, 1, 1, 1e300, 0, whole, {0, 0, INT_MAX, 8}}, vogInterpLinear, vogWarnEmptyTarget},
        {{size, size, 1, 1, 0, -1e300}, vogInterpNearest | antialias, vogWarnEmptyTarget},
        {{size, size, 0.2, 1, 0.2, 0}, vogInterpLinear | vogResizeEdgeCoverage, vogWarnEmptyTarget},
        {{size, size, 1e-320, 1, 0.5, 0}, vogInterpLinear, vogErrScaleRatio},
        {{size, size, 1, 1, 0, 0, whole, {0, 0, INT_MAX, 8}}, vogInterpLinear, vogErrBadSize},
        {{size, size, 1e-12, 1, 0.5, 0}, vogInterpSuper, vogErrBadSize},
        {{size, size, 1, 1e-12, 0, 0.5}, vogInterpSuper, vogErrBadSize},
        {{size, size, 1e-9, 1, 0.5, 0}, vogInterpSuper, vogErrBadSize},
        {{size, size, 1, 1e-12, 0, 0.5}, vogInterpLanczos | antialias, vogErrBadSize},
    };
    const std::vector<uint8_t> src(64, 7);
    for (const auto& [scene, interpolation, status] : cases) {
        SCOPED_TRACE(testing::Message() << scene << ", interpolation " << interpolation);
        // The 64 bytes must all still be background, after the warnings in the table as well as
        // after the errors.
        EXPECT_EQ(resized<Bytes>(src, scene, interpolation, status), std::vector<uint8_t>(64, background));
    }

    uint8_t byte = 0;
    // The height, the factors and the mode are all wrong here, so a null pointer has to be
    // reported ahead of them. One byte will do for each buffer, as no call gets as far as using
    // it.
    const auto call = [&](const uint8_t* pSrc, uint8_t* pDst, uint8_t* pBuffer) {
        return Tesk_vogiResizeSqrPixel_8u_C1R(pSrc, {8, 0}, 8, whole, pDst, 8, whole, 0, 0, 0, 0, unknownMode, pBuffer);
    };
    EXPECT_EQ(call(nullptr, &byte, &byte), vogErrNullPointer);
    EXPECT_EQ(call(&byte, nullptr, &byte), vogErrNullPointer);
    EXPECT_EQ(call(&byte, &byte, nullptr), vogErrNullPointer);
    EXPECT_EQ(call(&byte, &byte, &byte), vogErrBadSize);
}

TEST(Arguments, ModesWithoutAntialiasingResizeAndWarn) {
    const std::vector<float> src{1, 2, 3, 4, 5, 6, 7, 8};
    const Scene halving{{4, 2}, {2, 1}, 0.5, 0.5};
    // The warning does not stop the resize. Halving 4 by 2 pixels takes the first and third of the
    // upper row, 1 and 3.
    EXPECT_EQ(resized<Floats>(src, halving, vogInterpNearest | antialias, vogWarnAntialiasIgnored),
              (std::vector{1.F, 3.F}));
    // Here each result is the mean of a 2 by 2 block: (1 + 2 + 5 + 6) / 4 = 3.5 and (3 + 4 + 7 +
    // 8) / 4 = 5.5.
    EXPECT_EQ(resized<Floats>(src, halving, vogInterpSuper | antialias, vogWarnAntialiasIgnored),
              (std::vector{3.5F, 5.5F}));
}

constexpr vogImageRect large{0, 0, 1000, 500}, small{3, 4, 100, 50};

TEST(BufferSize, IsOneSliceForEachThread) {
    // The sizes are bytes for one thread, first from the plain query and then from the 64f one.
    // With the nearest mode the antialias flag adds a warning but leaves the size at 736. A change
    // to the layout of the work buffer will change these numbers.
    const struct {
        int interpolation, channels, single, doubles;
        vogResult status = vogOk;
    } cases[] = {
        {vogInterpNearest, 1, 736, 736},
        {vogInterpLinear, 1, 2784, 4832},
        {vogInterpLinear | vogResizeEdgeBlend, 3, 5344, 9952},
        {vogInterpB05C03, 1, 7392, 14048},
        {vogInterpLanczos, 1, 9568, 18400},
        {vogInterpSuper, 1, 8096, 16160},
        {vogInterpSuper | antialias, 4, 32288, 64544, vogWarnAntialiasIgnored},
        {vogInterpNearest | antialias, 1, 736, 736, vogWarnAntialiasIgnored},
        {vogInterpLinear | antialias, 1, 426976, 840672},
        {vogInterpCubic | antialias, 1, 451040, 876768},
        {vogInterpLanczos | antialias, 1, 474976, 912672},
    };
    for (const int threads : {1, 8}) {
        const ScopedThreads team(threads);
        for (const auto& [interpolation, channels, single, doubles, status] : cases) {
            int size = 0;
            EXPECT_EQ(Tesk_vogiResizeGetBufSize(large, small, channels, interpolation, &size), status);
            // The thread count set above multiplies the slice, so 8 threads with the nearest mode
            // need 8 * 736 = 5888 bytes.
            EXPECT_EQ(size, threads * single) << interpolation;
            EXPECT_EQ(Tesk_vogiResizeGetBufSize_64f(large, small, channels, interpolation, &size), status);
            EXPECT_EQ(size, threads * doubles) << interpolation;
        }
    }
}

TEST(BufferSize, RefusesInOrderAndNeverWraps) {
    const ScopedThreads team(8);
    int size = -1;
    // Each call mends the fault that the one before it reported and keeps the later ones, so the
    // statuses come in the order of the checks.
    EXPECT_EQ(Tesk_vogiResizeGetBufSize({}, small, 2, 3, nullptr), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogiResizeGetBufSize({-1, 0, 1, 1}, small, 2, 3, &size), vogErrBadSize);
    EXPECT_EQ(Tesk_vogiResizeGetBufSize(large, {0, 0, 0, 1}, 2, 3, &size), vogErrBadSize);
    EXPECT_EQ(Tesk_vogiResizeGetBufSize(large, small, 2, 3, &size), vogErrChannelCount);
    EXPECT_EQ(Tesk_vogiResizeGetBufSize(large, small, 1, 3, &size), vogErrResizeMode);
    // These refusals leave the output as it was, unlike the failure below, which sets it to zero.
    EXPECT_EQ(size, -1);

    constexpr vogImageRect vast{0, 0, 1 << 30, 1 << 30};
    EXPECT_EQ(Tesk_vogiResizeGetBufSize_64f(vast, vast, 4, vogInterpLanczos | antialias, &size), vogErrBadSize);
    EXPECT_EQ(size, 0);
    // Eight slices would take 2^32 + 768 bytes, which wraps to 768 in 32 bits. The query reports
    // room for fewer slices instead and still succeeds.
    EXPECT_EQ(Tesk_vogiResizeGetBufSize(large, {0, 0, 1 << 27, 16}, 1, vogInterpNearest, &size), vogOk);
    EXPECT_EQ(size, 3 * ((1 << 29) + 96));  // a fourth slice would not fit
    EXPECT_EQ(Tesk_vogiResizeGetBufSize(large, vast, 1, vogInterpSuper, &size), vogOk);
    // The same slice as for the 100 by 50 target in the table above, so in this mode the far
    // larger target does not make it grow.
    EXPECT_EQ(size, 8 * 8096);
}

}  // namespace
}  // namespace teskvog::test
