/*
 * Checks the routines that widen 8-bit pixels to 16 bits and the one that copies 16-bit pixels
 * where a mask is not zero. The helpers lay random pixels out in memory, compute the wanted result
 * with plain vectors and compare bit by bit. The tests run them over the shared layouts, and for
 * widening also with a small cache size, and then check which arguments are refused and in what
 * order.
 */
#include "tests/image/point/layouts.h"
#include "tests/support/settings.h"

namespace teskvog::test {
namespace {

// Both layouts must have the same size, since only that of the source is passed to the routine.
// The values do not change, so 255 stays 255 in the signed type too.
template <class Dst>
void expectWidens(auto widen, const Layout& srcLayout, const Layout& dstLayout) {
    const auto pixels = randomValues<uint8_t>(srcLayout.pixels());
    const auto src = srcLayout.holding(pixels);
    const auto dst = dstLayout.blank<Dst>();
    EXPECT_EQ(widen(src.data(), src.step(), dst.data(), dst.step(), src.size()), vogOk);
    EXPECT_TRUE(sameBits(dst.values(), std::vector<Dst>(pixels.begin(), pixels.end())));
}

// Each call varies the layout of one side and keeps the other tightly packed, and the two routines
// swap roles.
void expectBothWiden(const Layout& layout) {
    expectWidens<uint16_t>(Tesk_vogiConvert_8u16u_C1R, {layout.size}, layout);
    expectWidens<int16_t>(Tesk_vogiConvert_8u16s_C1R, layout, {layout.size});
}

TEST(Widen, AnyLayout) { forEachLayout(Steps::positive, expectBothWiden); }

TEST(Widen, PastTheCache) {
    // The images below have 180180 pixels, far more than this cache size.
    const ScopedCacheSize cache(4096);
    expectBothWiden({{1001, 180}});
    expectBothWiden({{1001, 180}, atStart, 3});
}

TEST(Widen, StepsNeedOnlyBePositive) {
    const uint8_t src[] = {1, 2, 3, 255};
    std::vector<uint16_t> dst(6);
    EXPECT_EQ(Tesk_vogiConvert_8u16u_C1R(nullptr, 0, dst.data(), 0, {0, 2}), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogiConvert_8u16u_C1R(src, 0, nullptr, 0, {0, 2}), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogiConvert_8u16u_C1R(src, 0, dst.data(), 0, {0, 2}), vogErrBadSize);
    // A step of zero is refused on either side, and only after the size has passed.
    EXPECT_EQ(Tesk_vogiConvert_8u16u_C1R(src, 0, dst.data(), 6, {3, 2}), vogErrImageStep);
    EXPECT_EQ(Tesk_vogiConvert_8u16u_C1R(src, 1, dst.data(), 0, {3, 2}), vogErrImageStep);
    // With a source step of 1 the rows of three overlap: the first is 1, 2, 3 and the second 2, 3,
    // 255, so four bytes are enough.
    EXPECT_EQ(Tesk_vogiConvert_8u16u_C1R(src, 1, dst.data(), 6, {3, 2}), vogOk);
    EXPECT_TRUE(sameBits(dst, {1, 2, 3, 2, 3, 255}));
}

// Stretches that are mixed, solid and clear in turn, each long enough to hold a whole vector.
std::vector<uint8_t> patchyMask(size_t count) {
    // No byte is zero yet, so the loop below alone decides what is clear.
    auto mask = randomBetween<uint8_t>(count, 1, 255);
    for (size_t i = 0; i < count; ++i) {
        // Bytes 0 to 36 are mixed, 37 to 73 solid and 74 to 110 clear, and then it starts again.
        // In a mixed stretch the multiples of three are cleared, a third of the possible values.
        const size_t stretch = i / 37 % 3;
        if (stretch == 2 || (stretch == 0 && mask[i] % 3 == 0)) mask[i] = 0;
    }
    return mask;
}

void expectCopiesMasked(const Layout& imageLayout, const Layout& maskLayout) {
    const auto pixels = randomValues<uint16_t>(imageLayout.pixels(), 2);
    const auto selected = patchyMask(pixels.size());
    auto want = randomValues<uint16_t>(pixels.size(), 3);
    const auto src = imageLayout.holding(pixels);
    // The destination must be filled before the loop below changes want; afterwards it would
    // already hold the answer. Its own random pixels reveal any write where the mask is zero.
    const auto dst = imageLayout.holding(want);
    const auto mask = maskLayout.holding(selected);
    for (size_t i = 0; i < want.size(); ++i) want[i] = selected[i] ? pixels[i] : want[i];
    EXPECT_EQ(
        Tesk_vogiCopy_16u_C1MR(src.data(), src.step(), dst.data(), dst.step(), dst.size(), mask.data(), mask.step()),
        vogOk);
    EXPECT_TRUE(sameBits(dst.values(), want));
}

TEST(MaskedCopy, AnyLayout) {
    forEachLayout(Steps::eitherSign, [](const Layout& layout) {
        // First the images take the layout and the mask is tight, then the other way round.
        expectCopiesMasked(layout, {layout.size});
        expectCopiesMasked({layout.size}, layout);
    });
}

TEST(MaskedCopy, RefusesThePointersAndThenTheSize) {
    uint16_t pixel = 0;
    const uint8_t mask = 1;
    // The height of zero is wrong in these calls too, so the null pointers must be noticed first.
    EXPECT_EQ(Tesk_vogiCopy_16u_C1MR(nullptr, 2, &pixel, 2, {1, 0}, &mask, 1), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogiCopy_16u_C1MR(&pixel, 2, nullptr, 2, {1, 0}, &mask, 1), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogiCopy_16u_C1MR(&pixel, 2, &pixel, 2, {1, 0}, nullptr, 1), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogiCopy_16u_C1MR(&pixel, 2, &pixel, 2, {1, 0}, &mask, 1), vogErrBadSize);
}

}  // namespace
}  // namespace teskvog::test
