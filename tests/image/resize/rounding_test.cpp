// The roundings and orders of addition that a comparison within a tolerance cannot see.
#include <array>

#include "tests/image/resize/resize_call.h"
#include "tests/support/compare.h"
#include "tests/support/samples.h"

namespace teskvog::test {
namespace {

// The source pixel before a destination pixel's sample point, and the point's distance from it.
std::pair<int, double> samplePoint(int pixel, double factor) {
    // Pixel centres lie at halves. Pixel 0 at a factor of 1.7 samples at -0.5 + 0.5 / 1.7 =
    // -0.206, which gives source pixel -1 and a fraction of 0.794. A plain cast would truncate to
    // 0, hence the floor.
    const double point = -0.5 + 1 / factor * (pixel + 0.5);
    return {static_cast<int>(std::floor(point)), point - std::floor(point)};
}

// Its inner columns in a cubic mode are a multiple of four.
constexpr Scene enlarging{{20, 10}, {34, 17}, 1.7, 1.7};

template <class T, class Pixel>
std::vector<T> eachPixelOfEnlarging(Pixel pixel) {
    std::vector<T> values;
    for (int y = 0; y < enlarging.dst.height; ++y) {
        for (int x = 0; x < enlarging.dst.width; ++x) values.push_back(static_cast<T>(pixel(x, y)));
    }
    return values;
}

template <class T>
T clampedAt(const std::vector<T>& src, int x, int y) {
    const auto [width, height] = enlarging.src;
    // Taps outside the source repeat its border pixels, so callers may pass coordinates such as
    // -2.
    return src[std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1)];
}

TEST(Rounding, LinearBytesKeepSixBitsBetweenThePasses) {
    const auto src = randomValues<uint8_t>(Bytes::elementsOf(enlarging.src));
    const auto want = eachPixelOfEnlarging<uint8_t>([&](int x, int y) {
        const auto across = samplePoint(x, enlarging.xFactor), down = samplePoint(y, enlarging.yFactor);
        const auto weigh = [](int a, int b, double fraction) {
            // Weights have 14 fractional bits. The small addend keeps a fraction that falls just
            // short of a whole weight from being truncated to the one below.
            const int weight = static_cast<int>(fraction * 16384 + 1e-7);
            return a * (16384 - weight) + b * weight;
        };
        const auto line = [&](int row) {
            return weigh(clampedAt(src, across.first, row), clampedAt(src, across.first + 1, row), across.second);
        };
        // Here both lines would clamp to one row, so a single line is rounded once, straight from
        // 14 bits.
        if (down.first < 0 || down.first >= enlarging.src.height - 1) return (line(down.first) + 8192) >> 14;
        // Dropping 8 of the 14 bits leaves 6, and the second weight brings them to 20. A flat 200
        // becomes 3276800, then 12800, then 209715200, which shifts back to 200.
        return (weigh((line(down.first) + 128) >> 8, (line(down.first + 1) + 128) >> 8, down.second) + 524288) >> 20;
    });
    EXPECT_TRUE(sameBits(resized<Bytes>(src, enlarging, vogInterpLinear), want));
}

using Four = std::array<float, 4>;

Four catmullRomWeights(double fraction) {
    Four weights;
    for (int k = 0; k < 4; ++k) {
        // The distance is formed in float and the polynomial in double, and both roundings affect
        // the bits compared. A fraction of 0.5 gives the weights -0.0625, 0.5625, 0.5625 and
        // -0.0625.
        const double a = std::fabs(-1 - static_cast<float>(fraction) + static_cast<float>(k));
        weights[k] = static_cast<float>(a < 1 ? (1.5 * a - 2.5) * a * a + 1 : ((-0.5 * a + 2.5) * a - 4) * a + 2);
    }
    return weights;
}

float inPairs(Four w, Four p) { return (w[0] * p[0] + w[1] * p[1]) + (w[2] * p[2] + w[3] * p[3]); }

// The weights of taps that are clamped onto one pixel are added first.
float merged(Four w, Four p, int anchor, int count) {
    // The anchor is the position of the second tap. At -1 the taps lie at -2, -1, 0 and 1, so the
    // first three share pixel 0.
    if (anchor < 0) return (w[0] + w[1] + w[2]) * p[0] + w[3] * p[3];
    if (anchor == 0) return (w[0] + w[1]) * p[0] + w[2] * p[2] + w[3] * p[3];
    if (anchor == count - 2) return w[0] * p[0] + w[1] * p[1] + (w[2] + w[3]) * p[2];
    return anchor == count - 1 ? w[0] * p[0] + (w[1] + w[2] + w[3]) * p[1] : inPairs(w, p);
}

TEST(Rounding, CubicFloatsAddInTheOrderOfTheirRegion) {
    const auto src = randomValues<float>(Floats::elementsOf(enlarging.src));
    const auto want = eachPixelOfEnlarging<float>([&](int x, int y) {
        const auto [column, xFraction] = samplePoint(x, enlarging.xFactor);
        const auto [row, yFraction] = samplePoint(y, enlarging.yFactor);
        // True for rows 1 to 7 of the ten, whose four taps down all lie inside the source.
        const bool middle = row >= 1 && row < enlarging.src.height - 2;
        const Four w = catmullRomWeights(xFraction);
        Four lines;
        for (int j = 0; j < 4; ++j) {
            Four p;
            for (int k = 0; k < 4; ++k) p[k] = clampedAt(src, column - 1 + k, row - 1 + j);
            lines[j] = middle ? merged(w, p, column, enlarging.src.width) : inPairs(w, p);
        }
        const Four down = catmullRomWeights(yFraction);
        // Only the top edge merges its weights here; at the bottom the repeated lines are added in
        // pairs.
        return row < 1 ? merged(down, lines, row, enlarging.src.height) : inPairs(down, lines);
    });

    EXPECT_TRUE(sameBits(resized<Floats>(src, enlarging, vogInterpCatmullRom), want));
}

// With one inner column, that column is one of those that follow the last whole four.
TEST(Rounding, TheLastCubicColumnsPairAlternateTaps) {
    const Four row{-0x1p30F, 16, -0x1p30F / 9, 0};
    std::vector<float> src;
    for (int y = 0; y < 4; ++y) src.insert(src.end(), row.begin(), row.end());
    const Four w = catmullRomWeights(0.5);
    const float want = (w[0] * row[0] + w[2] * row[2]) + (w[1] * row[1] + w[3] * row[3]);
    // The operands must tell the two orders apart. The outer products 2^26 and -2^26 cancel first
    // in the wanted order and leave 9, while adding 9 to 2^26 in float rounds to 2^26 + 8 and
    // leaves 8.
    ASSERT_NE(want, inPairs(w, row));
    EXPECT_EQ(resized<Floats>(src, {{4, 4}, {4, 4}, 1, 1, -0.5, 0}, vogInterpCatmullRom)[1 * 4 + 1], want);
}

// Midway between columns that alternate between 2 and 3 every symmetric filter gives exactly 2.5.
TEST(Rounding, EachMethodHasItsWayWithHalves) {
    std::vector<uint8_t> src(Bytes::elementsOf({24, 8}));
    for (size_t i = 0; i < src.size(); ++i) src[i] = 2 + i % 2;
    const Scene halving{{24, 8}, {12, 8}, 0.5, 1};
    // Destination column 5 samples at 2 * 5.5 - 0.5 = 10.5, midway between a 2 and a 3.
    const auto at = [&](int interpolation, int y) { return resized<Bytes>(src, halving, interpolation)[y * 12 + 5]; };
    EXPECT_EQ(at(vogInterpCatmullRom, 3), 2);  // inside, to even
    EXPECT_EQ(at(vogInterpCatmullRom, 0), 3);  // in the frame, up
    EXPECT_EQ(at(vogInterpLinear, 3), 3);
    EXPECT_EQ(at(vogInterpSuper, 3), 3);
    EXPECT_EQ(at(vogInterpLinear | vogResizeAntialias, 3), 2);
    EXPECT_EQ(at(vogInterpLinear | vogResizeAntialias, 0), 2);
}

}  // namespace
}  // namespace teskvog::test
