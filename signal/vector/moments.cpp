// The mean and the standard deviation of floating-point vectors.
#include <cmath>

#include "core/checks.h"
#include "core/routines.h"
#include "signal/vector/head.h"
#include "signal/vector/lane_sums.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// The sums of the elements and of their squares.
template <class V>
struct Moments {
    // Both sums grow in one pass over the data. The type stays an aggregate, so that sumInLanes
    // can start three of its accumulators from zeros with a braced list.
    V sum, squares;

    Moments operator+(Moments other) const { return {sum + other.sum, squares + other.squares}; }
};

constexpr auto themselves = [](auto x) { return x; };
constexpr auto withSquares = [](auto x) { return Moments<decltype(x)>{x, x * x}; };

// Lane k receives v[k] + v[k + 4]. Widening comes first, so this addition is done in double
// precision.
F64x4 widenedHalves(F32x8 v) { return convert<double>(lowHalf(v)) + convert<double>(highHalf(v)); }
Moments<F64x4> widenedHalves(Moments<F32x8> m) { return {widenedHalves(m.sum), widenedHalves(m.squares)}; }

// Four double lanes from the given boundary on. Elements that can reach no boundary all go to lane 0, in order.
template <class T, class Terms>
auto sumInDoubles(const T* src, ptrdiff_t len, size_t boundary, Terms terms) {
    // Widening before the terms are formed makes squares of floats exact: 24 significant bits give
    // at most 48, and a double holds 53.
    const auto widenedTerms = [=](Vec<T, 4> x) { return terms(convert<double>(x)); };
    const ptrdiff_t head = isAligned(src, sizeof(T)) ? headLength(src, boundary, len) : len;
    // The head's sum seeds the first accumulator. When the head is the whole vector, sumInLanes
    // gets a length of 0 and hands the seed back.
    return sumInLanes<4>(src + head, len - head, widenedTerms, sumInFirstLane<4>(src, head, widenedTerms));
}

// Eight float lanes, which are emptied into four double ones before they have lost much.
template <class Terms>
auto sumInFloatBlocks(const float* src, ptrdiff_t len, Terms terms) {
    // A full block puts 1024 elements in each lane, 256 per accumulator, which bounds the float
    // rounding error. Being a multiple of 8, it also keeps every later block on the boundary.
    constexpr ptrdiff_t blockLength = 8192;
    if (!isAligned(src, sizeof(float))) return sumInDoubles(src, len, sizeof(F32x8), terms);
    const ptrdiff_t head = headLength(src, sizeof(F32x8), len);
    auto sum = widenedHalves(sumInFirstLane<8>(src, head, terms));
    for (ptrdiff_t i = head; i < len; i += blockLength) {
        // The terms of a zero vector serve as a zero seed of the right type, be it a plain vector
        // or Moments.
        sum = sum + widenedHalves(sumInLanes<8>(src + i, std::min(blockLength, len - i), terms, terms(F32x8{})));
    }
    return sum;
}

double ownvogsSum_64f(const double* src, ptrdiff_t len) {
    return addNeighboursFirst(sumInDoubles(src, len, sizeof(F64x4), themselves));
}

double ownvogsSumFast_32f64f(const float* src, ptrdiff_t len) {
    return addNeighboursFirst(sumInFloatBlocks(src, len, themselves));
}

// Eight double lanes over the aligned rounds of 32 elements; what lies before and after them is added one by one.
double ownvogsSum_32f64f(const float* src, ptrdiff_t len) {
    constexpr ptrdiff_t roundLength = 32;
    const ptrdiff_t head = isAligned(src, sizeof(float)) ? headLength(src, sizeof(F32x8), len) : len;
    // The middle part is a whole number of rounds. With len 100 and head 3, 97 % 32 = 1, so it
    // ends at 99 and one element is left. If head is len, both later loops are skipped.
    const ptrdiff_t tailBegin = len - (len - head) % roundLength;
    double sum = 0;
    ptrdiff_t i = 0;
    for (; i < head; ++i) sum += loadOne(src + i);
    // The head's sum goes on in lane 0; the other lanes start from zero.
    F64x4 low{sum};
    F64x4 high{};
#pragma unroll 4
    for (; i < tailBegin; i += 8) {
        low += convert<double>(load<F32x4>(src + i));
        high += convert<double>(load<F32x4>(src + i + 4));
    }
    sum = foldHalves(low + high);
    for (; i < len; ++i) sum += loadOne(src + i);
    return sum;
}

}  // namespace

vogResult vogsMean_32f(const float* pSrc, int len, float* pMean, vogHint hint) {
    if (const vogResult error = checkVectors(len, pSrc, pMean)) return error;
    // The sum is rounded to float before the division, whichever path produced it: 16777217
    // becomes 16777216.
    const auto sum =
        static_cast<float>(hint == vogHintSpeed ? ownvogsSumFast_32f64f(pSrc, len) : ownvogsSum_32f64f(pSrc, len));
    storeOne(pMean, static_cast<float>(double{sum} / len));
    return vogOk;
}

vogResult vogsMean_64f(const double* pSrc, int len, double* pMean) {
    if (const vogResult error = checkVectors(len, pSrc, pMean)) return error;
    storeOne(pMean, ownvogsSum_64f(pSrc, len) / len);
    return vogOk;
}

vogResult vogsStdDev_32f(const float* pSrc, int len, float* pStdDev, vogHint hint) {
    if (anyNull(pSrc, pStdDev)) return vogErrNullPointer;
    // The divisor n - 1 needs at least two elements.
    if (len < 2) return vogErrBadSize;
    // The boundary decides how many elements go to lane 0 first, and with that the order of
    // additions and the last bits.
    const Moments<F64x4> lanes = hint == vogHintSpeed ? sumInFloatBlocks(pSrc, len, withSquares)
                                                      : sumInDoubles(pSrc, len, sizeof(F32x4), withSquares);
    const double n = len;
    const double sum = addNeighboursFirst(lanes.sum);
    // For 1, 2, 3, 4 this is 4 * 30 - 10 * 10 = 20; divided by 3 * 4 it gives 1.667, whose root is
    // 1.291.
    const double numerator = n * addNeighboursFirst(lanes.squares) - sum * sum;
    // Rounding can leave a numerator just below zero for nearly equal elements, and the test keeps
    // it from the root. A NaN fails the test too and yields 0.
    storeOne(pStdDev, numerator > 0 ? static_cast<float>(std::sqrt(numerator / ((n - 1) * n))) : 0.0F);
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
