// Saturating arithmetic on 16-bit integers, with and without a scale factor.
#include "signal/vector/integer_arithmetic.h"

#include "signal/vector/elementwise.h"
#include "signal/vector/memory.h"
#include "signal/vector/scale_factor.h"
#include "signal/vector/scaled_constant_sum.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// The operations below work on 128-bit vectors, whose packs keep the lanes in order, so mapLanes
// is told to hand over eight lanes at a time.
constexpr int lanes16 = 8;

// A signed sum or an unsigned difference has one bit less of magnitude than an unsigned sum.
constexpr int factorThatZeroes16s = factorThatZeroes16u - 1;

// Eight 16-bit lanes with room to spare.
struct Widened {
    // Lanes 0 to 3 are in low and 4 to 7 in high, the order in which packSigned puts them back
    // together.
    I32x4 low, high;
};

// Interleaving with zeros widens each lane without a sign, so even 65535 + 65535 = 131070 is
// exact.
Widened exactSum(U16x8 a, U16x8 b) {
    const U16x8 zeros{};
    return {I32x4(interleaveLow(a, zeros)) + I32x4(interleaveLow(b, zeros)),
            I32x4(interleaveHigh(a, zeros)) + I32x4(interleaveHigh(b, zeros))};
}

// Pairing each a with its b and multiplying both by one makes a single instruction widen with sign
// and add: -32768 + -32768 gives -65536.
Widened exactSum(I16x8 a, I16x8 b) {
    const auto ones = splat<I16x8>(1);
    return {multiplyAddPairs(interleaveLow(a, b), ones), multiplyAddPairs(interleaveHigh(a, b), ones)};
}

// (a + b) * 2^-scaleFactor for a positive factor, which always fits the type. With a constant term
// scaledDownConstantSum is faster, as it prepares from the constant what here takes wider lanes.
template <class V>
V scaledDownSum(V a, V b, int scaleFactor) {
    // SSE2 packs with signed saturation only, so unsigned results pass through the signed range.
    constexpr int bias = std::is_signed_v<LaneOf<V>> ? 0 : 0x8000;
    // The sum has to be exact before the shift. Saturating first would turn 65535 + 65535 at
    // factor 1 into about half of 65535 instead of 65535.
    const Widened sum = exactSum(a, b);
    const I32x4 low = shiftRightToEven(sum.low, scaleFactor);
    const I32x4 high = shiftRightToEven(sum.high, scaleFactor);
    // For unsigned lanes, 65535 less the bias is 32767, which packs unharmed, and flipping the top
    // bit restores 65535. For signed lanes the bias is 0 and both steps change nothing.
    return V(packSigned(low - bias, high - bias)) ^ splat<V>(bias);
}

void ownvogsAdd_16u_ISfs(const uint16_t* src, uint16_t* srcDst, int len, int scaleFactor) {
    const auto apply = [&](auto operation) { mapLanes<lanes16>(srcDst, len, operation, srcDst, src); };
    if (scaleFactor > 0) return apply([=](U16x8 d, U16x8 s) { return scaledDownSum(d, s, scaleFactor); });
    if (scaleFactor == 0) return apply([](U16x8 d, U16x8 s) { return addSaturated(d, s); });
    // Saturating before scaling up loses nothing, because a sum that reached 65535 exceeds the
    // range again once doubled.
    apply([=](U16x8 d, U16x8 s) { return scaleUpSaturated(addSaturated(d, s), scaleFactor); });
}

// The difference stops at 0 before any scaling, so an element below val gives 0 at every factor.
void ownvogsSubC_16u_ISfs(uint16_t val, uint16_t* srcDst, int len, int scaleFactor) {
    const auto apply = [&](auto scale) {
        mapLanes<lanes16>(srcDst, len, [=](U16x8 d) { return scale(subtractSaturated(d, splat<U16x8>(val))); }, srcDst);
    };
    // With 0 as the constant this is only the rounding shift: 10 - 4 = 6 at factor 2 is 1.5 and
    // becomes 2.
    if (scaleFactor > 0) return apply(scaledDownConstantSum<U16x8>(0, scaleFactor));
    if (scaleFactor == 0) return apply([](U16x8 difference) { return difference; });
    apply([=](U16x8 difference) { return scaleUpSaturated(difference, scaleFactor); });
}

