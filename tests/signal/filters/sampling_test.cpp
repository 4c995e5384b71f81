/*
 * Checks decimation, and the spreading of samples among zeros, against results worked out from
 * plain index arithmetic. Decimation gets one stream in uneven blocks, and the phase that one call
 * leaves goes into the next, so a slip in one block also shows in those after it. Faulty arguments
 * are then combined so that the status tells which check comes first.
 */
#include <climits>

#include "tests/signal/filters/reference.h"

namespace teskvog::test {
namespace {

template <class T>
using Sampler = vogResult (*)(const T*, int, T*, int*, int, int*);

template <class T>
void expectDecimation(Sampler<T> sampleDown) {
    const std::vector<int> blocks{3, 1, 10, 47, 48, 33, 64, 65, 500, 257};
    const auto stream = awkwardValues<T>(totalOf(blocks));
    for (const int factor : {1, 2, 3, 5, 16, INT_MAX}) {
        for (const Placement placement : placements) {
            int at = 0;
            // The phase counts the samples to skip before the next one kept. With factor 5 it
            // starts at 4; the block of 3 leaves 1, the block of 1 leaves 0, and the block of 10
            // then opens with a kept sample, index 4.
            int phase = factor - 1;
            for (const int len : blocks) {
                std::vector<T> want;
                for (int i = at; i < at + len; ++i) {
                    if (i % factor == factor - 1) want.push_back(stream[i]);
                }
                const Guarded<T> dst(want.size(), placement);
                // A block may keep nothing, as happens throughout with INT_MAX, and the count must
                // then become 0 rather than stay unwritten.
                int written = -1;
                ASSERT_EQ(sampleDown(Guarded(slice(stream, at, len)).data(), len, dst.data(), &written, factor, &phase),
                          vogOk);
                at += len;
                ASSERT_TRUE(sameBits(dst.values(), want)) << "factor " << factor << ", block of " << len;
                ASSERT_EQ(written, std::ssize(want));
                ASSERT_EQ(phase, factor - 1 - at % factor);
            }
        }
    }
}

TEST(Sampling, DownCarriesItsPhaseFromBlockToBlock) {
    expectDecimation(Tesk_vogsSampleDown_16s);
    expectDecimation(Tesk_vogsSampleDown_32f);
}

TEST(Sampling, UpPlacesSamplesAmongZeros) {
    for (const int len : {1, 3, 22, 5000}) {
        const auto src = awkwardValues<float>(len);
        for (int factor = 1; factor <= 4; ++factor) {
            for (int wantedPhase = 0; wantedPhase < factor; ++wantedPhase) {
                const Guarded<float> dst(len * factor, placements[(factor + wantedPhase) % 4]);
                int written = 0;
                int phase = wantedPhase;
                ASSERT_EQ(Tesk_vogsSampleUp_32f(Guarded(src).data(), len, dst.data(), &written, factor, &phase), vogOk);
                EXPECT_TRUE(sameBits(dst.values(), spreadOut(src, factor, wantedPhase)));
                EXPECT_EQ(written, len * factor);
                // Each sample fills a whole group of factor outputs, so the next block starts at
                // the same phase.
                EXPECT_EQ(phase, wantedPhase);
            }
        }
    }
}

template <class T>
void expectRefusal(Sampler<T> sample, int len, int factor, int givenPhase, vogResult want) {
    const Guarded<T> data(1);
    int written = -1;
    int phase = givenPhase;
    EXPECT_EQ(sample(nullptr, len, data.data(), &written, factor, &phase), vogErrNullPointer);
    EXPECT_EQ(sample(data.data(), len, nullptr, &written, factor, &phase), vogErrNullPointer);
    EXPECT_EQ(sample(data.data(), len, data.data(), nullptr, factor, &phase), vogErrNullPointer);
    EXPECT_EQ(sample(data.data(), len, data.data(), &written, factor, nullptr), vogErrNullPointer);
    EXPECT_EQ(sample(data.data(), len, data.data(), &written, factor, &phase), want);
    EXPECT_TRUE(data.untouched() && written == -1 && phase == givenPhase);
}

TEST(Sampling, BadArgumentsWriteNothing) {
    const auto expectChecks = [](auto sample) {
        expectRefusal(sample, 0, 0, 0, vogErrBadSize);
        // Phase 0 is not below factor 0 either, so this also shows that the factor is judged
        // before the phase.
        expectRefusal(sample, 1, 0, 0, vogErrResampleFactor);
        expectRefusal(sample, 1 << 30, 2, 2, vogErrResamplePhase);
        expectRefusal(sample, 1, 2, -1, vogErrResamplePhase);
    };
    expectChecks(Tesk_vogsSampleDown_16s);
    expectChecks(Tesk_vogsSampleDown_32f);
    expectChecks(Tesk_vogsSampleUp_32f);
    // This asks for 2^31 outputs, one more than an int can count.
    expectRefusal(Tesk_vogsSampleUp_32f, 1 << 30, 2, 0, vogErrBadSize);
    // The product is 2^32 + 65536, which would wrap to a plausible 65536 in 32 bits.
    expectRefusal(Tesk_vogsSampleUp_32f, 65536, 65537, 0, vogErrBadSize);
}

}  // namespace
}  // namespace teskvog::test
