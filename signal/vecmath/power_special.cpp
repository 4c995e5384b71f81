// x^y = 2^(y log2 x), with the logarithm and the product carried in two parts.
#include "signal/vecmath/power_special.h"

#include <cmath>

#include "signal/vecmath/approximation.h"
#include "signal/vecmath/tables/power_special.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Three table factors in turn bring a significand to within a hair of `scale`, a short stand-in for 1 / ln 2. Each is
// chosen by a window of bits in the leading word of the product so far.
template <class Real>
struct Method;

template <>
struct Method<float> {
    static constexpr const LogarithmRow<float>* stages[] = {vogPowStage1, vogPowStage2, vogPowStage3};
    static constexpr uint32_t windows[] = {0x780000, 0x1E0000, 0x7C000};
    static constexpr auto& exp2Table = vogPowExp2;
    static constexpr float halvedFrom = 1.4375F;  // the significand from which the first stage takes 1 off
    static constexpr float splitter = 0x1p12F + 1;
    static constexpr int lift = 64;         // takes any subnormal into the normal range
    static constexpr int zeroBelow = -159;  // a binary exponent

    static float logCorrection(float v) {
        return horner(v, -0.0835545138F, 0.160581246F, -0.347193629F, 0.000894120487F) * v;
    }
    static float exp2MinusOne(float r) { return horner(r, 0.0555041097F, 0.240226507F, 0.693147182F) * r; }
    static float sumOfLows(float errors, float first, float second, float third) {
        return ((errors + first) + second) + third;
    }
};

template <>
struct Method<double> {
    static constexpr const LogarithmRow<double>* stages[] = {vogPowxStage1, vogPowxStage2, vogPowxStage3};
    static constexpr uint32_t windows[] = {0xFC000, 0xFC00, 0xFF0};
    static constexpr auto& exp2Table = vogPowxExp2;
    static constexpr double halvedFrom = 1.484375;
    static constexpr double splitter = 0x1p27 + 1;
    static constexpr int lift = 200;
    static constexpr int zeroBelow = -1084;

    static double logCorrection(double v) {
        return horner(v, -0.08325619496470027, 0.16015105075870564, -0.3465736568077919, 9.597935033233503e-08) * v;
    }
    static double exp2MinusOne(double r) {
        return horner(r, 0.0013333558146428443, 0.009618129107628477, 0.05550410866482158, 0.24022650695910072,
                      0.6931471805599453) *
               r;
    }
    // The high parts add up without error here.
    static double sumOfLows(double /*errors*/, double first, double second, double third) {
        return first + (second + third);
    }
};

// ---- Arithmetic in two parts ----

// a + b and its rounding error, for an a that is not the smaller.
template <class Real>
TwoParts<Real> twoSum(Real a, Real b) {
    const Real sum = a + b;
    return {sum, b + (a - sum)};
}

// Two halves, whose products with other such halves are exact.
template <class Real>
TwoParts<Real> split(Real a) {
    const Real spread = Method<Real>::splitter * a;
    const Real high = spread - (spread - a);
    return {high, a - high};
}

// a b - rounded, where `rounded` is close to the product.
template <class Real>
Real productError(Real a, Real b, Real rounded) {
    const auto [aHigh, aLow] = split(a);
    const auto [bHigh, bLow] = split(b);
    return (((aHigh * bHigh - rounded) + bHigh * aLow) + aHigh * bLow) + aLow * bLow;
}

// ---- The logarithm ----

template <class Real>
const LogarithmRow<Real>& rowFor(int stage, Real product) {
    const auto leadingWord = static_cast<uint32_t>(bitsOf(product) >> (8 * sizeof(Real) - 32));
    const uint32_t window = Method<Real>::windows[stage];
    const uint32_t halfRow = window & -window;
    return Method<Real>::stages[stage][((leadingWord & window) + halfRow) / (2 * halfRow)];
}

template <class Real>
struct Logarithm {
    Real rough;  // good enough to tell overflow and underflow
    TwoParts<Real> exact;
};

// For a finite a above 0.
template <class Real>
Logarithm<Real> binaryLogarithm(Real a) {
    using M = Method<Real>;
    const int lift = a < std::numeric_limits<Real>::min() ? M::lift : 0;
    const Real normal = a * powerOfTwo<Real>(lift);
    const Real m = withExponent(normal, 0);
    const int exponent = exponentOf(normal) - lift + (m >= M::halvedFrom ? 1 : 0);

    const auto& first = rowFor(0, m);
    const auto& second = rowFor(1, first.factor * m);
    const Real nearOne = second.factor * (first.factor * m);
    const auto& third = rowFor(2, nearOne);
    const Real nearScale = nearOne * third.factor;
    const Real rest = nearScale - M::stages[2][0].factor;
    const Real restError = productError(m, (first.factor * second.factor) * third.factor, nearScale);

    const auto sum1 = twoSum(static_cast<Real>(exponent), first.high);
    const auto sum2 = twoSum(sum1.high, second.high);
    const auto sum3 = twoSum(sum2.high, third.high);
    const auto rough = twoSum(sum3.high, rest);
    const Real lows =
        M::sumOfLows((sum1.low + sum2.low) + sum3.low, first.low, second.low, third.low) + (restError + rough.low);

    const auto corrected = twoSum(rough.high, M::logCorrection(rest + restError));
    const auto total = twoSum(corrected.high, lows);
    return {rough.high, {total.high, total.low + corrected.low}};
}

