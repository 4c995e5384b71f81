// Windowed-sinc FIR design. The left half of the taps is made, windowed and scaled, and then mirrored.
#include "core/checks.h"
#include "core/wide_trig.h"
#include "signal/filters/design_curves.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

using std::numbers::pi;

constexpr int fewestTaps = 5;

// The caller's taps. Tap k of the left half, counted from the middle, lies k + 1 from the centre of symmetry when the
// length is odd and k + 1/2 when it is even.
struct Taps {
    double* values;
    int len;

    Taps(double* pTaps, int tapsLen) : values(pTaps), len(tapsLen) {}

    [[nodiscard]] int half() const { return len / 2; }
    [[nodiscard]] bool hasCentre() const { return len % 2 != 0; }
    [[nodiscard]] double centre() const { return hasCentre() ? at(half()) : 0; }
    [[nodiscard]] double at(ptrdiff_t i) const { return loadOne(values + i); }
    void set(ptrdiff_t i, double value) const { storeOne(values + i, value); }
};

enum class Shape { sine, negatedSine, cosine };

// The phases are those of a cosine, so a sine starts a quarter turn back and a negated sine a
// quarter turn on. At frequency 0.1 and odd length the sine starts at 0.85 of a turn, whose cosine
// is 0.588, the sine of 0.1 turn. The case at 0.25 keeps the phase from going negative.
double startPhase(Shape shape, double frequency, bool oddLength) {
    if (shape == Shape::cosine) return pi * frequency;
    if (shape == Shape::negatedSine) return oddLength ? twoPi * (frequency + 0.25) : pi * (frequency + 0.5);
    const double phase = oddLength ? twoPi * (frequency + (frequency < 0.25 ? 0.75 : -0.25)) : pi * (frequency + 1.5);
    return phase < twoPi ? phase : 0;  // rounding can complete the turn
}

// A sinusoid at the distances of the taps from the centre.
class Wave {
public:
    // Entry k belongs to tap k of the left half. If memory runs out nothing is generated, so
    // failed() must be asked before an entry is read.
    Wave(Shape shape, double frequency, Taps taps) : values_(ownvogsMalloc_64f(taps.half() + 1)) {
        double phase = startPhase(shape, frequency, taps.hasCentre());
        if (values_) ownvogsSineGen_64f(values_, taps.half() + 1, &phase, 1, frequency);
    }

    Wave(const Wave&) = delete;
    Wave& operator=(const Wave&) = delete;
    ~Wave() { vogsFree(values_); }

    [[nodiscard]] bool failed() const { return values_ == nullptr; }
    double operator[](int k) const { return values_[k]; }

private:
    double* values_;
};

vogResult checkDesign(Taps taps, double frequency) {
    if (anyNull(taps.values)) return vogErrNullPointer;
    // Stated as what must hold, so that a NaN frequency is refused too.
    return taps.len >= fewestTaps && frequency > 0 && frequency < 0.5 ? vogOk : vogErrBadSize;
}

vogResult checkDesign(Taps taps, double low, double high) {
    if (const vogResult error = checkDesign(taps, low)) return error;
    return low < high ? checkDesign(taps, high) : vogErrBadSize;
}

// The ideal response, numerator(k) / (pi * distance), on the left, and zeros on the right.
template <class Numerator>
void writeIdealHalf(Taps taps, double centre, Numerator numerator) {
    const int half = taps.half();
    if (taps.hasCentre()) taps.set(half, centre);
    // The divisor is pi times the distance, and each round handles two taps. With 7 taps, elements
    // 2, 1 and 0 are divided by pi, 2 pi and 3 pi; the inner check skips the partner that an odd
    // half lacks.
    double divisor = taps.hasCentre() ? pi : pi / 2;
    for (int k = 0; k < half; k += 2, divisor += twoPi) {
        taps.set(half - 1 - k, numerator(k) / divisor);
        if (k + 1 < half) taps.set(half - 2 - k, numerator(k + 1) / (divisor + pi));
    }
    // The windows run over the whole array, so the right half needs defined values until
    // finishDesign() overwrites it.
    zeroElements(taps.values + (taps.len - half), half);
}

void applyWindow(Taps taps, int winType) {
    switch (winType) {
        case vogWinBartlett: ownvogsWinBartlett_64f_I(taps.values, taps.len); break;
        case vogWinBlackman: ownvogsWinBlackman_64f_I(taps.values, taps.len); break;
        case vogWinHamming: ownvogsWinHamming_64f_I(taps.values, taps.len); break;
        case vogWinHann: ownvogsWinHann_64f_I(taps.values, taps.len); break;
        default: break;
    }
}

// The gain at frequency 0 for a turn of +1, and at 0.5 (up to its sign) for a turn of -1.
template <int turn>
double gainAtEnd(Taps taps) {
    // Mirrored taps contribute equally, hence the doubled sum. For 5 taps and a turn of -1 the
    // result is 2 * (t1 - t0) - t2: the sign left after the loop is the one that the centre tap
    // needs.
    double sum = 0;
    double sign = turn;
    for (int i = 0; i < taps.half(); ++i, sign *= turn) sum += sign * taps.at(i);
    return 2 * sum + sign * taps.centre();
}