I16x8 multiplySaturated(I16x8 a, I16x8 b) {
    // The low 16 bits of a product are the same for signed and unsigned lanes. Interleaved with
    // the high halves they form the full 32-bit product, which the pack saturates: 300 * 200 =
    // 60000 becomes 32767.
    const auto low = I16x8(U16x8(a) * U16x8(b));
    const I16x8 high = multiplyHigh(a, b);
    return packSigned(I32x4(interleaveLow(low, high)), I32x4(interleaveHigh(low, high)));
}

void ownvogsAdd_16s_Sat(const int16_t* src1, const int16_t* src2, int16_t* dst, int len) {
    mapLanes<lanes16>(dst, len, [](I16x8 a, I16x8 b) { return addSaturated(a, b); }, src1, src2);
}

void ownvogsAdd_16s_SfsPos(const int16_t* src1, const int16_t* src2, int16_t* dst, int len, int scaleFactor) {
    mapLanes<lanes16>(dst, len, [=](I16x8 a, I16x8 b) { return scaledDownSum(a, b, scaleFactor); }, src1, src2);
}

void ownvogsAdd_16s_Sfs1(const int16_t* src1, const int16_t* src2, int16_t* dst, int len) {
    const auto mean = [](I16x8 a, I16x8 b) {
        // Shared bits plus half the differing ones give the mean rounded down, without leaving 16
        // bits. The next line adds 1 only if the sum is odd and this result is odd, so halves go
        // to the even neighbour: 3 and 4 give 3, then 4, while 2 and 3 stay at 2. It can't
        // overflow, since 32767 arises only from two equal inputs.
        const I16x8 roundedDown = (a & b) + ((a ^ b) >> 1);
        return roundedDown + ((a ^ b) & roundedDown & 1);
    };
    mapLanes<lanes16>(dst, len, mean, src1, src2);
}

// The shift must not exceed 15. The lowest sum, -65536, then becomes exactly -2^31, the last value
// that 32 bits hold.
void ownvogsAdd_16s_SfsNeg(const int16_t* src1, const int16_t* src2, int16_t* dst, int len, int shift) {
    const auto scaledUpSum = [shift](I16x8 a, I16x8 b) {
        const Widened sum = exactSum(a, b);
        return packSigned(sum.low << shift, sum.high << shift);
    };
    mapLanes<lanes16>(dst, len, scaledUpSum, src1, src2);
}

void ownvogsAdd_16s_SfsSign(const int16_t* src1, const int16_t* src2, int16_t* dst, int len) {
    ownvogsAdd_16s_SfsNeg(src1, src2, dst, len, 15);  // which already takes 1 and -1 to their limits
}

void ownvogsAdd_16s_I(const int16_t* src, int16_t* srcDst, int len) { ownvogsAdd_16s_Sat(src, srcDst, srcDst, len); }

// Subtracts instead of adding the negated constant, because -32768 has no 16-bit negative.
void ownvogsSubC_16s_I(int16_t val, int16_t* srcDst, int len) {
    mapLanes<lanes16>(srcDst, len, [val](I16x8 d) { return subtractSaturated(d, splat<I16x8>(val)); }, srcDst);
}

void ownvogsMulC_16s_I(int16_t val, int16_t* srcDst, int len) {
    mapLanes<lanes16>(srcDst, len, [val](I16x8 d) { return multiplySaturated(d, splat<I16x8>(val)); }, srcDst);
}

}  // namespace

void ownvogsAddC_16u_ISfs(uint16_t val, uint16_t* pSrcDst, int len, int scaleFactor) {
    const auto apply = [&](auto operation) { mapLanes<lanes16>(pSrcDst, len, operation, pSrcDst); };
    const auto addend = splat<U16x8>(val);
    // The constant is prepared once, outside the loop over the elements.
    if (scaleFactor > 0) return apply(scaledDownConstantSum<U16x8>(val, scaleFactor));
    if (scaleFactor == 0) return apply([=](U16x8 d) { return addSaturated(d, addend); });
    apply([=](U16x8 d) { return scaleUpSaturated(addSaturated(d, addend), scaleFactor); });
}

