// The significand times a window of the bits of 1 / (2 pi) is the angle in turns. The exponent chooses the window, so
// that the bits which would only add whole turns are left out.
#include "signal/vecmath/trig_reduction.h"

#include "signal/vecmath/approximation.h"
#include "signal/vecmath/gather.h"
#include "signal/vecmath/tables/trig_reduction.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// A fraction of a turn in 64-bit fixed point.
struct Turns {
    U32x8 high, low;
};

U32x8 low16(U32x8 v) { return v & 0xFFFF; }
U32x8 high16(U32x8 v) { return v >> 16; }

// Long multiplication in 16-bit digits, so that every product and every column fits a lane. The columns below the
// result are dropped, which costs at most 2 units of its last place.
Turns magnitudeInTurns(F32x8 x) {
    const U32x8 exponent = bitsOf(x) >> 23 & 0xFF;
    const U32x8 significand = (bitsOf(x) & Encoding<float>::fractionMask) | 1U << 23;
    const U32x8 upper = high16(significand);
    const U32x8 lower = low16(significand);
    const auto [high, middle, low, padding] = gatherFields(vogTrigReductionTable, exponent, &TurnWindow::high);

    const auto column = [&](U32x8 digit, U32x8 digitBelow, U32x8 carryFrom) {
        return low16(lower * digit) + upper * digitBelow + high16(lower * digitBelow) + high16(carryFrom);
    };
    const U32x8 column32 = column(low16(middle), high16(low), upper * low16(low));
    const U32x8 column48 = column(high16(middle), low16(middle), column32);
    const U32x8 column64 = column(low16(high), high16(middle), column48);
    const U32x8 column80 = column(high16(high), low16(high), column64);
    return {(column80 << 16) + low16(column64), (column48 << 16) + low16(column32)};
}

// unit (1 + field / 2^23), with the sign of x.
F32x8 withFraction(F32x8 x, float unit, U32x8 field) { return withSignOf(x, F32x8(field | bitsOf(unit))); }

// unit field / 2^23, with the sign of x.
F32x8 fractionOf(F32x8 x, float unit, U32x8 field) {
    return withFraction(x, unit, field) - withFraction(x, unit, U32x8{});
}

}  // namespace

ReducedAngle ownvogsTrigReduce_32f(F32x8 x) {
    const Turns turns = magnitudeInTurns(x);
    const F32x8 leading = withFraction(x, 1, turns.high >> 9);
    const F32x8 next = fractionOf(x, 0x1p-23F, (turns.high & 0x1FF) << 14 | turns.low >> 18);
    const F32x8 last = fractionOf(x, 0x1p-46F, (turns.low & 0x3FFFF) << 5);

    constexpr float to256ths = shifter / 256;
    const F32x8 shifted = to256ths + leading;
    const F32x8 offset = leading - (shifted - to256ths);
    const F32x8 sum = offset + next;
    const F32x8 sumError = (next + (offset - sum)) + last;

    // To radians. Both high parts have 12 bits, so their product is exact.
    constexpr TwoParts<float> twoPi{6.283203125F, -1.78178198e-05F};
    const auto sumHigh = F32x8(bitsOf(sum) & 0xFFFFF000);
    const F32x8 sumLow = sum - sumHigh;
    const F32x8 high = twoPi.high * sumHigh;
    const F32x8 low = (twoPi.high * sumLow + twoPi.low * sumHigh) + (2 * pi * sumError + twoPi.low * sumLow);
    const F32x8 rest = high + low;

    // Fixed point would lose the digits of a tiny argument, which is its own rest.
    const I32x8 tiny = absolute(x) <= 0x1p-20F;
    return {bitsOf(shifted) & 0xFF, tiny ? x : rest, where(~tiny, (high - rest) + low)};
}

}  // namespace teskvog::TESKVOG_BUILD