double gainAt(double frequency, Taps taps) {
    const double step = twoPi * frequency;
    const double start = taps.hasCentre() ? step : pi * frequency;
    double sum = 0;
    for (int k = 0; k < taps.half(); k += 4) {
        // Each angle comes from k itself and not from a running sum, so rounding does not build
        // up. Lanes past the left half are ignored below.
        const F64x4 cosines = wideCosine((F64x4{0, 1, 2, 3} + static_cast<double>(k)) * step + start);
        for (int i = 0; i < 4 && k + i < taps.half(); ++i) sum += taps.at(taps.half() - 1 - k - i) * cosines[i];
    }
    return 2 * sum + taps.centre();
}

template <class Gain>
void finishDesign(Taps taps, int winType, int doNormal, Gain gain, bool antisymmetric = false) {
    // The gain is measured after the window, which changes it, and before mirroring, as the gain
    // functions read only the left half and the centre.
    applyWindow(taps, winType);
    if (doNormal) {
        const double scale = 1 / std::fabs(gain(taps));
        for (int i = 0; i < taps.len - taps.half(); ++i) taps.set(i, taps.at(i) * scale);
    }
    // Subtracting from 0 keeps a zero tap from turning into negative zero.
    for (int i = 0; i < taps.half(); ++i) taps.set(taps.len - 1 - i, antisymmetric ? 0 - taps.at(i) : taps.at(i));
}

}  // namespace

vogResult vogsFIRGenLowpass_64f(double rFreq, double* pTaps, int tapsLen, int winType, int doNormal) {
    const Taps taps(pTaps, tapsLen);
    if (const vogResult error = checkDesign(taps, rFreq)) return error;
    const Wave edge(Shape::sine, rFreq, taps);
    if (edge.failed()) return vogErrNullPointer;
    // The centre tap is the limit of sin(2 pi f d) / (pi d) as the distance d goes to 0, which is
    // 2f.
    writeIdealHalf(taps, rFreq + rFreq, [&](int k) { return edge[k]; });
    finishDesign(taps, winType, doNormal, gainAtEnd<+1>);
    return vogOk;
}

vogResult vogsFIRGenHighpass_64f(double rFreq, double* pTaps, int tapsLen, int winType, int doNormal) {
    const Taps taps(pTaps, tapsLen);
    if (const vogResult error = checkDesign(taps, rFreq)) return error;

    // Symmetric taps of even length have no gain at 0.5.
    const bool antisymmetric = !taps.hasCentre();
    // An odd length takes the whole band minus a lowpass, hence the negated sine and a centre of 1
    // - 2f. An even length has no centre tap and uses cosines, with the right half negated.
    const Wave edge(antisymmetric ? Shape::cosine : Shape::negatedSine, rFreq, taps);
    if (edge.failed()) return vogErrNullPointer;
    writeIdealHalf(taps, (1 - rFreq) - rFreq, [&](int k) { return edge[k]; });
    finishDesign(taps, winType, doNormal, gainAtEnd<-1>, antisymmetric);
    return vogOk;
}

vogResult vogsFIRGenBandpass_64f(double rLowFreq, double rHighFreq, double* pTaps, int tapsLen, int winType,
                                 int doNormal) {
    const Taps taps(pTaps, tapsLen);
    if (const vogResult error = checkDesign(taps, rLowFreq, rHighFreq)) return error;
    // The band is the lowpass at the upper edge minus the one at the lower. For edges 0.1 and 0.3
    // the centre tap is 0.4, and normalizing measures the gain at 0.2, since a bandpass has little
    // gain at either end.
    const Wave low(Shape::negatedSine, rLowFreq, taps);
    const Wave high(Shape::sine, rHighFreq, taps);
    if (low.failed() || high.failed()) return vogErrNullPointer;
    writeIdealHalf(taps, (rHighFreq - rLowFreq) * 2, [&](int k) { return low[k] + high[k]; });
    finishDesign(taps, winType, doNormal, [=](Taps windowed) { return gainAt((rLowFreq + rHighFreq) / 2, windowed); });
    return vogOk;
}

vogResult vogsFIRGenBandstop_64f(double rLowFreq, double rHighFreq, double* pTaps, int tapsLen, int winType,
                                 int doNormal) {
    const Taps taps(pTaps, tapsLen);
    if (const vogResult error = checkDesign(taps, rLowFreq, rHighFreq)) return error;
    const bool odd = taps.hasCentre();
    // The signs swap for an even length because its numerator subtracts both waves. Either way the
    // lower sine is added and the upper one taken away.
    const Wave low(odd ? Shape::sine : Shape::negatedSine, rLowFreq, taps);
    const Wave high(odd ? Shape::negatedSine : Shape::sine, rHighFreq, taps);
    if (low.failed() || high.failed()) return vogErrNullPointer;

    // The whole band is a 1 in the centre tap or, where there is none, sin(pi * distance) in every numerator.
    writeIdealHalf(taps, 1 - (rHighFreq - rLowFreq) * 2,
                   [&](int k) { return odd ? low[k] + high[k] : ((k % 2 ? -1 : 1) - low[k]) - high[k]; });
    // Frequency 0 lies in the lower pass band, so the gain can be measured there for both
    // parities.
    finishDesign(taps, winType, doNormal, gainAtEnd<+1>);
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
