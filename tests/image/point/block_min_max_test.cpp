/*
 * Checks the routine that finds the smallest and largest pixel of each block of a 16-bit image,
 * and of the image as a whole. expectExtremes sorts the pixels into blocks one at a time and
 * compares both grids and the overall pair with what the routine wrote. One test varies image
 * layouts and block sizes, and the other gives faulty arguments and expects a status and no
 * writes.
 */
#include <climits>

#include "tests/image/point/layouts.h"

namespace teskvog::test {
namespace {

void expectExtremes(const Layout& layout, vogImageSize block, const std::vector<int16_t>& pixels) {
    const auto [width, height] = layout.size;
    // Rounds up, so that a partial block at the right or bottom counts: 101 pixels in blocks of 50
    // make 3. Written this way, a block size of INT_MAX does not overflow and gives 1.
    const Layout grid{{(width - 1) / block.width + 1, (height - 1) / block.height + 1}, layout.placement};
    // Starting at the opposite ends lets the first pixel of a block replace both, and no block is
    // without a pixel.
    std::vector<int16_t> wantMinima(grid.pixels(), INT16_MAX);
    std::vector<int16_t> wantMaxima(grid.pixels(), INT16_MIN);
    for (int i = 0; i < width * height; ++i) {
        // Evaluated from left to right. In a 17 wide image with 5 by 5 blocks the grid is 4 wide;
        // pixel 113 is in row 6 and column 11, so it goes to 1 * 4 + 2 = 6.
        const int at = i / width / block.height * grid.size.width + i % width / block.width;
        wantMinima[at] = std::min(wantMinima[at], pixels[i]);
        wantMaxima[at] = std::max(wantMaxima[at], pixels[i]);
    }

    const auto src = layout.holding(pixels);
    const auto minima = grid.blank<int16_t>();
    // The padding gives the maxima a different step from the minima, so mixing up the two steps
    // would show.
    const auto maxima = Layout{grid.size, atEnd, 3}.blank<int16_t>();
    const Guarded<int16_t> overall(2, layout.placement);
    EXPECT_EQ(Tesk_vogiBlockMinMax_16s_C1R(src.data(), src.step(), src.size(), minima.data(), minima.step(),
                                           maxima.data(), maxima.step(), block, overall.data(), overall.data() + 1),
              vogOk);
    EXPECT_TRUE(sameBits(minima.values(), wantMinima));
    EXPECT_TRUE(sameBits(maxima.values(), wantMaxima));
    EXPECT_TRUE(sameBits(overall.values(), {std::ranges::min(pixels), std::ranges::max(pixels)}));
}

TEST(BlockMinMax, WholeAndPartialBlocksOfAnySize) {
    const Layout layouts[] = {{{1, 1}}, {{17, 17}, atStart}, {{48, 32}}, {{101, 37}, {Placement::end, 1}, 3}};
    uint64_t seed = 0;
    for (const Layout& layout : layouts) {
        // A block of INT_MAX is larger than any of the images and leaves a single block in that
        // direction.
        for (const int width : {1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 24, 25, 50, INT_MAX}) {
            for (const int height : {1, 5, 16, INT_MAX}) {
                SCOPED_TRACE(testing::Message() << width << " by " << height << " in " << layout.size.width);
                expectExtremes(layout, {width, height}, randomValues<int16_t>(layout.pixels(), ++seed));
                // Pixels of one sign show up a stray zero.
                expectExtremes(layout, {width, height}, randomBetween<int16_t>(layout.pixels(), 1, INT16_MAX, seed));
            }
        }
    }
}

TEST(BlockMinMax, ChecksInOrder) {
    const Guarded<int16_t> memory(5);
    // Makes a call in which the pointer numbered null is null, or none with the default of -1. The
    // others all point to the same memory, as a refused call must not write.
    const auto status = [&](vogImageSize size, vogImageSize block, int srcStep, int minStep, int maxStep,
                            int null = -1) {
        const auto pointer = [&](int index) { return index == null ? nullptr : memory.data(); };
        return Tesk_vogiBlockMinMax_16s_C1R(pointer(0), srcStep, size, pointer(1), minStep, pointer(2), maxStep, block,
                                            pointer(3), pointer(4));
    };
    for (int null = 0; null < 5; ++null) EXPECT_EQ(status({0, 0}, {0, 0}, 0, 0, 0, null), vogErrNullPointer);
    EXPECT_EQ(status({5, 0}, {2, 1}, 0, 0, 0), vogErrBadSize);
    EXPECT_EQ(status({5, 1}, {0, 1}, 0, 0, 0), vogErrBadSize);
    EXPECT_EQ(status({5, 1}, {2, 0}, 0, 0, 0), vogErrBadSize);
    // Five 16-bit pixels take 10 bytes, and their three blocks of two take 6, so in each of these
    // calls one step is a byte short.
    EXPECT_EQ(status({5, 1}, {2, 1}, 9, 6, 6), vogErrImageStep);
    EXPECT_EQ(status({5, 1}, {2, 1}, 10, 5, 6), vogErrImageStep);
    EXPECT_EQ(status({5, 1}, {2, 1}, 10, 6, 5), vogErrImageStep);
    // This row takes 2^31 bytes, one more than the step, and would come out negative if computed
    // in an int.
    EXPECT_EQ(status({1 << 30, 1}, {INT_MAX, 1}, INT_MAX, 2, 2), vogErrImageStep);
    EXPECT_TRUE(memory.untouched());
}

}  // namespace
}  // namespace teskvog::test