// ---- The exponential ----

// (value.high + value.low) 2^n, where that may be beyond the normal range.
template <class Real>
Real scaled(TwoParts<Real> value, int n) {
    using M = Method<Real>;
    constexpr int highest = Encoding<Real>::bias;
    constexpr int lowest = 1 - highest;
    const int exponent = exponentOf(value.high) + n;
    if (exponent > highest) return std::numeric_limits<Real>::infinity();
    if (exponent >= lowest) return withExponent(value.high, exponent);
    if (exponent < M::zeroBelow) return 0;

    const Real up = powerOfTwo<Real>(n + M::lift);
    constexpr Real down = powerOfTwo<Real>(-M::lift);
    if (exponent < lowest - 10) return (value.high * up) * down;
    // So many bits survive here that the low part can decide the rounding.
    const auto [head, tail] = split(value.high);
    return (head * up) * down + ((tail + value.low) * up) * down;
}

// 2^(y logarithm) = 2^n 2^(j/128) 2^rest, for a product below 4096 in magnitude.
template <class Real>
Real exp2OfProduct(Real y, TwoParts<Real> logarithm) {
    constexpr Real to128ths = Real{1.5} * powerOfTwo<Real>(Encoding<Real>::fractionBits - 7);
    const auto [logHigh, logLow] = split(logarithm.high);
    const auto [yHigh, yLow] = split(y);
    const Real shifted = to128ths + yHigh * logHigh;
    const Real tail = ((yHigh * logLow + logLow * yLow) + logHigh * yLow) + logarithm.low * y;
    const Real rest = (yHigh * logHigh - (shifted - to128ths)) + tail;

    const auto steps = static_cast<int32_t>(bitsOf(shifted) - bitsOf(to128ths));
    const auto [high, low] = Method<Real>::exp2Table[steps & 127];
    return scaled(twoSum(high, Method<Real>::exp2MinusOne(rest) * high + low), steps >> 7);
}

// For finite operands, neither of them zero, and an a above 0.
template <class Real>
Real finitePower(Real a, Real y) {
    if (a == 1) return 1;
    const auto [rough, exact] = binaryLogarithm(a);
    const int magnitude = exponentOf(y) + exponentOf(rough);  // of y log2 a, as a binary exponent
    if (magnitude >= 11) return (rough < 0) == (y < 0) ? std::numeric_limits<Real>::infinity() : 0;
    if (magnitude <= -62) return 1;
    return exp2OfProduct(y, exact);
}

// ---- The cases ----

enum class Parity { none, odd, even };

// An infinity counts as even, like every float from 2^24 on.
Parity parityOf(float y) {
    if (!(std::fabs(y) < 0x1p24F)) return Parity::even;
    const auto whole = static_cast<int32_t>(y);
    if (static_cast<float>(whole) != y) return Parity::none;
    return whole % 2 ? Parity::odd : Parity::even;
}

// Operands are classed by comparing them, so that under denormals-are-zero a subnormal is a zero.
template <class Real>
vogResult carefulPower(float x, float y, float& result) {
    if (x == 1 || y == 0) {
        result = 1;
        return vogOk;
    }
    if (std::isnan(x) || std::isnan(y)) {
        result = std::isnan(x) ? x + x : y + y;
        return vogOk;
    }
    const Parity parity = parityOf(y);
    const float sign = parity == Parity::odd && std::signbit(x) ? -1 : 1;
    const float a = std::fabs(x);
    if (a == 0 || a == infinity || (std::isinf(y) && a != 1)) {
        result = sign * ((a < 1) == (y < 0) ? infinity : 0);
        return a == 0 && y < 0 ? vogWarnOutOfDomain : vogOk;
    }
    if (x < 0 && parity == Parity::none) {
        result = defaultNan;
        return vogWarnOutOfDomain;
    }
    result = std::copysign(static_cast<float>(finitePower<Real>(a, y)), sign);
    return vogOk;
}

}  // namespace

vogResult ownvogsPow_32f_Special(const float* pX, const float* pY, float* pResult) {
    return carefulPower<float>(*pX, *pY, *pResult);
}

vogResult ownvogsPowx_32f_Special(const float* pX, const float* pY, float* pResult) {
    return carefulPower<double>(*pX, *pY, *pResult);
}

}  // namespace teskvog::TESKVOG_BUILD
