// The median filter and the sorts.
#include <pmmintrin.h>

#include <climits>
#include <numeric>

#include "tests/signal/vector/elementwise_check.h"
#include "tests/support/allocations.h"

namespace teskvog::test {
namespace {

// The reference model: places beyond either end repeat the end value, so each window holds 2 *
// reach + 1 values and its median stands at index reach. An even mask acts as the next smaller odd
// one, since (4 - 1) / 2 and (3 - 1) / 2 both give a reach of 1.
std::vector<float> mediansBySorting(const std::vector<float>& x, int mask) {
    const int len = static_cast<int>(x.size());
    const int reach = (mask - 1) / 2;
    std::vector<float> medians;
    for (int i = 0; i < len; ++i) {
        std::vector<float> window;
        for (int j = i - reach; j <= i + reach; ++j) window.push_back(x[std::clamp(j, 0, len - 1)]);
        std::ranges::nth_element(window, window.begin() + reach);
        medians.push_back(window[reach]);
    }
    return medians;
}

// Filters a copy in place. An even mask must give a warning, yet the filtered values are still
// returned and compared.
std::vector<float> filtered(const std::vector<float>& values, int mask, Placement placement = atEnd) {
    const Guarded x(values, placement);
    EXPECT_EQ(Tesk_vogsFilterMedian_32f_I(x.data(), static_cast<int>(x.size()), mask),
              mask % 2 ? vogOk : vogWarnEvenMask);
    return x.values();
}

std::vector<float> withRepeats(int len, int distinct) {
    return generate(len, len, [=](Random& random) { return float(random.between(1, distinct)); });
}

TEST(Median, AgreesWithSortingEachWindow) {
    forEachLengthAndPlacement([](int len, Placement placement) {
        const auto values = withRepeats(len, 20);
        for (const int mask : {1, 2, 3, 4, 5, 7, 9, 11, 18, 71}) {
            EXPECT_TRUE(sameBits(filtered(values, mask, placement), mediansBySorting(values, mask))) << "mask " << mask;
        }
    });
}

// A network that is right for every window of two values is right for all, and this many hold each such window.
TEST(Median, NetworksSelectFromEveryWindow) {
    // A mask of 9 has 2^9 = 512 windows of two values, so 10000 places give each nearly 20 chances
    // to occur.
    const auto values = withRepeats(10000, 2);
    for (const int mask : {3, 5, 7, 9}) EXPECT_TRUE(sameBits(filtered(values, mask), mediansBySorting(values, mask)));
}

TEST(Median, AHugeMaskCostsNoMoreThanTheVector) {
    const auto values = randomValues<float>(30);
    // The model would have to build windows of INT_MAX values, so a mask of 1001 stands in. Once
    // the reach passes the 30 values, widening it adds one copy of the first and one of the last
    // value, and the median stays where it is.
    EXPECT_TRUE(sameBits(filtered(values, INT_MAX), mediansBySorting(values, 1001)));
}

TEST(Median, NansSpoilOnlyTheirOwnWindows) {
    auto values = randomValues<float>(200);
    const auto want = mediansBySorting(values, 11);
    values[0] = values[20] = values[23] = NAN;
    const auto got = filtered(values, 11);
    // With a reach of 5, the NaN at 23 touches windows up to 28, so 29 is the first place from
    // which all windows are free of NaNs.
    EXPECT_TRUE(std::equal(got.begin() + 29, got.end(), want.begin() + 29));
}

TEST(Median, Failures) {
    const Guarded<float> x(20);
    EXPECT_EQ(Tesk_vogsFilterMedian_32f_I(nullptr, 0, 0), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsFilterMedian_32f_I(x.data(), 0, 3), vogErrBadSize);
    EXPECT_EQ(Tesk_vogsFilterMedian_32f_I(x.data(), 20, 0), vogErrBadSize);
    // The helper fails if nothing is allocated, so the mask must be one for which the filter takes
    // memory.
    expectSurvivesEachFailedAllocation([&] { return Tesk_vogsFilterMedian_32f_I(x.data(), 20, 11); });
}

// Sorting the bits as integers gives NaNs a definite order and keeps 0 apart from -0, so two
// vectors agree here just when one is a permutation of the other.
template <class T>
auto sortedBits(const std::vector<T>& values) {
    std::vector<std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>> bits(values.size());
    std::memcpy(bits.data(), values.data(), values.size() * sizeof(T));
    std::ranges::sort(bits);
    return bits;
}

template <class T>
void expectSorts(vogResult (*routine)(T*, int), const std::vector<T>& values, Placement placement = atEnd) {
    const Guarded x(values, placement);
    EXPECT_EQ(routine(x.data(), static_cast<int>(values.size())), vogOk);
    const auto got = x.values();
    // Plain < is no valid ordering once NaNs are present. This one puts them after every number
    // and lets them tie with each other, as 0 and -0 do.
    EXPECT_TRUE(std::ranges::is_sorted(got, [](T a, T b) { return a < b || (std::isnan(b) && !std::isnan(a)); }));
    EXPECT_TRUE(sameBits(sortedBits(got), sortedBits(values)));
}

TEST(Sort, PermutesIntoOrderWithNansLast) {
    forEachLengthAndPlacement([](int len, Placement placement) {
        expectSorts(Tesk_vogsSortAscend_32f_I, awkwardValues<float>(len, len), placement);
        expectSorts(Tesk_vogsSortAscend_64f_I, awkwardValues<double>(len, len), placement);
    });
    expectSorts(Tesk_vogsSortAscend_32f_I, {1, 1, 1, 1, 1, 1, 1, 1, 1, NAN});
    for (const int distinct : {1, 2, 50, 1 << 20}) expectSorts(Tesk_vogsSortAscend_32f_I, withRepeats(20000, distinct));
    EXPECT_EQ(Tesk_vogsSortAscend_32f_I(nullptr, 0), vogErrNullPointer);
    double one = 1;
    EXPECT_EQ(Tesk_vogsSortAscend_64f_I(&one, 0), vogErrBadSize);
}

TEST(Sort, KeepsSubnormalsThatTheCallerTreatsAsZeros) {
    // The smallest normal float is about 1.18e-38, so this range mixes subnormals with normal
    // values.
    const auto values = randomBetween<float>(100, -2e-38F, 2e-38F);
    auto got = values;
    const unsigned standard = _mm_getcsr();
    _mm_setcsr(standard | _MM_DENORMALS_ZERO_ON | _MM_FLUSH_ZERO_ON);
    Tesk_vogsSortAscend_32f_I(got.data(), 100);
    // The mode belongs to the thread and would carry over into later tests. Order is not checked,
    // because subnormals tie as zeros while it is on.
    _mm_setcsr(standard);
    EXPECT_TRUE(sameBits(sortedBits(got), sortedBits(values)));
}

// The first and the middle place of every range hold its two smallest values, so a split takes off only those two.
std::vector<float> pivotKiller(int len) {
    // origin[p] is the index in the input of the value that the modelled swaps have brought to
    // place p. Each round fills two places, so len must be even. For 6 the result is 0, 4, 2, 1,
    // 3, 5: the first round puts 0 at index 0 and 1 at the middle, index 3.
    std::vector<int> origin(len);
    std::iota(origin.begin(), origin.end(), 0);
    std::vector<float> values(len);
    for (int first = 0; first < len; first += 2) {
        std::swap(origin[first + 1], origin[first + (len - first) / 2]);
        values[origin[first]] = float(first);
        values[origin[first + 1]] = float(first + 1);
    }
    return values;
}

// In quadratic time this would take some ten minutes, beyond the limit for a test.
TEST(Sort, HostileInputTakesNoQuadraticTime) {
    // Taking off two values per split would visit about len^2 / 4 = 1.6e12 elements. The length is
    // also below 2^24, so every expected value is exact as a float.
    constexpr int len = 2'500'000;
    auto values = pivotKiller(len);
    std::vector<float> want(len);
    std::iota(want.begin(), want.end(), 0.0F);
    EXPECT_EQ(Tesk_vogsSortAscend_32f_I(values.data(), len), vogOk);
    EXPECT_TRUE(values == want);
}

}  // namespace
}  // namespace teskvog::test
