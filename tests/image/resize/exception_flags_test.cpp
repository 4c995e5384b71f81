// A resize of ordinary pixels raises no floating-point exception, and takes no trap, on one thread or on eight.
#include "tests/image/resize/resize_call.h"
#include "tests/support/exceptions.h"
#include "tests/support/samples.h"
#include "tests/support/settings.h"

namespace teskvog::test {
namespace {

template <class F>
class Exceptions : public testing::Test {};
TYPED_TEST_SUITE(Exceptions, Formats);

constexpr int antialias = vogResizeAntialias;

constexpr int interpolations[] = {
    vogInterpNearest,
    vogInterpLinear,
    vogInterpCubic,
    vogInterpBSpline,
    vogInterpCatmullRom,
    vogInterpB05C03,
    vogInterpLanczos,
    vogInterpSuper,
    vogInterpLinear | antialias,
    vogInterpCubic | antialias,
    vogInterpBSpline | antialias,
    vogInterpCatmullRom | antialias,
    vogInterpB05C03 | antialias,
    vogInterpLanczos | antialias,
    vogInterpLinear | vogResizeEdgeBlend,
};

// Bytes of every value, or floats in [-0.5, 1.5].
template <class T>
std::vector<T> ordinaryPixels(size_t count) {
    if constexpr (std::is_integral_v<T>) {
        return randomValues<T>(count);
    } else {
        return randomBetween<T>(count, -0.5, 1.5);
    }
}

// The first two give results that the threads share. In the third, the centre of destination row r lies on that of
// source row 5r + 2, where a filter is sampled at its own centre.
constexpr Scene scenes[] = {
    {{96, 96}, {72, 68}, 0.75, 0.7},
    {{50, 50}, {85, 65}, 1.7, 1.3},
    {{15, 15}, {2, 3}, 0.125, 0.2},
};

TYPED_TEST(Exceptions, OrdinaryPixelsRaiseNone) {
    for (const int threadCount : {1, 8}) {
        const ScopedThreads threads(threadCount);
        for (const Scene& scene : scenes) {
            const auto pixels = ordinaryPixels<typename TypeParam::Element>(TypeParam::elementsOf(scene.src));
            for (const int interpolation : interpolations) {
                if (interpolation == vogInterpSuper && scene.xFactor > 1) continue;
                const auto resize = [&] { resized<TypeParam>(pixels, scene, interpolation); };
                const auto where = testing::Message()
                                   << scene << ", interpolation " << interpolation << ", " << threadCount << " threads";
                EXPECT_TRUE(raisesNothing(resize)) << where;
            }
        }
    }
}

}  // namespace
}  // namespace teskvog::test
