// The first stage of the mixed-radix complex DFT: four butterflies in a vector, gathered from the input.
#include "signal/dft/butterfly.h"
#include "signal/dft/stages.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Two consecutive outputs of each of the four butterflies.
[[gnu::always_inline]] inline void storeTwo(vogComplex32f* dst, const ptrdiff_t (&to)[4], const FourComplex* x) {
    // The zips interleave within the halves of a vector, so the low half belongs to butterfly 0
    // and the high half to butterfly 2. Hence the destinations pair 0 with 2 and 1 with 3.
    storeHalves(partsOf(dst + to[0]), partsOf(dst + to[2]), zip<0, 2>(x[0], x[1]));
    storeHalves(partsOf(dst + to[1]), partsOf(dst + to[3]), zip<1, 2>(x[0], x[1]));
}

// Four of each, as a quad unit.
[[gnu::always_inline]] inline void storeQuad(vogComplex32f* dst, const ptrdiff_t (&to)[4], const FourComplex* x) {
    const auto parts = transposed(x[0], x[1], x[2], x[3]);
#pragma unroll
    for (ptrdiff_t i = 0; i < 4; ++i) {
        // Odd i carries the imaginary parts, which lie four floats after the real ones. For i = 3
        // the halves are the imaginary parts of butterflies 1 and 3. The offsets count complex
        // values, so they are doubled for a float pointer.
        float* part = partsOf(dst) + i % 2 * 4;
        storeHalves(part + 2 * to[i / 2], part + 2 * to[i / 2 + 2], parts[i]);
    }
}

// Lane i of x[t] is value t of butterfly i. Its inputs lie stride * count apart and its outputs
// side by side: with radix 3, stride 2 and count 5 a butterfly reads at 0, 10 and 20 from its
// start and writes three neighbours. Outputs do not land where their inputs came from, so src and
// dst must be different arrays.
template <int radix, Direction direction>
void firstStage(const vogComplex32f* src, int stride, vogComplex32f* dst, int count, int blocks,
                const int32_t* offsets) {
    const ptrdiff_t step = ptrdiff_t{stride} * count;
    forEachFourButterflies<radix>(stride, count, blocks, offsets, [=](const auto& from, const auto& to) {
        FourComplex x[radix];
#pragma unroll
        for (int t = 0; t < radix; ++t) x[t] = gather(src + t * step, from);
        butterfly<direction>(x);
        // The next stage has this radix as its count, and a count divisible by four means
        // quad-split data to the later stages. The layout chosen here must therefore follow the
        // same test.
        if constexpr (radix % 4 == 0) {
#pragma unroll
            for (int t = 0; t < radix; t += 4) storeQuad(dst + t, to, x + t);
        } else {
#pragma unroll
            // Radix 7 stores the pairs 0-1, 2-3 and 4-5, then value 6 alone, because a further
            // pair would run into the next butterfly's outputs.
            for (int t = 0; t + 1 < radix; t += 2) storeTwo(dst + t, to, x + t);
            if (radix % 2) scatter(dst + radix - 1, to, x[radix - 1]);
        }
    });
}

constexpr auto& ownvogsDFTFwdFirst_Rad2_32fc = firstStage<2, Direction::forward>;
// A radix-2 butterfly is one sum and one difference, the same in both directions, so the forward
// instance serves here too.
constexpr auto& ownvogsDFTInvFirst_Rad2_32fc = firstStage<2, Direction::forward>;
constexpr auto& ownvogsDFTFwdFirst_Rad3_32fc = firstStage<3, Direction::forward>;
constexpr auto& ownvogsDFTInvFirst_Rad3_32fc = firstStage<3, Direction::inverse>;
constexpr auto& ownvogsDFTFwdFirst_Rad4_32fc = firstStage<4, Direction::forward>;
constexpr auto& ownvogsDFTInvFirst_Rad4_32fc = firstStage<4, Direction::inverse>;
constexpr auto& ownvogsDFTFwdFirst_Rad5_32fc = firstStage<5, Direction::forward>;
constexpr auto& ownvogsDFTInvFirst_Rad5_32fc = firstStage<5, Direction::inverse>;
constexpr auto& ownvogsDFTFwdFirst_Rad6_32fc = firstStage<6, Direction::forward>;
constexpr auto& ownvogsDFTInvFirst_Rad6_32fc = firstStage<6, Direction::inverse>;
constexpr auto& ownvogsDFTFwdFirst_Rad7_32fc = firstStage<7, Direction::forward>;
constexpr auto& ownvogsDFTInvFirst_Rad7_32fc = firstStage<7, Direction::inverse>;
constexpr auto& ownvogsDFTFwdFirst_Rad8_32fc = firstStage<8, Direction::forward>;
constexpr auto& ownvogsDFTInvFirst_Rad8_32fc = firstStage<8, Direction::inverse>;
constexpr auto& ownvogsDFTFwdFirst_Rad11_32fc = firstStage<11, Direction::forward>;
constexpr auto& ownvogsDFTInvFirst_Rad11_32fc = firstStage<11, Direction::inverse>;
constexpr auto& ownvogsDFTFwdFirst_Rad13_32fc = firstStage<13, Direction::forward>;
constexpr auto& ownvogsDFTInvFirst_Rad13_32fc = firstStage<13, Direction::inverse>;
constexpr auto& ownvogsDFTFwdFirst_Rad16_32fc = firstStage<16, Direction::forward>;
constexpr auto& ownvogsDFTInvFirst_Rad16_32fc = firstStage<16, Direction::inverse>;

}  // namespace

FirstStage* firstStageOf(int radix, Direction direction) {
    const bool forward = direction == Direction::forward;
    switch (radix) {
        case 2: return forward ? ownvogsDFTFwdFirst_Rad2_32fc : ownvogsDFTInvFirst_Rad2_32fc;
        case 3: return forward ? ownvogsDFTFwdFirst_Rad3_32fc : ownvogsDFTInvFirst_Rad3_32fc;
        case 4: return forward ? ownvogsDFTFwdFirst_Rad4_32fc : ownvogsDFTInvFirst_Rad4_32fc;
        case 5: return forward ? ownvogsDFTFwdFirst_Rad5_32fc : ownvogsDFTInvFirst_Rad5_32fc;
        case 6: return forward ? ownvogsDFTFwdFirst_Rad6_32fc : ownvogsDFTInvFirst_Rad6_32fc;
        case 7: return forward ? ownvogsDFTFwdFirst_Rad7_32fc : ownvogsDFTInvFirst_Rad7_32fc;
        case 8: return forward ? ownvogsDFTFwdFirst_Rad8_32fc : ownvogsDFTInvFirst_Rad8_32fc;
        case 11: return forward ? ownvogsDFTFwdFirst_Rad11_32fc : ownvogsDFTInvFirst_Rad11_32fc;
        case 13: return forward ? ownvogsDFTFwdFirst_Rad13_32fc : ownvogsDFTInvFirst_Rad13_32fc;
        case 16: return forward ? ownvogsDFTFwdFirst_Rad16_32fc : ownvogsDFTInvFirst_Rad16_32fc;
        // The driver calls the result without testing it, so a radix that isGenericRadix turns
        // down needs a case above.
        default: return nullptr;
    }
}

}  // namespace teskvog::TESKVOG_BUILD