vogResult vogsAdd_16s_Sfs(const int16_t* pSrc1, const int16_t* pSrc2, int16_t* pDst, int len, int scaleFactor) {
    if (const vogResult error = checkVectors(len, pSrc1, pSrc2, pDst)) return error;
    // The extreme sum -65536 divided by 2^17 is exactly -0.5, which rounds to the even 0. That
    // bounds the factors at which a signed result can still differ from 0.
    if (scaleFactor >= factorThatZeroes16s) return ownvogsZero_16s(pDst, len);
    if (scaleFactor > 1) {
        ownvogsAdd_16s_SfsPos(pSrc1, pSrc2, pDst, len, scaleFactor);
    } else if (scaleFactor == 1) {
        // Factor 1 has its own kernel, which needs no wider lanes.
        ownvogsAdd_16s_Sfs1(pSrc1, pSrc2, pDst, len);
    } else if (scaleFactor == 0) {
        ownvogsAdd_16s_Sat(pSrc1, pSrc2, pDst, len);
    } else if (scaleFactor > factorThatSaturates16) {
        // The negation can't overflow, as the lowest factors fail this test and go to the last
        // branch.
        ownvogsAdd_16s_SfsNeg(pSrc1, pSrc2, pDst, len, -scaleFactor);
    } else {
        // Not a plain fill, because the result depends on the sign of each sum and a sum of 0
        // stays 0.
        ownvogsAdd_16s_SfsSign(pSrc1, pSrc2, pDst, len);
    }
    return vogOk;
}

vogResult vogsAdd_16u_ISfs(const uint16_t* pSrc, uint16_t* pSrcDst, int len, int scaleFactor) {
    if (const vogResult error = checkVectors(len, pSrc, pSrcDst)) return error;
    if (scaleFactor >= factorThatZeroes16u) return zero16u(pSrcDst, len);
    // Unlike vogsAddC_16u_ISfs this has no shortcut for very negative factors, since both elements
    // may be 0 and their sum must then stay 0.
    ownvogsAdd_16u_ISfs(pSrc, pSrcDst, len, scaleFactor);
    return vogOk;
}

vogResult vogsAddC_16u_ISfs(uint16_t val, uint16_t* pSrcDst, int len, int scaleFactor) {
    if (const vogResult error = checkVectors(len, pSrcDst)) return error;
    if (scaleFactor >= factorThatZeroes16u) return zero16u(pSrcDst, len);
    // With val at least 1 each sum is at least 1, so at such factors all of them saturate and a
    // fill does. With val 0 an element of 0 must stay 0, which takes the kernel.
    if (scaleFactor <= factorThatSaturates16 && val != 0) return ownvogsSet_16u(UINT16_MAX, pSrcDst, len);
    // Adding 0 at factor 0 would write back what is already there.
    if (scaleFactor != 0 || val != 0) ownvogsAddC_16u_ISfs(val, pSrcDst, len, scaleFactor);
    return vogOk;
}

vogResult vogsSubC_16u_ISfs(uint16_t val, uint16_t* pSrcDst, int len, int scaleFactor) {
    if (const vogResult error = checkVectors(len, pSrcDst)) return error;
    // The signed limit applies because a difference never exceeds 65535, half the range of an
    // unsigned sum, and 65535 / 2^17 is just below 0.5.
    if (scaleFactor >= factorThatZeroes16s) return zero16u(pSrcDst, len);
    if (scaleFactor != 0 || val != 0) ownvogsSubC_16u_ISfs(val, pSrcDst, len, scaleFactor);
    return vogOk;
}

vogResult vogsAdd_16s_I(const int16_t* pSrc, int16_t* pSrcDst, int len) {
    if (const vogResult error = checkVectors(len, pSrc, pSrcDst)) return error;
    ownvogsAdd_16s_I(pSrc, pSrcDst, len);
    return vogOk;
}

vogResult vogsSubC_16s_I(int16_t val, int16_t* pSrcDst, int len) {
    if (const vogResult error = checkVectors(len, pSrcDst)) return error;
    // The pointer and length are checked even when val is 0 and nothing is written.
    if (val != 0) ownvogsSubC_16s_I(val, pSrcDst, len);
    return vogOk;
}

vogResult vogsMulC_16s_I(int16_t val, int16_t* pSrcDst, int len) {
    if (const vogResult error = checkVectors(len, pSrcDst)) return error;
    // Multiplying by 0 or 1 needs no product: the first is a zero fill, the second leaves the
    // array as it is.
    if (val == 0) return ownvogsZero_16s(pSrcDst, len);
    if (val != 1) ownvogsMulC_16s_I(val, pSrcDst, len);
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
