// Geometry at the limits of the tolerances, of the sums and of the buffer.
#include <sys/mman.h>

#include <climits>
#include <numeric>
#include <span>

#include "tests/image/resize/resize_call.h"
#include "tests/support/allocations.h"
#include "tests/support/compare.h"
#include "tests/support/samples.h"
#include "tests/support/settings.h"

namespace teskvog::test {
namespace {

constexpr int antialias = vogResizeAntialias;

std::vector<double> counting(size_t count) {
    std::vector<double> values(count);
    std::iota(values.begin(), values.end(), 0);
    return values;
}

TEST(Extremes, ASamplePointBeyondTheImageTakesItsEdge) {
    EXPECT_EQ(resized<Doubles>(counting(25), {{25, 1}, {3, 1}, 0.1, 1, -5e-11, 0}, vogInterpNearest),
              (std::vector{5.0, 15.0, 24.0}));

    // The tolerance of 1e-10 is here a hundred source pixels.
    for (const int mode : {vogInterpNearest, vogInterpLinear, vogInterpCatmullRom, vogInterpLanczos}) {
        for (const double shift : {0.5 + 5e-11, 0.5 - 5e-11}) {
            const auto got = resized<Doubles>(counting(64), {{8, 8}, {1, 1}, 1e-12, 1e-12, shift, shift}, mode);
            EXPECT_NEAR(got[0], shift > 0.5 ? 0 : 63, 1e-12) << mode;
        }
    }
}

TEST(Extremes, SuperSamplingWithinTheToleranceOfWholeNumbersMovesNothing) {
    const struct {
        Scene scene;
        std::vector<double> want;
    } cases[] = {
        {{{6, 1}, {3, 1}, 0.5, 1, 1e-8, 0}, {0.5, 2.5, 4.5}}, {{{1, 6}, {1, 3}, 1, 0.5, 0, -1e-8}, {0.5, 2.5, 4.5}},
        {{{1, 9}, {1, 3}, 1, 0.33333333}, {1, 4, 7}},         {{{9, 1}, {3, 1}, 1.0F / 3, 1}, {1, 4, 7}},
        {{{5, 1}, {2, 1}, 0.4, 1, 4e-11, 0}, {0.8, 3.2}},
    };
    for (const auto& [scene, want] : cases) {
        const auto src = counting(Doubles::elementsOf(scene.src));
        EXPECT_TRUE(within(resized<Doubles>(src, scene, vogInterpSuper), want, 1e-6)) << scene;
    }
    // A box kernel that took its width from the exact ratio would write a pixel too many.
    const Scene boxes{{66, 4}, {32, 2}, 1 / 2.00000005, 0.5};
    EXPECT_TRUE(within(resized<Floats>(std::vector(264, 3.F), boxes, vogInterpSuper), std::vector(64, 3), 1e-6));
}

// Most of each box lies outside the image, where the edge repeats.
TEST(Extremes, AnEvenToneSurvivesBoxesTooLargeFor32Bits) {
    for (const double ratio : {4096.0, 8192.0, 4200.5}) {
        const Scene scene{{4, 4}, {1, 1}, 1 / ratio, 1 / ratio, 0.5, 0.5};
        EXPECT_EQ(resized<Bytes>(std::vector<uint8_t>(16, 255), scene, vogInterpSuper)[0], 255) << ratio;
        EXPECT_EQ(resized<FourBytes>(std::vector<uint8_t>(64, 255), scene, vogInterpSuper)[3], 255) << ratio;
    }
    // Added in single precision, ones stop counting at 2^24.
    const Scene tall{{16, 1}, {16, 1}, 1, 1 / 34000000.5, 0, 0.5};
    EXPECT_EQ(resized<Bytes>(std::vector<uint8_t>(16, 1), tall, vogInterpSuper)[0], 1);
}

// The image lies inside destination pixel (1, 1), or along one of its rows or columns; power-of-two factors take whole
// boxes. Summed in single precision, a footprint of millions of pixels drifts, and at last stops growing.
constexpr Scene vanishing(double xFactor, double yFactor, double xShift = 1.5, double yShift = 1.5) {
    return {{32, 32}, {3, 3}, xFactor, yFactor, xShift, yShift, {0, 0, 32, 32}, {1, 1, 2, 2}};
}
constexpr Scene vanishingScenes[] = {
    vanishing(1e-6, 1e-6),       vanishing(1e-7, 1e-7),         vanishing(1e-8, 1e-8),
    vanishing(3e-9, 3e-9),       vanishing(1.863e-9, 1.863e-9),  // the least factor that is not refused
    vanishing(1, 1e-6, 0.5),     vanishing(1, 1e-7, 0.5),       vanishing(1e-7, 1, 1.5, 0.5),
    vanishing(0x1p-24, 0x1p-24), vanishing(1, 0x1p-26, 1),      vanishing(0x1p-20, 1, 1.5, 1),
    vanishing(1, 0x1p-20, 1),    vanishing(1, 1 / 4096.5, 0.5),  // just past the switch to double
};

// The row of sums across a footprint has a limit. Where sums of bytes could overflow 32 bits it counts that row in
// doubles, so bytes are refused sooner than floats: below a factor across of about 3.73e-9 with one channel, and of
// 1.491e-8 with four.
template <class F>
vogResult statusOverVanishingFactors(const Scene& scene) {
    constexpr double leastFactor = std::is_same_v<F, Floats> ? 1.863e-9 : F::channels == 1 ? 3.73e-9 : 1.491e-8;
    return scene.xFactor < leastFactor ? vogErrBadSize : vogOk;
}

// Floats keep an even tone to a unit in their last place, and bytes exactly.
template <class F>
void expectEvenToneOverVanishingFactors(const typename F::Pixels& pixel, double tolerance) {
    typename F::Pixels src;
    for (int i = 0; i < 1024; ++i) src.insert(src.end(), pixel.begin(), pixel.end());
    for (const Scene& scene : vanishingScenes) {
        const vogResult status = statusOverVanishingFactors<F>(scene);
        const auto got = resized<F>(src, scene, vogInterpSuper, status);
        EXPECT_EQ(got[4 * F::channels] == background, status != vogOk) << scene;
        for (size_t i = 0; i < got.size(); ++i) {
            const double want = pixel[i % F::channels];
            if (got[i] != background) EXPECT_LE(std::fabs(got[i] - want), tolerance) << scene << ", " << i;
        }
    }
}

TEST(Extremes, AnEvenToneSurvivesVanishingFactors) {
    expectEvenToneOverVanishingFactors<Floats>({0.7F}, 0x1p-24);
    expectEvenToneOverVanishingFactors<Bytes>({201}, 0);
    expectEvenToneOverVanishingFactors<FourBytes>({201, 3, 255, 0}, 0);
    EXPECT_EQ(resized<Floats>(std::vector(1024, 0.7F), vanishing(1.862e-9, 1.862e-9), vogInterpSuper, vogErrBadSize)[4],
              background);
}

// The mean of one channel of a footprint over the image whose edges repeat without end, in long double.
template <class F>
long double footprintMean(const typename F::Pixels& src, const Scene& scene, int x, int y, int channel) {
    const vogImageSize size = scene.src;
    const auto weights = [](int count, int pixel, double factor, double shift) {
        const long double begin = (pixel - shift) / factor, end = (pixel + 1 - shift) / factor;
        std::vector<long double> covered(count);
        for (int j = 0; j < count; ++j) {
            const long double low = j == 0 ? -INFINITY : j, high = j == count - 1 ? INFINITY : j + 1;
            covered[j] = std::max(0.0L, std::min(end, high) - std::max(begin, low)) / (end - begin);
        }
        return covered;
    };
    const auto across = weights(size.width, x, scene.xFactor, scene.xShift);
    const auto down = weights(size.height, y, scene.yFactor, scene.yShift);
    long double sum = 0;
    for (int row = 0; row < size.height; ++row) {
        for (int column = 0; column < size.width; ++column) {
            const size_t pixel = static_cast<size_t>(row) * size.width + column;
            sum += down[row] * across[column] * src[pixel * F::channels + channel];
        }
    }
    return sum;
}

// Bytes are within half a unit, as they are rounded.
template <class F>
void expectMeansOverVanishingFactors(const typename F::Pixels& src, double tolerance) {
    for (const Scene& scene : vanishingScenes) {
        const auto got = resized<F>(src, scene, vogInterpSuper, statusOverVanishingFactors<F>(scene));
        for (int y = 1; y < 3; ++y) {
            for (int x = 1; x < 3; ++x) {
                for (int c = 0; c < F::channels; ++c) {
                    const auto value = got[(3 * y + x) * F::channels + c];
                    if (value == background) continue;
                    EXPECT_NEAR(value, footprintMean<F>(src, scene, x, y, c), tolerance) << scene << ", " << c;
                }
            }
        }
    }
}

TEST(Extremes, PixelsOverVanishingFactorsAreTheMeansOfTheirFootprints) {
    expectMeansOverVanishingFactors<Floats>(randomBetween<float>(1024, 1, 2), 1e-6);
    expectMeansOverVanishingFactors<Bytes>(randomValues<uint8_t>(1024), 0.5 + 1e-4);
    expectMeansOverVanishingFactors<FourBytes>(randomValues<uint8_t>(4096), 0.5 + 1e-4);
}

// The image lies in the middle of one pixel, so its two ends share the mean. Made one by one, the repeats of the edges
// would take a gigabyte or many seconds.
TEST(Extremes, SuperSamplingByAVanishingFactorIsCheap) {
    const std::vector<uint8_t> ends{10, 99, 99, 30};
    for (const double ratio : {16000.0, 16000.5, 17000.0, 17000.5, 0x1p27, 0x1p27 + 0.5}) {
        const Scene scene{{4, 1}, {1, 1}, 1 / ratio, 0x1p-30, 0.5, 0.5};
        EXPECT_EQ(resized<Bytes>(ends, scene, vogInterpSuper)[0], 20) << ratio;
        const double repeats = (ratio / 2 + 1) * 10 + (ratio / 2 - 3) * 30;
        EXPECT_NEAR(resized<Doubles>({ends.begin(), ends.end()}, scene, vogInterpSuper)[0], (repeats + 198) / ratio,
                    1e-12);
    }
}

TEST(Extremes, ANanStaysWithinTheReachOfTheFilter) {
    constexpr Scene scene{{60, 60}, {40, 40}, 2.0 / 3, 2.0 / 3};
    std::vector<float> src(3600, 1);
    src[0] = NAN;
    for (const int mode : {vogInterpLinear, vogInterpCubic, vogInterpLanczos}) {
        const auto got = resized<Floats>(src, scene, mode | antialias);
        EXPECT_TRUE(std::isnan(got[0]));
        for (int i = 0; i < 1600; ++i) ASSERT_TRUE((i / 40 < 4 && i % 40 < 4) || !std::isnan(got[i])) << i;
    }
}

// The source pixels that destination pixel d of an axis draws on when it antialiases: those between the two ends of
// the stretched filter about the pixel's centre, no more than the filter's slots hold, and the image's edge pixels in
// place of those beyond it.
struct Run {
    int first, last;

