// Every mode and format against a separable model in double that is written from the definitions.
#include <map>
#include <numbers>

#include "tests/image/resize/resize_call.h"
#include "tests/support/compare.h"
#include "tests/support/samples.h"
#include "tests/support/settings.h"

namespace teskvog::test {
namespace {

// The two-parameter cubic family, for d from 0 up to 2. Its pieces meet at d = 1, where both give
// b / 6, and at d = 0 the value is 1 - b / 3.
double cubicOf(double b, double c, double d) {
    if (d < 1) return ((12 - 9 * b - 6 * c) * d * d * d + (-18 + 12 * b + 6 * c) * d * d + 6 - 2 * b) / 6;
    return ((-b - 6 * c) * d * d * d + (6 * b + 30 * c) * d * d - (12 * b + 48 * c) * d + 8 * b + 24 * c) / 6;
}

// The weight at distance d, which must not be negative. Lanczos and linear end by themselves at 3
// and 1, so the cut at 2 serves the cubics alone.
double filter(int mode, double d) {
    const double angle = std::numbers::pi * d;
    if (mode == vogInterpLanczos) {
        // At d = 0 the quotient would be 0 / 0, so its limit is given outright.
        return d == 0 ? 1 : d < 3 ? 3 * std::sin(angle) * std::sin(angle / 3) / (angle * angle) : 0;
    }
    if (mode == vogInterpLinear) return std::max(0.0, 1 - d);
    if (d >= 2) return 0;
    // Halfway between two pixels, the distances 0.5 and 1.5 give 9/16 and -1/16, so the four
    // weights add up to 1.
    if (mode == vogInterpCubic) return (d - 1) * (d - 2) * (d < 1 ? (d + 1) / 2 : (3 - d) / 6);
    return mode == vogInterpBSpline  ? cubicOf(1, 0, d)
           : mode == vogInterpB05C03 ? cubicOf(0.5, 0.3, d)
                                     : cubicOf(0, 0.5, d);
}

using Weights = std::map<int, double>;  // by source pixel

Weights weightsAt(int pixel, double factor, double shift, int srcCount, int mode, bool antialias) {
    const double centre = (pixel + 0.5 - shift) / factor;
    const double width = 1 / factor;
    // Lanczos reaches furthest, 3 pixels or 3 / factor when stretched. The extra pixel makes up
    // for the truncated start of the loop, and pixels out of reach weigh 0.
    const double reach = 3 * std::max(1.0, width) + 1;
    Weights weights;
    double total = 0;
    for (int j = static_cast<int>(centre - reach); j <= centre + reach; ++j) {
        double weight = 0;
        if (mode == vogInterpNearest) {
            // A centre on the border of two pixels goes to the lower one: at factor 0.5, pixel 0
            // has its centre at 1 and takes source pixel 0.
            weight = j == std::floor(centre - 1e-10);
        } else if (mode == vogInterpSuper) {
            // The overlap of source pixel j with the footprint. At factor 0.4 and no shift, pixel
            // 0 covers 0 to 2.5, so the weights 1, 1 and 0.5 become 0.4, 0.4 and 0.2 after the
            // division by the total.
            weight = std::max(0.0, std::min(j + 1.0, centre + width / 2) - std::max(j + 0.0, centre - width / 2));
        } else {
            // Antialiasing measures from j and stretches the filter when shrinking, while the
            // plain filters measure from j + 0.5. For linear at factor 0.5, pixel 0 weighs source
            // pixels 0, 1 and 2 by 0.25, 0.5 and 0.25 with antialiasing, and pixels 0 and 1 by
            // half each without.
            weight =
                filter(mode, antialias ? std::abs(centre - j) * std::min(1.0, factor) : std::abs(centre - 0.5 - j));
        }
        // Weights beyond the image gather on its edge pixel, as if the edge repeated, so several j
        // may add to one entry.
        if (weight != 0) weights[std::clamp(j, 0, srcCount - 1)] += weight;
        total += weight;
    }
    for (auto& entry : weights) entry.second /= total;
    return weights;
}

// By destination pixel, for those that are written.
std::map<int, Weights> axisModel(int srcCount, int srcFirst, int srcLength, int dstFirst, int dstLength, double factor,
                                 double shift, int mode, bool antialias) {
    std::map<int, Weights> axis;
    for (int pixel = dstFirst; pixel < dstFirst + dstLength; ++pixel) {
        const double centre = pixel + 0.5 - shift;
        // The centre must lie on the scaled source region, cut to the image; the tolerance keeps
        // centres that fall on an end. For a region from 7 to 37, factor 0.8 and shift -3.3 the
        // limits are 5.6 and 29.6, so pixel 25 at 28.8 is written and pixel 26 at 29.8 is not.
        if (centre < srcFirst * factor - 1e-10 || centre > std::min(srcFirst + srcLength, srcCount) * factor + 1e-10) {
            continue;
        }
        axis[pixel] = weightsAt(pixel, factor, shift, srcCount, mode, antialias);
    }
    return axis;
}

template <class F>
std::vector<double> model(const typename F::Pixels& src, const Scene& s, int interpolation) {
    const bool antialias = interpolation & vogResizeAntialias;
    int mode = interpolation & ~vogResizeAntialias;
    const int side = std::min(s.src.width, s.src.height);
    // The shorter side decides for both axes. The order of the two tests matters: Lanczos on a
    // side below 4 passes through cubic and ends as linear.
    if (mode == vogInterpLanczos && side < 6) mode = vogInterpCubic;
    if (mode >= vogInterpCubic && mode <= vogInterpB05C03 && side < 4) mode = vogInterpLinear;
    const auto columns = axisModel(s.src.width, s.srcRoi.x, s.srcRoi.width, s.dstRoi.x, s.dstRoi.width, s.xFactor,
                                   s.xShift, mode, antialias);
    const auto rows = axisModel(s.src.height, s.srcRoi.y, s.srcRoi.height, s.dstRoi.y, s.dstRoi.height, s.yFactor,
                                s.yShift, mode, antialias);

    std::vector<double> dst(F::elementsOf(s.dst), background);
    for (const auto& [y, down] : rows) {
        // The whole source width is summed, as columns may draw on pixels outside the source
        // region.
        std::vector<double> line(s.src.width * F::channels);
        for (const auto& [row, weight] : down) {
            for (size_t i = 0; i < line.size(); ++i) line[i] += weight * src[row * line.size() + i];
        }
        for (const auto& [x, across] : columns) {
            for (int channel = 0; channel < F::channels; ++channel) {
                double sum = 0;
                for (const auto& [column, weight] : across) sum += weight * line[column * F::channels + channel];
                // Negative weights can carry bytes out of range. Only the final sum is clamped,
                // and it is not rounded, so byte tolerances have to allow half a unit.
                if (std::is_integral_v<typename F::Element>) sum = std::clamp(sum, 0.0, 255.0);
                dst[(y * s.dst.width + x) * F::channels + channel] = sum;
            }
        }
    }
    return dst;
}

// Single-precision Lanczos reads its window from a table, and linear bytes are in fixed point.
template <class T>
double toleranceFor(int interpolation) {
    if (std::is_same_v<T, double>) return 1e-12;
    // The whole value is compared, so Lanczos or linear with the antialias flag gets the tighter
    // bounds.
    if (std::is_same_v<T, float>) return interpolation == vogInterpLanczos ? 3e-4 : 2e-6;
    return interpolation == vogInterpLanczos || interpolation == vogInterpLinear ? 0.55 : 0.501;
}

template <class F>
void expectMatchesModel(const Scene& scene, int interpolation) {
    SCOPED_TRACE(testing::Message() << scene << ", interpolation " << std::hex << interpolation);
    using T = typename F::Element;
    const auto src = randomValues<T>(F::elementsOf(scene.src));
    const auto want = model<F>(src, scene, interpolation);
    const ScopedThreads alone(1);
    const auto got = resized<F>(src, scene, interpolation);
    EXPECT_TRUE(within(got, want, toleranceFor<T>(interpolation)));

    int threads = 1;
    for (const Storage& storage : storages) {
        const ScopedThreads team(threads % 4 + 1);
        ++threads;
        const auto again = resized<F>(src, scene, interpolation, vogOk, storage);
        // Teams of 2, 3, 4 and 1 threads take turns over the storages. They must repeat the bits
        // of the single thread, except in super sampling, which need only stay near the model.
        EXPECT_TRUE(interpolation == vogInterpSuper ? within(again, want, toleranceFor<T>(interpolation))
                                                    : sameBits(again, got));
    }
}

const Scene scenes[] = {
    {{47, 45}, {71, 68}, 1.5, 1.5},
    {{47, 45}, {72, 69}, 1.5, 1.5, 0.5, 0.5},  // rounding offers some runs a tap too many
    {{150, 101}, {100, 67}, 2.0 / 3, 2.0 / 3},
    {{131, 97}, {75, 70}, 0.53, 0.71, 0.3, -0.2},
    {{70, 66}, {70, 66}, 1, 1},
    {{200, 9}, {23, 80}, 0.11, 8.7},
    {{9, 200}, {80, 23}, 8.7, 0.11},
    {{60, 50}, {40, 40}, 0.8, 0.9, -3.3, 2.6, {7, 5, 30, 99}, {4, 9, 33, 27}},  // both regions cut
    {{160, 480}, {80, 50}, 0.5, 0.5, 0, -100, {0, 200, 160, 100}},              // a low region of a tall image
    {{40, 30}, {1, 1}, 1.0 / 40, 1.0 / 30},
    {{90, 90}, {2, 2}, 0.01, 0.02, 0.1, 0.5, {39, 49, 2, 2}},  // one pixel draws on far more than the region
    {{6, 6}, {17, 17}, 2.8, 2.8},                              // the smallest source for Lanczos,
    {{5, 30}, {14, 20}, 2.8, 0.6},
    {{30, 4}, {20, 11}, 0.6, 2.8},  // and for the cubics
    {{3, 30}, {9, 20}, 2.8, 0.6},
    {{1, 1}, {5, 3}, 5, 3},
};

template <class F>
class Model : public testing::Test {};
TYPED_TEST_SUITE(Model, Formats, );

TYPED_TEST(Model, Nearest) {
    for (const Scene& scene : scenes) expectMatchesModel<TypeParam>(scene, vogInterpNearest);
}

TYPED_TEST(Model, FiltersWithAndWithoutAntialiasing) {
    for (const Scene& scene : scenes) {
        for (const int mode : {vogInterpLinear, vogInterpCubic, vogInterpBSpline, vogInterpCatmullRom, vogInterpB05C03,
                               vogInterpLanczos}) {
            expectMatchesModel<TypeParam>(scene, mode);
            expectMatchesModel<TypeParam>(scene, mode | vogResizeAntialias);
        }
    }
}

TYPED_TEST(Model, SuperSamplingByFractions) {
    for (const Scene& scene : scenes) {
        // A scene that enlarges even one axis, such as 0.11 by 8.7, is left out.
        if (scene.xFactor <= 1 && scene.yFactor <= 1) expectMatchesModel<TypeParam>(scene, vogInterpSuper);
    }
    // Rows of several tiles, on both sides of the largest ratio that is tiled.
    for (const double ratio : {1.01, 1.5, 12.0, 12.1}) {
        // The destination is wider than the result: at ratio 12.1 only columns 0 to 66 are
        // written, and the others must keep the background.
        expectMatchesModel<TypeParam>({{800, 14}, {800, 11}, 1 / ratio, 0.77, 0.4, 0}, vogInterpSuper);
    }
}

TYPED_TEST(Model, SuperSamplingByWholeRatios) {
    for (const int x : {1, 2, 3, 4, 8, 16, 32}) {
        for (const int y : {1, 2, 4, 5, 8, 16}) {
            // The sizes make each footprint a box of x by y whole pixels, all of equal weight.
            expectMatchesModel<TypeParam>({{11 * x, 3 * y}, {11, 3}, 1.0 / x, 1.0 / y}, vogInterpSuper);
        }
    }
    expectMatchesModel<TypeParam>({{134, 132}, {67, 66}, 0.5, 0.5}, vogInterpSuper);
    // Boxes that hang over the image on every side.
    expectMatchesModel<TypeParam>({{277, 258}, {70, 65}, 0.25, 0.25, 0.5, 0.25}, vogInterpSuper);
    // Pixel 0 spans source columns -1 to 1 and rows -1 to 3, so it is the mean of column 0 alone.
    expectMatchesModel<TypeParam>({{2, 2}, {2, 1}, 0.5, 0.25, 0.5, 0.25}, vogInterpSuper);
}

}  // namespace
}  // namespace teskvog::test
