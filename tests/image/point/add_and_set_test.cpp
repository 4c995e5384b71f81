/*
 * Checks the routines that add a constant to an 8-bit or 16-bit image in place, with scaling, and
 * the one that fills a 16-bit image. expectAdd works out the wanted pixels in double arithmetic
 * and compares them bit by bit, and expectFills does the same for a constant. The tests run these
 * two over pixel values, scale factors, layouts, thread counts and a small cache size, and end
 * with the order in which bad arguments are refused.
 */
#include <climits>
#include <numeric>

#include "tests/image/point/layouts.h"
#include "tests/support/settings.h"

namespace teskvog::test {
namespace {

// The wanted pixel is the sum times 2^-scaleFactor, rounded with ties to even and capped at the
// largest pixel. For 8 bits, 248 + 9 = 257 gives 128.5 and so 128 at factor 1, and 255 at factor
// 0.
template <class Pixel>
void expectAdd(auto add, const Layout& layout, const std::vector<Pixel>& pixels, Pixel value, int scaleFactor) {
    // Without the clamp, negating INT_MIN would overflow. Nothing is lost by it: at 40 any sum of
    // two pixels already rounds to zero, and at -40 any sum but zero is capped.
    const double scale = std::ldexp(1.0, -std::clamp(scaleFactor, -40, 40));
    std::vector<Pixel> want;
    want.reserve(pixels.size());
    for (const Pixel x : pixels) {
        // Both operands are promoted to int, so the sum itself does not wrap.
        const double rounded = std::nearbyint((x + value) * scale);
        want.push_back(static_cast<Pixel>(std::min<double>(rounded, std::numeric_limits<Pixel>::max())));
    }
    const auto image = layout.holding(pixels);
    EXPECT_EQ(add(value, image.data(), image.step(), image.size(), scaleFactor), vogOk);
    EXPECT_TRUE(sameBits(image.values(), want)) << "value " << +value << ", factor " << scaleFactor;
}

template <class Pixel>
std::vector<Pixel> everyPixel() {
    // The conversion to size_t comes before the addition; the 256 or 65536 pixels fill the 256 by
    // 1 and 256 by 256 images below exactly.
    std::vector<Pixel> pixels(size_t{std::numeric_limits<Pixel>::max()} + 1);
    std::iota(pixels.begin(), pixels.end(), 0);
    return pixels;
}

std::vector<int> factorsUpTo(int largest) {
    std::vector<int> factors{INT_MIN, INT_MAX};
    for (int factor = -largest; factor <= largest; ++factor) factors.push_back(factor);
    return factors;
}

TEST(AddConstant, Every8BitSumAndFactor) {
    const ScopedThreads threads(1);
    for (const uint8_t value : everyPixel<uint8_t>()) {
        // The largest sum, 510, still rounds to 1 at factor 9 and to 0 at factor 10, so larger
        // factors bring nothing new.
        for (const int factor : factorsUpTo(10)) {
            expectAdd(Tesk_vogiAddC_8u_C1IRSfs, {{256, 1}}, everyPixel<uint8_t>(), value, factor);
        }
    }
}

TEST(AddConstant, Every16BitPixelAndFactor) {
    for (const uint16_t value : {0, 1, 65535}) {
        // The same bound for 16 bits: 131070 rounds to 1 at factor 17 and to 0 at 18.
        for (const int factor : factorsUpTo(18)) {
            expectAdd(Tesk_vogiAddC_16u_C1IRSfs, {{256, 256}}, everyPixel<uint16_t>(), value, factor);
        }
    }
}

TEST(AddConstant, AnyLayout) {
    const ScopedThreads threads(1);
    forEachLayout(Steps::eitherSign, [](const Layout& layout) {
        for (const int factor : {-20, -1, 0, 1, 3, 20}) {
            // The pixel type is spelled out because the literal 9 would otherwise be deduced as
            // int and clash with the vector.
            expectAdd<uint8_t>(Tesk_vogiAddC_8u_C1IRSfs, layout, randomValues<uint8_t>(layout.pixels()), 9, factor);
            expectAdd<uint16_t>(Tesk_vogiAddC_16u_C1IRSfs, layout, randomValues<uint16_t>(layout.pixels()), 9, factor);
        }
    });
}

TEST(AddConstant, ThreadsDoEachRowOnce) {
    const ScopedThreads threads(3);
    // Shared among three threads, 55, 56 and 58 rows leave a remainder, and 2 rows are fewer than
    // the threads. As the addition is in place, a row done twice would gain 18 at factor 0, and a
    // skipped one nothing.
    for (const Layout& layout : {Layout{{200, 55}}, {{200, 56}}, {{300, 2}}, {{200, 58}, atStart, 5, true}}) {
        for (const int factor : {0, 3}) {
            expectAdd<uint8_t>(Tesk_vogiAddC_8u_C1IRSfs, layout, randomValues<uint8_t>(layout.pixels()), 9, factor);
        }
    }
}

void expectFills(const Layout& layout) {
    const auto words = layout.blank<uint16_t>();
    EXPECT_EQ(Tesk_vogiSet_16u_C1R(0x1234, words.data(), words.step(), words.size()), vogOk);
    EXPECT_TRUE(sameBits(words.values(), std::vector<uint16_t>(layout.pixels(), 0x1234)));
}

TEST(Set, AnyLayout) { forEachLayout(Steps::eitherSign, expectFills); }

TEST(Set, PastTheCache) {
    const ScopedCacheSize cache(4096);
    for (const Layout& layout : {Layout{{1001, 530}, {Placement::end, 1}}, {{1001, 530}, atStart, 3}}) {
        expectFills(layout);
        // Zero plus 1, scaled by 2^8, is 256 and is capped, so the whole image must turn from 0 to
        // 255.
        expectAdd<uint8_t>(Tesk_vogiAddC_8u_C1IRSfs, layout, std::vector<uint8_t>(layout.pixels()), 1, -8);
    }
}

TEST(AddAndSet, RefuseThePointerAndThenTheSize) {
    const Guarded<uint8_t> bytes(1);
    const Guarded<uint16_t> words(1);
    for (const vogImageSize size : {vogImageSize{0, 1}, {1, 0}, {-1, -1}}) {
        EXPECT_EQ(Tesk_vogiSet_16u_C1R(0, nullptr, 2, size), vogErrNullPointer);
        EXPECT_EQ(Tesk_vogiSet_16u_C1R(0, words.data(), 2, size), vogErrBadSize);
        // Scaling up, not at all and down must all refuse in the same order.
        for (const int factor : {-20, 0, 20}) {
            EXPECT_EQ(Tesk_vogiAddC_8u_C1IRSfs(0, nullptr, 1, size, factor), vogErrNullPointer);
            EXPECT_EQ(Tesk_vogiAddC_8u_C1IRSfs(0, bytes.data(), 1, size, factor), vogErrBadSize);
            EXPECT_EQ(Tesk_vogiAddC_16u_C1IRSfs(0, nullptr, 2, size, factor), vogErrNullPointer);
            EXPECT_EQ(Tesk_vogiAddC_16u_C1IRSfs(0, words.data(), 2, size, factor), vogErrBadSize);
        }
    }
    EXPECT_TRUE(bytes.untouched() && words.untouched());
}

}  // namespace
}  // namespace teskvog::test
