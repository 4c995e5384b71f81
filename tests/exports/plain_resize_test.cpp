/*
 * Checks the resize calls that take no work buffer. Their pictures must equal, bit for bit, those
 * that `resized` makes of the same scene, also after runs in which allocations fail. A second test
 * passes arguments with several faults at once to fix the order in which they are reported.
 */
#include "tests/image/resize/resize_call.h"
#include "tests/support/allocations.h"
#include "tests/support/compare.h"
#include "tests/support/samples.h"
#include "tests/support/settings.h"

namespace teskvog::test {
namespace {

template <class F, class Plain>
void expectSameAsWithABuffer(Plain plain) {
    using T = typename F::Element;
    const ScopedThreads team(3);
    // The destination region starts at the source region's origin, and so cuts the picture short.
    constexpr Scene scene{{60, 60}, {120, 120}, 2, 1.75, 0, 0, {10, 8, 50, 50}, {10, 8, 100, 90}};
    // Steps are given in bytes, so a row of 60 pixels is 60 * pixelBytes long.
    constexpr int pixelBytes = sizeof(T) * F::channels;
    const Guarded src(randomValues<T>(F::elementsOf(scene.src)));
    for (const int interpolation : {int{vogInterpCubic}, vogInterpLinear | vogResizeAntialias}) {
        // The whole 120 by 120 picture is compared, so a write outside the 100 by 90 region would
        // show against the background.
        const Guarded dst(std::vector<T>(F::elementsOf(scene.dst), background));
        expectSurvivesEachFailedAllocation([&] {
            return plain(src.data(), scene.src, 60 * pixelBytes, scene.srcRoi, dst.data(), 120 * pixelBytes, {100, 90},
                         scene.xFactor, scene.yFactor, interpolation);
        });
        EXPECT_TRUE(sameBits(dst.values(), resized<F>(src.values(), scene, interpolation)));
    }
}

TEST(PlainResize, IsTheSquarePixelResizeWithItsOwnBuffer) {
    expectSameAsWithABuffer<Bytes>(Tesk_vogiResize_8u_C1R);
    expectSameAsWithABuffer<FourBytes>(Tesk_vogiResize_8u_C4R);
    expectSameAsWithABuffer<Floats>(Tesk_vogiResize_32f_C1R);
}

TEST(PlainResize, StopsAtAnyStatusOfTheQuery) {
    const AllocationWatch noLeaks;
    const Guarded<uint8_t> dst(16);
    const auto call = [&](const uint8_t* pSrc, int width, double factor, int interpolation) {
        return Tesk_vogiResize_8u_C1R(pSrc, {4, 4}, 4, {0, 0, 4, 4}, dst.data(), 4, {width, 4}, factor, 1,
                                      interpolation);
    };
    const std::vector<uint8_t> black(16);
    // The first three calls remove one fault at a time: the size is reported before the mode, and
    // the mode before the null source.
    EXPECT_EQ(call(nullptr, 0, 1, 3), vogErrBadSize);
    EXPECT_EQ(call(nullptr, 4, 1, 3), vogErrResizeMode);
    EXPECT_EQ(call(nullptr, 4, 1, vogInterpLinear), vogErrNullPointer);
    EXPECT_EQ(call(black.data(), 4, 2, vogInterpSuper), vogErrScaleRatio);
    // This status is only a warning, yet the call stops there too and dst stays untouched.
    EXPECT_EQ(call(black.data(), 4, 1, vogInterpNearest | vogResizeAntialias), vogWarnAntialiasIgnored);
    EXPECT_TRUE(dst.untouched());
}

}  // namespace
}  // namespace teskvog::test