    [[nodiscard]] bool holds(int pixel) const { return pixel >= first && pixel <= last; }
};

Run antialiasRun(int d, double factor, int mode, int srcCount) {
    const double radius = (mode == vogInterpLinear ? 1 : mode == vogInterpLanczos ? 3 : 2) * std::max(1.0, 1 / factor);
    const double centre = 1 / factor * (d + 0.5);
    const double start = centre - radius;
    const double first = start < 0 ? std::floor(start) : std::ceil(start);
    const double last = std::min(std::trunc(centre + radius), first + 2 * std::ceil(radius));
    return {std::clamp(static_cast<int>(first), 0, srcCount - 1), std::clamp(static_cast<int>(last), 0, srcCount - 1)};
}

struct Spot {
    int x, y;
};

// Where a pixel of `spots` reaches, `got` holds no finite value; everywhere else it has the bits of `want`.
template <class T>
testing::AssertionResult reachesExactlyTheirRuns(const std::vector<T>& got, const std::vector<T>& want,
                                                 const Scene& scene, int mode, std::span<const Spot> spots) {
    for (int y = 0; y < scene.dst.height; ++y) {
        const Run rows = antialiasRun(y, scene.yFactor, mode, scene.src.height);
        for (int x = 0; x < scene.dst.width; ++x) {
            const Run columns = antialiasRun(x, scene.xFactor, mode, scene.src.width);
            const bool reached =
                std::ranges::any_of(spots, [&](Spot s) { return columns.holds(s.x) && rows.holds(s.y); });
            const size_t i = size_t{static_cast<unsigned>(y)} * scene.dst.width + x;
            if (reached ? !std::isfinite(got[i]) : bitsEqual(got[i], want[i])) continue;
            auto failure = testing::AssertionFailure() << "pixel " << x << ", " << y << " is " << got[i];
            return reached ? failure << " within reach" : failure << ", not " << want[i];
        }
    }
    return testing::AssertionSuccess();
}

// Columns are filtered a vector at a time, and each takes as many taps as the longest run has. Runs come in two
// lengths whether a filter enlarges or shrinks, and long ones take the filter for any number of taps.
template <class F>
void expectNonFinitePixelsReachExactlyTheirRuns() {
    using T = typename F::Element;
    constexpr Spot spots[] = {{12, 10}, {0, 35}, {5, 22}, {19, 1}, {26, 30}, {33, 16}, {39, 7}};
    const T specials[] = {INFINITY, -INFINITY, NAN};
    const Scene scenes[] = {
        {{40, 36}, {68, 82}, 1.7, 2.3},  {{40, 36}, {92, 61}, 2.3, 1.7},  {{40, 36}, {120, 45}, 3, 1.25},
        {{40, 36}, {28, 16}, 0.7, 0.45}, {{40, 36}, {18, 28}, 0.45, 0.8}, {{160, 36}, {43, 30}, 0.27, 0.85},
    };
    for (const Scene& scene : scenes) {
        for (const int mode : {vogInterpLinear, vogInterpCubic, vogInterpBSpline, vogInterpCatmullRom, vogInterpB05C03,
                               vogInterpLanczos}) {
            auto pixels = randomValues<T>(F::elementsOf(scene.src));
            const auto place = [&](bool special) {
                for (size_t k = 0; k < std::size(spots); ++k) {
                    const T value = specials[k % std::size(specials)];
                    pixels[size_t{static_cast<unsigned>(spots[k].y)} * scene.src.width + spots[k].x] =
                        special ? value : std::copysign(T{1}, value);
                }
                return resized<F>(pixels, scene, mode | antialias);
            };
            const auto want = place(false);
            EXPECT_TRUE(reachesExactlyTheirRuns(place(true), want, scene, mode, spots)) << scene << ", mode " << mode;
        }
    }
}

TEST(Extremes, NonFinitePixelsReachExactlyThePixelsWhoseTapsHoldThem) {
    expectNonFinitePixelsReachExactlyTheirRuns<Floats>();
    expectNonFinitePixelsReachExactlyTheirRuns<Doubles>();
}

TEST(Extremes, OnlyAFootprintWiderThanTheRegionAllocates) {
    const ScopedThreads alone(1);
    const auto src = randomValues<uint8_t>(640 * 480);
    {
        const AllocationWatch watch;
        resized<Bytes>(src, {{640, 480}, {320, 50}, 0.5, 0.5, 0, 0, {0, 0, 640, 100}}, vogInterpLanczos | antialias);
        resized<Bytes>(src, {{640, 480}, {1, 1}, 1.0 / 640, 1.0 / 480}, vogInterpLanczos | antialias);
        resized<Bytes>(src, {{640, 480}, {1, 1}, 1.0 / 640, 1.0 / 480}, vogInterpSuper);
        EXPECT_EQ(watch.requests(), 0);
    }
    const Scene speck{{640, 480}, {1, 1}, 0.001, 0.001, 0.5, 0.5, {0, 0, 2, 2}};
    for (const int interpolation : {int{vogInterpSuper}, vogInterpLinear | antialias}) {
        const AllocationWatch failing(1);
        EXPECT_EQ(resized<Bytes>(src, speck, interpolation, vogErrNoMemory)[0], background);
    }
}

TEST(Extremes, TeamsOfAnySizeCoverTheRectangle) {
    constexpr Scene scene{{32, 32}, {64, 64}, 2, 2};
    const auto src = randomValues<float>(1024);
    const auto want = resized<Floats>(src, scene, vogInterpLanczos);
    const ScopedThreads moreThanRows(65);
    // Inside the host's own region the runtime grants a team of one.
#pragma omp parallel num_threads(2)
    EXPECT_TRUE(sameBits(resized<Floats>(src, scene, vogInterpLanczos), want));
#if !__has_feature(address_sanitizer)  // the OpenMP runtime leaks when it makes room for so many threads
    EXPECT_TRUE(sameBits(resized<Floats>(src, scene, vogInterpLanczos), want));
#endif
}

// Only the pages that hold pixels are ever touched.
TEST(Extremes, RowsMayLieMoreThanFourGigabytesApart) {
    constexpr int step = (1 << 30) + 1;
    constexpr size_t reach = size_t{8} << 30;
    constexpr vogImageRect whole{0, 0, 8, 8};
    void* memory = mmap(nullptr, reach, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto* src = static_cast<uint8_t*>(memory);
    uint8_t* dst = src + 64;
    const auto pixels = randomValues<uint8_t>(64);
    for (size_t y = 0; y < 8; ++y) std::copy_n(&pixels[y * 8], 8, src + y * step);

    for (const int interpolation : {1, 2, 4, 8, 16, 2 | antialias}) {
        ASSERT_EQ(Tesk_vogiResize_8u_C1R(src, {8, 8}, step, whole, dst, step, {8, 8}, 1, 0.95, interpolation), vogOk);
        std::vector<uint8_t> got;
        for (size_t y = 0; y < 8; ++y) got.insert(got.end(), dst + y * step, dst + y * step + 8);
        EXPECT_EQ(got, resized<Bytes>(pixels, {{8, 8}, {8, 8}, 1, 0.95}, interpolation)) << interpolation;
    }
    munmap(memory, reach);
}

TEST(Extremes, ARegionMayEndBeyondTheLargestCoordinate) {
    const uint8_t src[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const Guarded<uint8_t> dst(1), buffer(1 << 16);
    // With a step of 0 every row is the same byte, and the last row to be written stays.
    EXPECT_EQ(
        Tesk_vogiResizeSqrPixel_8u_C1R(src, {1, 8}, 1, {0, 0, INT_MAX, INT_MAX}, dst.data(), 0, {0, INT_MAX - 3, 1, 8},
                                       1, 1, 0, INT_MAX - 3, vogInterpNearest, buffer.data()),
        vogOk);
    EXPECT_EQ(dst.values()[0], 3);
}

}  // namespace
}  // namespace teskvog::test
