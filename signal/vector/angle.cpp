// The arctangent and the phase, which share one approximation.
#include <cfloat>
#include <cmath>
#include <numbers>

#include "core/checks.h"
#include "core/control_register.h"
#include "core/routines.h"
#include "signal/vector/complex_parts.h"
#include "signal/vector/estimates.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float halfPi = pi / 2;
constexpr float quarterPi = pi / 4;
constexpr auto threeQuartersPi = static_cast<float>(0.75 * std::numbers::pi);

constexpr int groupLength = 4;

// From here down, P(t^2) and Q(t^2) round to 1, as pi/2 - t does to pi/2. Far lower, t^2 and the terms of P and Q
// would go subnormal or vanish, and raise flags that a normal angle does not earn.
constexpr float negligibleT = 0x1p-32F;

// Whether t^2 is taken of no t below negligibleT, which changes no angle.
enum class Floor { none, negligible };

// The two ways to the reciprocals: t = 1 / a in the lanes that are inverted, where a is at least 1, and 1 / Q(z).
struct Estimated {
    template <class V>
    static V inverse(V a, MaskOf<V> inverted) {
        return inverted ? refinedReciprocal(maximum(a, splat<V>(1))) : a;
    }

    template <class V>
    static V reciprocal(V q) {
        return refinedReciprocal(q);
    }
};

// Correctly rounded. A lane that keeps its a divides it by 1: were t chosen after the division, the compiler would
// divide 1 by the a of every lane, the zeros that pad a group included. An a above 1 / negligibleT divides as that,
// which changes no angle: from 2^126 on, 1 / a would underflow.
struct Divided {
    template <class V>
    static V inverse(V a, MaskOf<V> inverted) {
        const V divisor = minimum(a, splat<V>(1 / negligibleT));
        return (inverted ? splat<V>(1) : a) / (inverted ? divisor : splat<V>(1));
    }

    template <class V>
    static V reciprocal(V q) {
        return 1.0F / q;
    }
};

// atan(a) for a finite a that is not negative. The `inverted` lanes, which include all above 1, take
// pi/2 - atan(1 / a). On [0, 1] the rational function t * P(t^2) / Q(t^2) is within 2e-9 of atan(t). Rounding and the
// estimates, which differ between processors, add more: the worst error measured is 5.7 units in the last place, at
// a = 1.02024364.
//
// The phase takes the floor everywhere: one more operation costs it less than a test of its ratios would.
template <class Reciprocals, Floor tFloor, class V>
V arctangent(V a, MaskOf<V> inverted) {
    constexpr float p1 = 1.12023401F, p2 = 0.280504555F, p3 = 0.00856118929F;
    constexpr float q1 = 1.45356715F, q2 = 0.565030992F, q3 = 0.0490175895F;
    const V t = Reciprocals::inverse(a, inverted);
    const V u = tFloor == Floor::negligible ? maximum(t, splat<V>(negligibleT)) : t;
    const V z = u * u;
    const V p = ((p3 * z + p2) * z + p1) * z + 1.0F;
    const V q = ((q3 * z + q2) * z + q1) * z + 1.0F;
    const V angle = (t * p) * Reciprocals::reciprocal(q);
    return inverted ? halfPi - angle : angle;
}

// ---- Arctangent ----
//
// The vector is walked from its end, in groups of four elements that are neither zero, infinite nor NaN. A 1 is
// inverted when a larger element was met while its group was gathered.

float specialArctangent(float x) {
    if (x == 0) return 0;
    return std::copysign(std::isnan(x) ? NAN : halfPi, x);
}

template <class Reciprocals, Floor tFloor, class V>
V signedArctangent(V x, MaskOf<V> metLarger) {
    const V a = absolute(x);
    return flipSigns(arctangent<Reciprocals, tFloor>(a, metLarger & (a >= 1)), signBits(x));
}

// Does the next group before `end` and the special elements among it. Returns the new end. A group without elements,
// as where the vector starts with special ones or has been done to its first element, is not computed.
ptrdiff_t gatherArctangents(const float* src, float* dst, ptrdiff_t end) {
    F32x4 group{};
    ptrdiff_t places[groupLength];
    int count = 0;
    bool metLarger = false;
    while (count < groupLength && end > 0) {
        const float x = loadOne(src + --end);
        metLarger |= !std::islessequal(std::fabs(x), 1.0F);
        if (x == 0 || !std::isfinite(x)) {
            storeOne(dst + end, specialArctangent(x));
        } else {
            group[count] = x;
            places[count++] = end;
        }
    }
    if (count == 0) return end;
    const F32x4 angles = count == groupLength
                             ? signedArctangent<Estimated, Floor::negligible>(group, splat<I32x4>(metLarger ? -1 : 0))
                             : signedArctangent<Divided, Floor::negligible>(group, absolute(group) > 1);
    for (int k = 0; k < count; ++k) storeOne(dst + places[k], angles[k]);
    return end;
}

