// Searching, replacing and TIFF rows.
#include "tests/signal/vector/elementwise_check.h"

namespace teskvog::test {
namespace {

// Compares the routine with std::search for patterns that are random, that are the end of the
// text, and that differ from that end by one bit.
template <class T, class Routine>
void expectFinds(Routine routine) {
    forEachLengthAndPlacement([&](int len, Placement placement) {
        // Two letters make near misses common. The third occurs only at the very end.
        auto text = randomBetween<T>(len, 254, 255, len);
        // A pattern cut from the end contains this letter, so its one match is at the last
        // possible place, len - patternLen.
        text.back() = 7;
        const Guarded src(text, placement);
        for (const int patternLen : {1, 2, 3, 6, 17, 40, len}) {
            std::vector<std::vector<T>> patterns{randomBetween<T>(patternLen, 254, 255, patternLen)};
            // A pattern longer than the text cannot be cut from it. The random one is still tried,
            // and must give vogOk and -1.
            if (patternLen <= len) {
                patterns.emplace_back(text.end() - patternLen, text.end());
                patterns.push_back(patterns.back());
                // Flipping the lowest bit turns 254 into 255 and back, so the pattern stays
                // plausible. For a length of 6 it is the element at index 2 that differs.
                patterns.back()[patternLen / 3] ^= 1;
            }
            for (const auto& pattern : patterns) {
                const auto found = std::search(text.begin(), text.end(), pattern.begin(), pattern.end());
                // Neither a place nor the -1 for a missing pattern, so an index left unwritten
                // shows up.
                int index = -2;
                EXPECT_EQ(routine(src.data(), len, Guarded(pattern, placement).data(), patternLen, &index), vogOk);
                EXPECT_EQ(index, found == text.end() ? -1 : found - text.begin()) << "pattern of " << patternLen;
            }
        }
    });
    const T letter = 0;
    int index = -2;
    // The length is wrong as well in these three calls, so a null pointer must be reported before
    // a bad length.
    EXPECT_EQ(routine(nullptr, -1, &letter, 1, &index), vogErrNullPointer);
    EXPECT_EQ(routine(&letter, -1, nullptr, 1, &index), vogErrNullPointer);
    EXPECT_EQ(routine(&letter, -1, &letter, 1, nullptr), vogErrNullPointer);
    EXPECT_EQ(routine(&letter, -1, &letter, 1, &index), vogErrLengthRange);
    EXPECT_EQ(routine(&letter, 1, &letter, -1, &index), vogErrLengthRange);
    EXPECT_EQ(index, -2);
    // Empty is not an error, unlike a negative length, but nothing is found.
    EXPECT_EQ(routine(&letter, 0, &letter, 0, &index), vogOk);
    EXPECT_EQ(index, -1);
}

TEST(Find, GivesTheFirstOccurrence) {
    expectFinds<uint8_t>(Tesk_vogsFind_8u);
    expectFinds<uint16_t>(Tesk_vogsFind_16u);
}

TEST(Replace, ChangesOnlyTheOldValue) {
    forEachLengthAndPlacement([](int len, Placement placement) {
        auto values = randomBetween<uint16_t>(len, 4, 6);
        const Guarded src(values, placement);
        const Guarded<uint16_t> dst(len);
        EXPECT_EQ(Tesk_vogsReplaceC_16u(src.data(), dst.data(), 0, 5, 9), vogOk);
        EXPECT_EQ(Tesk_vogsReplaceC_16u(src.data(), dst.data(), -1, 5, 9), vogErrLengthRange);
        EXPECT_EQ(Tesk_vogsReplaceC_16u(nullptr, dst.data(), -1, 5, 9), vogErrNullPointer);
        EXPECT_TRUE(dst.untouched());
        std::ranges::replace(values, 5, 9);
        // The second round works in place. It has to come last, since it leaves no 5 in the source
        // and the other round would then only test copying.
        for (const auto* target : {&dst, &src}) {
            EXPECT_EQ(Tesk_vogsReplaceC_16u(src.data(), target->data(), len, 5, 9), vogOk);
            EXPECT_TRUE(sameBits(target->values(), values));
        }
    });
}

TEST(TiffRows, SplitAndJoin) {
    forEachLengthAndPlacement([](int width, Placement placement) {
        const auto samples = randomValues<uint16_t>(width);
        const Guarded<uint8_t> high(width, placement);
        const Guarded<uint8_t> low(width);
        const Guarded<uint16_t> joined(width, placement);
        // The high bytes come first: 4660 splits into 18 and 52, as 18 * 256 + 52 = 4660. Joining
        // starts from the planes just written and must restore the samples.
        uint8_t* const planes[] = {high.data(), low.data()};
        EXPECT_EQ(Tesk_vogiSplitRow_TIFF_16u8u_C1(Guarded(samples, placement).data(), planes, width), vogOk);
        EXPECT_TRUE(allMatch(high.values(), samples, [](int byte, int sample) { return byte == sample / 256; }));
        EXPECT_TRUE(allMatch(low.values(), samples, [](int byte, int sample) { return byte == sample % 256; }));
        EXPECT_EQ(Tesk_vogiJoinRow_TIFF_8u16u_C1(planes, joined.data(), width), vogOk);
        EXPECT_TRUE(sameBits(joined.values(), samples));
    });
}

TEST(TiffRows, ArgumentsAreCheckedInTheirOwnOrder) {
    uint16_t sample = 0;
    uint8_t byte = 0;
    uint8_t* const planes[] = {&byte, &byte};
    uint8_t* const oneMissing[] = {&byte, nullptr};
    EXPECT_EQ(Tesk_vogiJoinRow_TIFF_8u16u_C1(nullptr, &sample, 0), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogiJoinRow_TIFF_8u16u_C1(oneMissing, &sample, 0), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogiJoinRow_TIFF_8u16u_C1(planes, &sample, 0), vogErrImageStep);
    EXPECT_EQ(Tesk_vogiSplitRow_TIFF_16u8u_C1(&sample, nullptr, 0), vogErrNullPointer);
    // Splitting checks the width between the array of planes and its entries, so a missing plane
    // is reported only when the width is valid. Joining, above, looks at the entries first.
    EXPECT_EQ(Tesk_vogiSplitRow_TIFF_16u8u_C1(&sample, oneMissing, 0), vogErrImageStep);
    EXPECT_EQ(Tesk_vogiSplitRow_TIFF_16u8u_C1(&sample, oneMissing, 1), vogErrNullPointer);
}

}  // namespace
}  // namespace teskvog::test
