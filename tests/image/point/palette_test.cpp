/*
 * Checks the palette routines, which replace each pixel by the table entry that its low bits
 * select. expectLooksUp compares them with a plain look-up over many layouts, and
 * expectChecksInOrder passes faulty arguments and expects the status of the first check that
 * fails. Both are templates over the pixel types and run for the same four routines.
 */
#include <climits>

#include "tests/image/point/layouts.h"

namespace teskvog::test {
namespace {

// The signature shared by the routines. Passing a pointer to it lets the compiler deduce both
// pixel types from the routine.
template <class Src, class Dst>
using LookUp = vogResult(const Src*, int, Dst*, int, vogImageSize, const Dst*, int);

template <class Src, class Dst>
void expectLooksUp(LookUp<Src, Dst>* lookUp) {
    // The last count is the full width of the index type, 8 or 16 bits, where no bits are left to
    // ignore.
    for (const int bits : {1, 5, std::numeric_limits<Src>::digits}) {
        const auto entries = randomValues<Dst>(size_t{1} << bits, 2);
        const Guarded table(entries, bits == 5 ? Placement{Placement::end, 1} : atEnd);
        forEachLayout(Steps::positive, [&](const Layout& layout) {
            const auto pixels = awkwardValues<Src>(layout.pixels());
            std::vector<Dst> want(pixels.size());
            // The table size is a power of two, so the remainder is the low bits: with 5 bits, 200
            // selects entry 200 % 32 = 8.
            std::ranges::transform(pixels, want.begin(), [&](Src x) { return entries[x % entries.size()]; });
            const auto src = layout.holding(pixels);
            const auto dst = layout.blank<Dst>();
            EXPECT_EQ(lookUp(src.data(), src.step(), dst.data(), dst.step(), layout.size, table.data(), bits), vogOk);
            EXPECT_TRUE(sameBits(dst.values(), want)) << bits << " bits";
        });
    }
}

template <class Src, class Dst>
void expectChecksInOrder(LookUp<Src, Dst>* lookUp) {
    const Src src[3]{};
    const Dst table[2]{};
    const Guarded<Dst> guarded(3);
    Dst* dst = guarded.data();
    // Arguments that later checks would refuse are left wrong as well, so each status also shows
    // that its check comes first.
    EXPECT_EQ(lookUp(nullptr, 0, dst, 0, {0, 0}, table, 0), vogErrNullPointer);
    EXPECT_EQ(lookUp(src, 0, nullptr, 0, {0, 0}, table, 0), vogErrNullPointer);
    EXPECT_EQ(lookUp(src, 0, dst, 0, {0, 0}, nullptr, 0), vogErrNullPointer);
    EXPECT_EQ(lookUp(src, 0, dst, 0, {3, 0}, table, 0), vogErrBadSize);
    EXPECT_EQ(lookUp(src, 0, dst, 0, {3, 1}, table, 0), vogErrBitCount);
    // One bit more than the index type has, so 9 or 17.
    EXPECT_EQ(lookUp(src, 0, dst, 0, {3, 1}, table, 8 * sizeof(Src) + 1), vogErrBitCount);
    // The steps are in bytes; one is a byte short of three pixels here, and the other in the next
    // call.
    EXPECT_EQ(lookUp(src, sizeof src - 1, dst, 3 * sizeof(Dst), {3, 1}, table, 1), vogErrImageStep);
    EXPECT_EQ(lookUp(src, sizeof src, dst, 3 * sizeof(Dst) - 1, {3, 1}, table, 1), vogErrImageStep);
    // The length of these rows in bytes need not fit an int.
    EXPECT_EQ(lookUp(src, INT_MAX - 1, dst, INT_MAX, {INT_MAX, 1}, table, 1), vogErrImageStep);
    // For 8-bit indices the source step is now just enough, which leaves the destination step to
    // be refused.
    EXPECT_EQ(lookUp(src, INT_MAX, dst, INT_MAX - 1, {INT_MAX, 1}, table, 1), vogErrImageStep);
    EXPECT_TRUE(guarded.untouched());
}

TEST(Palette, LowBitsSelectTheEntry) {
    expectLooksUp(Tesk_vogiLUTPalette_16u32u_C1R);
    expectLooksUp(Tesk_vogiLUTPalette_16u8u_C1R);
    expectLooksUp(Tesk_vogiLUTPalette_8u32u_C1R);
    expectLooksUp(Tesk_vogiLUTPalette_8u_C1R);
}

TEST(Palette, ChecksInOrder) {
    expectChecksInOrder(Tesk_vogiLUTPalette_16u32u_C1R);
    expectChecksInOrder(Tesk_vogiLUTPalette_16u8u_C1R);
    expectChecksInOrder(Tesk_vogiLUTPalette_8u32u_C1R);
    expectChecksInOrder(Tesk_vogiLUTPalette_8u_C1R);
}

}  // namespace
}  // namespace teskvog::test