// Whether a block of magnitudes lies between negligibleT and its reciprocal, where the floor has nothing to do.
bool moderate(F32x8 a) { return !anyLane(~((a >= negligibleT) & (a <= 1 / negligibleT))); }

// From a block that is not moderate: blocks without special elements go at once with the floor, until one that is
// moderate; a block with a special element, or the start of the vector, is gathered. Returns the new end.
ptrdiff_t carefulArctangents(const float* src, float* dst, ptrdiff_t end) {
    for (; end >= 8; end -= 8) {
        const auto x = load<F32x8>(src + end - 8);
        const F32x8 a = absolute(x);
        if (moderate(a)) return end;
        if (anyLane(~((a > 0) & (a <= FLT_MAX)))) break;
        store(dst + end - 8, signedArctangent<Estimated, Floor::negligible>(x, wholeGroups(a > 1)));
    }
    return gatherArctangents(src, dst, end);
}

// Moderate blocks go at once, and without the floor.
void ownvogsArctan_32f(const float* src, float* dst, ptrdiff_t len) {
    for (ptrdiff_t end = len; end > 0; end = carefulArctangents(src, dst, end)) {
        for (; end >= 8; end -= 8) {
            const auto x = load<F32x8>(src + end - 8);
            const F32x8 a = absolute(x);
            if (!moderate(a)) break;
            store(dst + end - 8, signedArctangent<Estimated, Floor::none>(x, wholeGroups(a > 1)));
        }
    }
}

// ---- Phase ----

// For an element with a zero real part or a part that is not finite.
float specialPhase(float re, float im) {
    if (std::isnan(re)) return std::fabs(re);
    if (std::isnan(im)) return std::fabs(im);
    if (re == 0 && im == 0) return 0;
    if (!std::isinf(re)) return std::copysign(halfPi, im);
    if (std::isinf(im)) return std::copysign(re > 0 ? quarterPi : threeQuartersPi, im);
    return re > 0 ? 0 : std::copysign(pi, im);
}

// From |im| / |re|, which may have overflowed.
F32x8 phaseFromRatio(ComplexParts z, F32x8 ratio) {
    const F32x8 angle = arctangent<Estimated, Floor::negligible>(minimum(ratio, splat<F32x8>(FLT_MAX)), ratio > 1);
    return flipSigns(z.re < 0 ? pi - angle : angle, signBits(z.im));
}

// The reciprocal of a real part from here on would lose bits on its way to the subnormals.
constexpr float hugeRealPart = 1e36F;

// A huge real part makes its group of four divide, and a subnormal one its own lane.
[[gnu::noinline]] F32x8 carefulPhases(ComplexParts z) {
    const F32x8 re = absolute(z.re);
    const F32x8 im = absolute(z.im);
    const I32x8 special = ~((re > 0) & (re <= FLT_MAX) & (im <= FLT_MAX));
    const I32x8 divides = wholeGroups(~(re < hugeRealPart)) | (re < FLT_MIN);
    const F32x8 divisor = special ? splat<F32x8>(1) : re;
    F32x8 angles = phaseFromRatio(z, divides ? im / divisor : im * refinedReciprocal(divisor));
    for (int lane = 0; lane < 8; ++lane) {
        if (special[lane]) angles[lane] = specialPhase(z.re[lane], z.im[lane]);
    }
    return angles;
}

F32x8 phases(ComplexParts z) {
    const F32x8 re = absolute(z.re);
    const F32x8 im = absolute(z.im);
    if (anyLane(~((re >= FLT_MIN) & (re < hugeRealPart) & (im <= FLT_MAX)))) return carefulPhases(z);
    return phaseFromRatio(z, im * refinedReciprocal(re));
}

[[gnu::flatten]] void ownvogsPhase_32fc(const vogComplex32f* src, float* dst, ptrdiff_t len) {
    ptrdiff_t i = 0;
    for (; i + 8 <= len; i += 8) store(dst + i, phases(loadParts(src + i)));
    if (i < len) storeFirst(dst + i, len - i, phases(loadFirstParts(src + i, len - i)));

    constexpr uint32_t incidentalFlags = mxcsr::invalidFlag | mxcsr::underflowFlag;
    const uint32_t status = readControlRegister();
    if (status & incidentalFlags) writeControlRegister(status & ~incidentalFlags);
}

}  // namespace

vogResult vogsArctan_32f(const float* pSrc, float* pDst, int len) {
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    ownvogsArctan_32f(pSrc, pDst, len);
    return vogOk;
}

vogResult vogsPhase_32fc(const vogComplex32f* pSrc, float* pDst, int len) {
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    ownvogsPhase_32fc(pSrc, pDst, len);
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
