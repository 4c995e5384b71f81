// Analysis windows. Each weight is computed once and applied to both halves.
#include <cmath>
#include <numbers>

#include "core/checks.h"
#include "core/intrinsics.h"
#include "core/routines.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr int shortestWindow = 3;
constexpr double hammingOffset = 0.54;
constexpr double hammingAmplitude = 0.46;

vogResult checkWindow(const void* vector, int len) {
    if (anyNull(vector)) return vogErrNullPointer;
    return len < shortestWindow ? vogErrBadSize : vogOk;
}

double angleStep(int len) { return 2 * std::numbers::pi / (len - 1); }

vogResult zeroEnds(float* x, int len) {
    storeOne(x, 0);
    storeOne(x + len - 1, 0);
    return vogOk;
}

// Multiplies `count` elements from `rising` up, and as many from `falling` down, by the same weights.
// nextWeights(whole) gives a vector of them; `whole` is false when only some of its lanes will be used.
template <class T, class NextWeights, class Multiply>
[[gnu::flatten]] void weighBothWays(T* rising, T* falling, ptrdiff_t count, NextWeights nextWeights,
                                    Multiply multiply) {
    constexpr int lanes = lanesOf<decltype(nextWeights(true))>;
    using V = Vec<T, lanes>;
    ptrdiff_t n = 0;
    for (; n + lanes <= count; n += lanes) {
        const auto weights = nextWeights(true);
        T* const mirrored = falling - n - (lanes - 1);
        store(rising + n, multiply(load<V>(rising + n), weights));
        store(mirrored, multiply(load<V>(mirrored), reversed(weights)));
    }
    const auto weights = nextWeights(false);
    for (int lane = 0; n < count; ++n, ++lane) {
        const auto weight = splat<Vec<float, lanes>>(weights[lane]);
        for (T* const p : {rising + n, falling - n}) storeOne(p, multiply(splat<V>(loadOne(p)), weight)[0]);
    }
}

// Weighs the elements from `first` up to the middle, and their mirror images.
template <class NextWeights>
void weighFromEnds(float* x, int len, int first, NextWeights nextWeights) {
    weighBothWays(x + first, x + len - 1 - first, len / 2 - first, nextWeights, [](auto a, auto b) { return a * b; });
}

// offset - amplitude * cos(n w). The even and the odd n each have a recurrence of step 2w, side by side.
void applyRaisedCosine(float* x, int len, double offset, double amplitude) {
    const double w = angleStep(len);
    const double cosine = std::cos(w);
    const double stepFactor = 2 * std::cos(2 * w);
    const double term1 = 2 * cosine * amplitude - amplitude * cosine;
    const double term2 = 2 * cosine * term1 - amplitude;
    F64x2 terms{amplitude, term1};
    F64x2 nextTerms{term2, 2 * cosine * term2 - term1};
    weighFromEnds(x, len, 0, [&](bool /*whole*/) {
        const F64x2 current = std::exchange(terms, nextTerms);
        nextTerms = stepFactor * terms - current;
        return convert<float>(offset - current);
    });
}

// With t = cos(n w) / 2 the weight (alpha + 1) / 2 - t - alpha / 2 * cos(2 n w) is a quadratic in t.
vogResult ownvogsWinBlackmanAlpha_32f_I(float* x, int len, float alpha) {
    if (const vogResult error = checkWindow(x, len)) return error;
    if (len == shortestWindow) return zeroEnds(x, len);
    const double cosine = std::cos(angleStep(len));
    const float constant = 0.5F + alpha;
    const float curvature = -4 * alpha;
    double previous = 0.5 * cosine;
    double term = 0.5;
    weighFromEnds(x, len, 0, [&](bool whole) {
        F64x4 terms{};
        for (int lane = 0; lane < 4; ++lane) {
            terms[lane] = term;
            previous = std::exchange(term, 2 * cosine * term - previous);
        }
        const F32x4 t = convert<float>(terms);
        return (whole ? (t * t) * curvature : (curvature * t) * t) + (constant - t);
    });
    return vogOk;
}

