/*
 * Checks a convolution that starts `bias` outputs into the full one, and a cyclic one of length 8.
 * Window results go against convolutionOf, over guarded buffers that hold just the samples needed,
 * in each placement. The order tests use a signal of ones, so that the rounding of one chosen
 * output shows in which order its terms were added. The last tests cover refused arguments, and
 * compare the cyclic sums bit by bit with a written-out order.
 */
#include <numeric>

#include "tests/signal/dft/sums_witness.h"

namespace teskvog::test {
namespace {

// Output n is the sum of taps[i] * signal[bias + n - i] over the samples that exist, so an output
// with no such sample is 0.
struct Shape {
    int taps, signalLen, dstLen, bias;
};

// Only the samples that an output needs are readable.
void expectWindow(Shape shape) {
    const auto [tapCount, signalLen, dstLen, bias] = shape;
    SCOPED_TRACE(testing::Message() << tapCount << " taps, " << signalLen << ", " << dstLen << ", bias " << bias);
    const auto taps = smallIntegers(tapCount, 1);
    const auto signal = smallIntegers(signalLen, 2);
    const auto want = convolutionOf(taps, signal, bias, dstLen);
    // With 9 taps, 40 samples, 20 outputs and bias 20 the window is samples 12 to 39. The sums are
    // in 64 bits, since a bias near INT_MIN or INT_MAX would overflow an int.
    const int64_t first = std::clamp<int64_t>(int64_t{bias} - tapCount + 1, 0, signalLen);
    const int64_t end = std::clamp<int64_t>(int64_t{bias} + dstLen, first, signalLen);
    for (const Placement placement : placements) {
        const Guarded src1(taps, placement);
        const Guarded needed(std::vector(signal.begin() + first, signal.begin() + end), placement);
        // src2 must point at sample `bias`, not at sample 0, wherever the readable part begins. An
        // empty window has nothing to point into.
        const float* src2 = needed.data() + (first < end ? bias - first : 0);
        expectSums(want, Way::direct, placement, [&](float* dst) {
            return Tesk_vogsConvBiased_32f(src1.data(), shape.taps, src2, shape.signalLen, dst, shape.dstLen,
                                           shape.bias);
        });
    }
}

TEST(BiasedConvolution, FixedShapes) {
    const Shape shapes[] = {{4, 45, 41, 4}, {11, 50, 40, 10}, {16, 56, 40, 16}, {31, 70, 40, 30}, {31, 110, 80, 30}};
    for (const Shape shape : shapes) expectWindow(shape);
}

TEST(BiasedConvolution, Causal) {
    for (int n = 1; n <= 64; ++n) expectWindow({n, n, n, 0});
    for (const int n : {156, 160, 164}) expectWindow({n, n, n, 0});
}

TEST(BiasedConvolution, FullOverlap) {
    // Each output uses all the taps: 5 taps and 3 outputs need 7 samples and bias 4.
    for (const int taps : {1, 2, 5, 7, 8, 11, 16, 17, 35, 520, 521, 1199, 1200}) {
        for (const int dstLen : {1, 2, 3, 4, 12, 16, 29, 30, 31})
            expectWindow({taps, taps + dstLen - 1, dstLen, taps - 1});
    }
}

TEST(BiasedConvolution, AnyBias) {
    // With 9 taps and 40 samples, bias 8 is the first to give output 0 all its terms, 47 leaves it
    // only the last sample, and at 48 no output has a term.
    for (const int bias : {INT_MIN, -30, -3, 0, 7, 8, 20, 21, 47, 48, INT_MAX - 5, INT_MAX})
        expectWindow({9, 40, 20, bias});
}

// On a signal of ones the terms are the taps themselves, which `order` adds as the output should.
template <class Order>
void expectOrder(Shape shape, int output, Order order) {
    const std::vector<float> ones(shape.signalLen, 1);
    std::vector<float> dst(shape.dstLen);
    // Two orders can round alike for one set of taps, so several sets are tried.
    for (uint64_t seed = 0; seed < 20; ++seed) {
        const auto taps = randomValues<float>(shape.taps, seed);
        const Guarded aligned(taps, atStart);
        Tesk_vogsConvBiased_32f(aligned.data(), shape.taps, &ones[shape.bias], shape.signalLen, dst.data(),
                                shape.dstLen, shape.bias);
        EXPECT_EQ(dst[output], order(taps.data())) << shape.taps << " taps";
    }
}

TEST(BiasedConvolution, OrdersOfAddition) {
    using Terms = const float*;
    const auto four = [](Terms t, int step = 1) { return (t[0] + t[step]) + (t[2 * step] + t[3 * step]); };
    const auto folded = [](auto lane) { return (lane(0) + lane(2)) + (lane(1) + lane(3)); };
    expectOrder({4, 45, 41, 4}, 40, four);
    expectOrder({16, 56, 40, 16}, 0, [=](Terms t) { return folded([=](int l) { return four(t + l, 4); }); });
    expectOrder({12, 12, 12, 0}, 11, [=](Terms t) { return (four(t + 8) + four(t + 4)) + four(t); });
    expectOrder({17, 17, 17, 0}, 16, [=](Terms t) {
        return folded([=](int l) { return (t[l] + t[l + 8]) + (t[l + 4] + t[l + 12]); }) + t[16];
    });
    expectOrder({10, 20, 8, 9}, 0, [](Terms t) {
        return ((t[9] + t[5]) + (t[8] + t[4])) + ((t[7] + t[3]) + (t[6] + t[2])) + t[1] + t[0];
    });
    expectOrder({31, 70, 40, 30}, 0, [=](Terms t) {
        const auto lane = [=](int l) { return (t[l] + t[l + 8] + t[l + 16]) + (t[l + 4] + t[l + 12] + t[l + 20]); };
        // The last 7 taps are added one by one to the folded sum of the first 24. That sum is a
        // float, so accumulate rounds to float at each step.
        return std::accumulate(t + 24, t + 31, folded(lane));
    });
}

TEST(BiasedConvolution, RefusesBadArguments) {
    const Guarded<float> operand(1);
    float* const p = operand.data();
    // Pointers are checked before lengths: a null with length 0 gives the null error.
    EXPECT_EQ(Tesk_vogsConvBiased_32f(nullptr, 0, p, 1, p, 1, 0), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsConvBiased_32f(p, 40, nullptr, 40, p, 40, 0), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsConvBiased_32f(p, 1, p, 1, nullptr, 1, 0), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsConvBiased_32f(p, 0, p, 1, p, 1, 0), vogErrBadSize);
    EXPECT_EQ(Tesk_vogsConvBiased_32f(p, 1, p, 0, p, 1, 0), vogErrBadSize);
    EXPECT_EQ(Tesk_vogsConvBiased_32f(p, 1, p, 1, p, 0, 0), vogErrBadSize);
    EXPECT_TRUE(operand.untouched());
}

TEST(CyclicConvolution, SumsInItsFixedOrder) {
    for (const Placement placement : placements) {
        const auto a = randomValues<float>(8, placement.gap);
        const auto b = randomValues<float>(8, 2);
        std::vector<float> want;
        for (int k = 0; k < 8; ++k) {
            const auto t = [&](int i) { return a[i] * b[(k - i) & 7]; };
            // The upper four outputs follow the same pattern with the halves swapped: each t(i)
            // becomes t(i ^ 4).
            want.push_back(k < 4 ? (((t(0) + t(1)) + (t(5) + t(4))) + (t(3) + t(2))) + (t(7) + t(6))
                                 : (((t(4) + t(5)) + (t(1) + t(0))) + (t(7) + t(6))) + (t(3) + t(2)));
        }
        const Guarded src1(a, placement), src2(b, placement);
        const Guarded<float> dst(8, placement);
        EXPECT_EQ(Tesk_vogsConvCyclic8x8_32f(nullptr, src2.data(), dst.data()), vogErrNullPointer);
        EXPECT_EQ(Tesk_vogsConvCyclic8x8_32f(src1.data(), nullptr, dst.data()), vogErrNullPointer);
        EXPECT_EQ(Tesk_vogsConvCyclic8x8_32f(src1.data(), src2.data(), nullptr), vogErrNullPointer);
        EXPECT_EQ(Tesk_vogsConvCyclic8x8_32f(src1.data(), src2.data(), dst.data()), vogOk);
        EXPECT_TRUE(sameBits(dst.values(), want));
    }
}

}  // namespace
}  // namespace teskvog::test
