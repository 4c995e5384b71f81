// The orders of summation of the 64f kernels, against scalar models.
#include "signal/filters/fir_kernels.h"

#include "signal/filters/fir_state.h"
#include "tests/signal/filters/reference.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

using namespace test;
using Products = std::vector<double>;  // of one output, from its oldest sample

double sequential(const Products& p) { return std::accumulate(p.begin(), p.end(), 0.0); }

// Missing products count as zeros at the newest end, so 5 products make two passes of four. Each
// pass is summed in pairs before it joins the total.
double inPasses(Products p) {
    p.resize((p.size() + 3) / 4 * 4);
    double sum = 0;
    for (size_t i = 0; i < p.size(); i += 4) sum += (p[i] + p[i + 1]) + (p[i + 2] + p[i + 3]);
    return sum;
}

// Even and odd places are summed apart and joined after every 64. An odd output has a zero put
// before its oldest product, so its 64 products fill 65 places and spill into a second block.
double inPairs(Products p, bool oddPosition) {
    if (oddPosition) p.insert(p.begin(), 0);
    double sum = 0;
    for (size_t block = 0; block < p.size(); block += 64) {
        double members[2] = {};
        for (size_t i = block; i < std::min(block + 64, p.size()); ++i) members[i % 2] += p[i];
        sum += members[0] + members[1];
    }
    return sum;
}

// kernel(state, src, dst, count) must give model(products, k, count) with dst `gap` bytes past a boundary.
template <class Sample, class Kernel, class Model>
void expectOrder(int tapCount, size_t gap, Kernel kernel, Model model) {
    const auto taps = randomValues<double>(tapCount, tapCount);
    vogsFIRFilter_64f* state = nullptr;
    ASSERT_EQ(vogsFIRInitAlloc_64f(&state, taps.data(), tapCount, nullptr), vogOk);
    for (const int count : {2, 7, 24, 61}) {
        const auto run = randomValues<Sample>(count + tapCount - 1);
        std::vector<double> want;
        for (int k = 0; k < count; ++k) {
            Products products;
            // The oldest sample meets the last tap, so the products already stand in the order in
            // which the models add them.
            for (int i = 0; i < tapCount; ++i) products.push_back(taps[tapCount - 1 - i] * run[k + i]);
            want.push_back(model(products, k, count));
        }
        const Guarded<double> dst(count, {Placement::start, gap});
        kernel(*state, Guarded(run).data(), dst.data(), count);
        // Orders of summation differ only in the last bits, so nothing short of equal bits can
        // tell them apart.
        EXPECT_TRUE(sameBits(dst.values(), want)) << tapCount << " taps, gap " << gap;
    }
    vogsFIRFree_64f(state);
}

// The number of outputs computed singly before dst reaches a boundary. From a gap of 8 bytes, 3
// doubles lead to 32 and 7 lead to 64. An entry of 100 exceeds every count tried, so all outputs
// then belong to the head.
struct Head {
    size_t gap;
    int outputs;
};

template <class Sample, class Kernel>
void expectPasses(Kernel kernel) {
    for (const int tapCount : {1, 2, 3, 4, 5, 10, 15, 70}) {
        for (const Head head : {Head{0, 0}, {8, 3}, {16, 2}, {24, 1}, {4, 100}}) {
            expectOrder<Sample>(
                tapCount, head.gap,
                [=](auto& state, auto src, auto dst, int n) { kernel(state.broadcastTaps, src, dst, n, tapCount); },
                [=](const Products& p, int k, int) { return k < head.outputs ? sequential(p) : inPasses(p); });
        }
    }
}

TEST(FirKernels, ShortOnesAddPassesOfFourAfterTheHead) {
    expectPasses<double>([](auto... arguments) { ownvogsFIRDirect_64f(arguments..., false); });
    expectPasses<float>(ownvogsFIRDirect_64f32f);
    expectPasses<int16_t>(ownvogsFIRDirect_64f16s);
}

TEST(FirKernels, LongOneAddsPairsInBlocksOf64) {
    for (const int tapCount : {16, 17, 63, 64, 65, 128, 131}) {
        for (const Head head : {Head{0, 0}, {4, 0}, {8, 7}, {16, 6}, {24, 5}, {2, 100}}) {
            expectOrder<double>(
                tapCount, head.gap,
                [=](auto& state, auto src, auto dst, int n) {
                    ownvogsFIRDirect_64f(state.reversedTaps, src, dst, n, tapCount, true);
                },
                [=](const Products& p, int k, int count) {
                    // After the head, outputs are taken in groups of 8 and any rest is summed
                    // plainly. With 61 outputs and a head of 7, 48 are grouped and the last 6 are
                    // not.
                    const int position = k - head.outputs;
                    const bool grouped = position >= 0 && position < (count - head.outputs) / 8 * 8;
                    return grouped ? inPairs(p, position % 2) : sequential(p);
                });
        }
    }
}

}  // namespace
}  // namespace teskvog::TESKVOG_BUILD
