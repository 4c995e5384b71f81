/*
 * Checks how the blend and coverage flags treat destination pixels that the image covers only in
 * part. The tests resize small scenes and compare the whole destination with values worked out by
 * hand, so pixels that must stay untouched are checked along with the weighted ones. They go from
 * plain fractions to shifts a hair away from a whole number.
 */
#include "tests/image/resize/resize_call.h"
#include "tests/support/compare.h"
#include "tests/support/samples.h"

namespace teskvog::test {
namespace {

template <class F>
class EdgePasses : public testing::Test {};
TYPED_TEST_SUITE(EdgePasses, Formats, );

// Nearest with shifts below a half copies the source, whose first row and column then fall outside the rectangle.
TYPED_TEST(EdgePasses, WeighTheNearestPixelByTheCoveredArea) {
    using T = typename TypeParam::Element;
    constexpr int channels = TypeParam::channels;
    constexpr Scene scene{{4, 3}, {7, 6}, 1, 1, 1.3, 1.1};
    // The image spans 1.3 to 5.3 across and 1.1 to 4.1 down, so column 1 is covered by 2 - 1.3 =
    // 0.7 and row 4 by 0.1.
    constexpr double columnCover[] = {0, 0.7, 1, 1, 1, 0.3, 0}, rowCover[] = {0, 0.9, 1, 1, 0.1, 0};
    const auto src = randomValues<T>(TypeParam::elementsOf(scene.src));
    for (const int flag : {vogResizeEdgeBlend, vogResizeEdgeCoverage}) {
        std::vector<double> want;
        for (int y = 0; y < 6; ++y) {
            for (int i = 0; i < 7 * channels; ++i) {
                const int x = i / channels;
                const double covered = columnCover[x] * rowCover[y];
                const double edge =
                    src[(std::clamp(y - 1, 1, 2) * 4 + std::clamp(x - 1, 1, 3)) * channels + i % channels];
                // Blending mixes in the old pixel and coverage mixes in zero, but a pixel without
                // any cover keeps the background under both flags.
                const double rest = flag == vogResizeEdgeBlend || covered == 0 ? background : 0;
                want.push_back(covered * edge + (1 - covered) * rest);
            }
        }
        for (const Storage& storage : storages) {
            EXPECT_TRUE(within(resized<TypeParam>(src, scene, vogInterpNearest | flag, vogOk, storage), want,
                               std::is_integral_v<T> ? 0.501 : 200 * std::numeric_limits<T>::epsilon()));
        }
    }
}

// The guard pages and the padding catch a line written beyond the destination.
TEST(EdgePasses, LeaveAloneAnEdgeWithinTheToleranceOfAWholeNumber) {
    const std::vector<float> src(16, 1);
    for (const double shift : {0.0, 5e-11, 1e-10, -5e-11}) {
        for (const Storage& storage : storages) {
            // A shift above 1 pushes the image past the last column by a sliver, and one below 1
            // starts it in column 0.
            const Scene scene{{4, 4}, {5, 5}, 1, 1, 1 + shift, 1 + shift, {0, 0, 4, 4}, {1, 1, 4, 4}};
            std::vector<float> want(25, background);
            for (int y = 1; y < 5; ++y) std::fill_n(&want[y * 5 + 1], 4, 1);
            EXPECT_TRUE(within(resized<Floats>(src, scene, vogInterpNearest | vogResizeEdgeCoverage, vogOk, storage),
                               want, 1e-6))
                << shift;
        }
    }
}

TEST(EdgePasses, TreatATinyOverhangAtTheFarEnd) {
    // Pixel 2 is covered by 1e-12 only, and 200 times that rounds to 0.
    EXPECT_EQ(resized<Bytes>({200, 200}, {{2, 1}, {3, 1}, 1, 1, 1e-12, 0}, vogInterpLinear | vogResizeEdgeCoverage),
              (std::vector<uint8_t>{200, 200, 0}));
}

}  // namespace
}  // namespace teskvog::test