// ---- The 16-bit Hamming window, whose cosines come from a rotation that starts at the centre ----

template <class Real>
struct Angle {
    Real cos, sin;

    Angle operator+(Angle other) const {
        return {cos * other.cos - sin * other.sin, sin * other.cos + cos * other.sin};
    }
    [[nodiscard]] Angle doubled() const { return {2 * cos * cos - 1, 2 * sin * cos}; }
};

Angle<F32x4> inLanes(Angle<double> a, Angle<double> b, Angle<double> c, Angle<double> d) {
    return {convert<float>(F64x4{a.cos, b.cos, c.cos, d.cos}), convert<float>(F64x4{a.sin, b.sin, c.sin, d.sin})};
}

// The angles of the four elements next to the centre, which lies between two elements when the length is even.
Angle<F32x4> innermostAngles(Angle<double> w, int len) {
    const Angle twice = w.doubled();
    if (len % 2) return inLanes(w, twice, w + twice, twice.doubled());
    const Angle<double> half{std::sqrt((1 + w.cos) / 2), std::sqrt((1 - w.cos) / 2)};
    return inLanes(half, half + w, half + twice, half + w + twice);
}

void applyHamming(int16_t* x, int len) {
    constexpr float offset = hammingOffset;
    constexpr float amplitude = hammingAmplitude;
    for (int16_t* const end : {x, x + len - 1})
        storeOne(end, static_cast<int16_t>(loadOne(end) * (offset - amplitude)));

    const double cosine = std::cos(angleStep(len));
    const Angle<double> w{cosine, std::sqrt(1 - cosine * cosine)};
    const Angle fourSteps = w.doubled().doubled();
    const Angle<F32x4> rotation = inLanes(fourSteps, fourSteps, fourSteps, fourSteps);
    Angle<F32x4> angles = innermostAngles(w, len);
    const auto nextWeights = [&](bool /*whole*/) {
        return amplitude * std::exchange(angles, angles + rotation).cos + offset;
    };
    const auto multiplyRounded = [](Vec<int16_t, 4> samples, F32x4 weights) {
        return lowHalf(packSigned(roundToInt(convert<float>(samples) * weights), I32x4{}));
    };
    const int half = len / 2;
    weighBothWays(x + len - half, x + half - 1, half - 1, nextWeights, multiplyRounded);
}

}  // namespace

vogResult vogsWinBartlett_32f_I(float* pSrcDst, int len) {
    if (const vogResult error = checkWindow(pSrcDst, len)) return error;
    const float step = 2 / static_cast<float>(len - 1);
    I32x4 n{1, 2, 3, 4};
    weighFromEnds(pSrcDst, len, 1, [&](bool /*whole*/) { return convert<float>(std::exchange(n, n + 4)) * step; });
    return zeroEnds(pSrcDst, len);
}

vogResult vogsWinHann_32f_I(float* pSrcDst, int len) {
    if (const vogResult error = checkWindow(pSrcDst, len)) return error;
    if (len == shortestWindow) return zeroEnds(pSrcDst, len);
    applyRaisedCosine(pSrcDst, len, 0.5, 0.5);
    return vogOk;
}

vogResult vogsWinHamming_32f_I(float* pSrcDst, int len) {
    if (const vogResult error = checkWindow(pSrcDst, len)) return error;
    applyRaisedCosine(pSrcDst, len, hammingOffset, hammingAmplitude);
    return vogOk;
}

vogResult vogsWinHamming_16s_I(int16_t* pSrcDst, int len) {
    if (const vogResult error = checkWindow(pSrcDst, len)) return error;
    applyHamming(pSrcDst, len);
    return vogOk;
}

vogResult vogsWinBlackmanStd_32f_I(float* pSrcDst, int len) {
    constexpr float standardAlpha = -0.16F;
    return ownvogsWinBlackmanAlpha_32f_I(pSrcDst, len, standardAlpha);
}

}  // namespace teskvog::TESKVOG_BUILD
