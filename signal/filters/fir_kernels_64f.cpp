// The direct FIR kernels with double-precision taps. Their orders of summation are part of the library's results.
#include "core/addresses.h"
#include "signal/filters/fir_kernels.h"
#include "signal/filters/tiles.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr int lanes = lanesOf<F64x4>;
constexpr int longGroup = 8;  // outputs
constexpr ptrdiff_t pairsPerBlock = 32;

using BroadcastTaps = TapWalk<double, lanes>;

template <int copies, class Sample>
void fillSequentially(TapWalk<double, copies> taps, const Sample* src, double* dst, ptrdiff_t begin, ptrdiff_t end,
                      int tapCount) {
    fillTiles(dst, begin, end,
              [=](auto width, ptrdiff_t k) { return taps.addProducts(Vec<double, width>{}, src + k, 0, tapCount); });
}

// Adds up passes of four taps, each summed as a tree; the last pass takes what is left.
template <int width, class Sample>
Vec<double, width> sumsInPasses(BroadcastTaps taps, const Sample* window, ptrdiff_t tapCount) {
    const auto product = [=](ptrdiff_t i) { return taps.product<width>(window, i); };
    const auto fullPass = [=](ptrdiff_t i) {
        return (product(i) + product(i + 1)) + (product(i + 2) + product(i + 3));
    };
    const auto lastPass = [=](ptrdiff_t i) { return taps.addProducts(product(i), window, i + 1, tapCount); };

    if (tapCount < 4) return lastPass(0);
    Vec<double, width> sums = fullPass(0);
    ptrdiff_t i = 4;
    for (; i + 4 <= tapCount; i += 4) sums += fullPass(i);
    return i < tapCount ? sums + lastPass(i) : sums;
}

template <class Sample>
void shortKernel(const double* broadcastTaps, const Sample* src, double* dst, int count, int tapCount) {
    const BroadcastTaps taps = walkBackward<lanes>(broadcastTaps, tapCount);
    const bool aligned = isAligned(dst, sizeof *dst) && (sizeof *src < sizeof *dst || isAligned(src, sizeof *src));
    const ptrdiff_t head = aligned ? std::min<ptrdiff_t>(count, bytesToBoundary(dst, 32) / sizeof *dst) : count;
    fillSequentially(taps, src, dst, 0, head, tapCount);
    fillTiles(dst, head, count, [=](auto width, ptrdiff_t k) { return sumsInPasses<width>(taps, src + k, tapCount); });
}

constexpr auto& ownvogsFIRDirectShort_64f = shortKernel<double>;

// Takes the taps in pairs. An output has two neighbouring lanes, one for each member of a pair, in `even` or in `odd`
// as its position is. The odd outputs use the delayed copy of the taps, and so the same vectors of samples.
template <int width>
Vec<double, width> sumsInPairs(const double* doubledTaps, const double* window, ptrdiff_t tapCount) {
    using V = Vec<double, width>;
    const double* delayedTaps = doubledTaps + delayedCopyOffset(tapCount);
    const ptrdiff_t lastPair = tapCount / 2;

    V sums{};
    for (ptrdiff_t first = 0; first <= lastPair; first += pairsPerBlock) {
        V even{};
        V odd{};
        const auto addPair = [&](ptrdiff_t pair, V forEven, V forOdd) {
            even += repeated<width>(load<F64x2>(doubledTaps + 2 * pair)) * forEven;
            odd += repeated<width>(load<F64x2>(delayedTaps + 2 * pair)) * forOdd;
        };
        const auto samplesAt = [=](ptrdiff_t pair) { return load<V>(window + 2 * pair); };

        // Samples that meet padding in the outermost pairs are cleared: zero times an infinity would be a NaN.
        const ptrdiff_t end = first + pairsPerBlock;
        ptrdiff_t pair = first;
        if (first == 0) addPair(pair++, samplesAt(0), oddLanesOnly(samplesAt(0)));
        for (; pair < std::min(end, lastPair); ++pair) addPair(pair, samplesAt(pair), samplesAt(pair));
        if (lastPair < end) {
            const auto newest = load<V>(window + tapCount - 1);
            if (tapCount % 2) {
                addPair(lastPair, evenLanesOnly(newest), newest);
            } else {
                addPair(lastPair, V{}, evenLanesOnly(swapPairs(newest)));
            }
        }
        sums += interleavedPairSums(even, odd);
    }
    return sums;
}

void ownvogsFIRDirectLong_64f(const double* doubledTaps, const double* src, double* dst, int count, int tapCount) {
    const TapWalk<double, 1> reversedTaps{doubledTaps, 1};
    const int pastBoundary = static_cast<int>(reinterpret_cast<uintptr_t>(dst) % 32 / sizeof *dst);
    const ptrdiff_t head = isAligned(dst, 4) ? std::min(count, (longGroup - pastBoundary) % longGroup) : count;
    fillSequentially(reversedTaps, src, dst, 0, head, tapCount);
    const ptrdiff_t tail = count - (count - head) % longGroup;
    fillWholeTiles<longGroup, 2 * longGroup>(
        dst, head, tail, [=](auto width, ptrdiff_t k) { return sumsInPairs<width>(doubledTaps, src + k, tapCount); });
    fillSequentially(reversedTaps, src, dst, tail, count, tapCount);
}

}  // namespace

void ownvogsFIRDirect_64f(const double* taps, const double* src, double* dst, int count, int tapCount,
                          bool longKernel) {
    (longKernel ? ownvogsFIRDirectLong_64f : ownvogsFIRDirectShort_64f)(taps, src, dst, count, tapCount);
}

void ownvogsFIRDirect_64f32f(const double* broadcastTaps, const float* src, double* dst, int count, int tapCount) {
    shortKernel(broadcastTaps, src, dst, count, tapCount);
}

void ownvogsFIRDirect_64f16s(const double* broadcastTaps, const int16_t* src, double* dst, int count, int tapCount) {
    shortKernel(broadcastTaps, src, dst, count, tapCount);
}

}  // namespace teskvog::TESKVOG_BUILD
