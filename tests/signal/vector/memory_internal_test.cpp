/*
 * Checks block allocation, copies, moves and fills, largely over one table of byte counts placed
 * around the sizes where the routines switch method. Fills share one check, to which the routines
 * that take a value are adapted by binding it.
 */
#include "signal/vector/memory.h"

#include "tests/signal/vector/elementwise_check.h"
#include "tests/support/allocations.h"
#include "tests/support/settings.h"

namespace teskvog::test {
namespace {

using namespace TESKVOG_BUILD;

// On both sides of each size at which a copy, a move or a fill changes its method.
constexpr int byteCounts[] = {1, 63, 64, 127, 255, 256, 511, 16383, 16384, 16451, 32767, 32768, 32839, 40003};

TEST(Memory, BlocksAreAlignedAndOversizedRequestsNeverReachTheCLibrary) {
    // The count has to be read before the first valid request, which does reach the C library and
    // is expected to fail there; the later ones must succeed.
    const AllocationWatch watch(1);
    EXPECT_EQ(Tesk_vogsMalloc_8u(0), nullptr);
    EXPECT_EQ(Tesk_vogsMalloc_8u(-5), nullptr);
    EXPECT_EQ(ownvogsMalloc_32f(1 << 29), nullptr);
    // At eight bytes each this is 4294967304 bytes, which 32-bit arithmetic would wrap to 8, a
    // small valid request.
    EXPECT_EQ(ownvogsMalloc_64f((1 << 29) + 1), nullptr);
    Tesk_vogsFree(nullptr);
    EXPECT_EQ(watch.requests(), 0);
    EXPECT_EQ(Tesk_vogsMalloc_8u(1), nullptr) << "this one fails in the C library";
    for (const int bytes : byteCounts) {
        uint8_t* block = Tesk_vogsMalloc_8u(bytes);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 64, 0);
        std::memset(block, 0, bytes);
        Tesk_vogsFree(block);
    }
}

TEST(Memory, TypedCopiesAndMoves) {
    const auto same = [](auto x) { return x; };
    expectUnary<float>(Tesk_vogsCopy_32f, same);
    expectUnary<double>(Tesk_vogsCopy_64f, same);
    expectUnary<int16_t>(ownvogsCopy_16s, same);
    expectUnary<int16_t>(ownvogsMove_16s, same);
    expectUnary<float>(ownvogsMove_32f, same);
    expectUnary<double>(ownvogsMove_64f, same);
}

TEST(Memory, BytesAreCopiedAtEveryRelativeAlignment) {
    for (const int bytes : byteCounts) {
        const auto values = randomValues<uint8_t>(bytes);
        const Guarded src(values);
        for (const size_t gap : {0, 1, 2, 4, 8}) {
            const Guarded<uint8_t> dst(bytes, {Placement::end, gap});
            EXPECT_EQ(ownvogsCopy_8u(src.data(), dst.data(), bytes), vogOk);
            ASSERT_TRUE(sameBits(dst.values(), values)) << "gap " << gap;
        }
    }
}

TEST(Memory, MovesOverlapInBothDirections) {
    for (const int bytes : byteCounts) {
        for (const int distance : {-67, -8, -4, -2, -1, 0, 1, 4, 67}) {
            auto want = randomValues<uint8_t>(bytes + std::abs(distance));
            const Guarded block(want);
            // For -67 the source begins at 67 and the destination at 0; for 67 it is the reverse.
            // The spare bytes keep both ranges inside the block.
            const int from = std::max(-distance, 0);
            ownvogsMove_8u(block.data() + from, block.data() + from + distance, bytes);
            std::memmove(&want[from + distance], &want[from], bytes);
            ASSERT_TRUE(sameBits(block.values(), want)) << "distance " << distance;
        }
    }
}

template <class T, class Fill>
void expectFills(T value, Fill fill) {
    const auto check = [&](int bytes) {
        // Rounded up to whole elements, so 63 bytes become 8 doubles and 1 byte still gives one.
        const int len = (bytes + sizeof(T) - 1) / sizeof(T);
        for (const Placement placement : placements) {
            const Guarded<T> dst(len, placement);
            EXPECT_EQ(fill(dst.data(), 0), vogErrBadSize);
            EXPECT_EQ(fill(dst.data(), len), vogOk);
            EXPECT_TRUE(sameBits(dst.values(), std::vector(len, value))) << placement;
        }
    };
    for (const int bytes : byteCounts) check(bytes);
    // Stays in force until the function returns, so it comes after the table's checks and before
    // the larger one.
    const ScopedCacheSize streamFromTwoMebibytes(1 << 20);
    check((2 << 20) + 55);
    // With a zero length as well, the null pointer is what gets reported, so it is checked before
    // the size.
    EXPECT_EQ(fill(nullptr, 0), vogErrNullPointer);
}

// T is deduced from the routine alone, so a literal such as 0x12 converts to uint8_t instead of
// causing a conflict as int.
template <class T>
void expectSets(vogResult (*set)(T, T*, int), std::type_identity_t<T> value) {
    expectFills(value, [=](T* dst, int len) { return set(value, dst, len); });
}

TEST(Memory, FillsKeepTheBitsOfTheirValue) {
    expectSets(Tesk_vogsSet_8u, 0x12);
    expectSets(ownvogsSet_16u, 0x1234);
    expectSets(Tesk_vogsSet_32s, 0x12345678);
    // A NaN never compares equal to itself, so this case depends on the comparison by bits.
    expectSets(Tesk_vogsSet_32f, -std::numeric_limits<float>::signaling_NaN());
    expectFills(uint8_t{0}, ownvogsZero_8u);
    expectFills(int16_t{0}, ownvogsZero_16s);
    expectFills(0.0F, Tesk_vogsZero_32f);
    expectFills(0.0, Tesk_vogsZero_64f);
}

TEST(Memory, DISABLED_ByteCountsBeyondTwoGibibytes) {
    // Times eight this is 2147483688 bytes, 41 more than an int can hold, though the element count
    // fits.
    constexpr int len = (1 << 28) + 5;
    // The extra element leaves room for the move by one.
    const Guarded<double> a(len + 1);
    const Guarded<double> b(len);
    const auto zeros = [](const double* p) { return std::count(p, p + len, 0.0); };
    EXPECT_EQ(Tesk_vogsMulC_64f_I(a.data(), len, 0), vogOk);
    EXPECT_EQ(zeros(a.data()), len);
    EXPECT_EQ(Tesk_vogsCopy_64f(a.data(), b.data(), len), vogOk);
    EXPECT_EQ(zeros(b.data()), len);
    EXPECT_EQ(ownvogsMove_64f(a.data(), a.data() + 1, len), vogOk);
    EXPECT_EQ(zeros(a.data() + 1), len);
}

}  // namespace
}  // namespace teskvog::test
