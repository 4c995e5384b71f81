/*
 * Fuzzes FIR, IIR, multi-rate and wavelet filters, filter design and resampling, one chosen per
 * trial. Filters with a state are initialised, run over several blocks and released, and go
 * through the same steps when the initialisation is refused. Lengths are either small enough for
 * real arrays or so large that the call must refuse them, in which case the arrays are empty.
 */
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "tests/fuzz/trial.h"

namespace teskvog::test {
namespace {

// Several calls on one state let the history left by one block reach the next.
constexpr int callsPerState = 3;

// Mostly a length that fits an array, now and then one that must be refused before any array is touched.
int lengthOrTooLong(Trial& trial, int longest, int refusedFrom) {
    // refusedFrom must be a length that the call rejects, because the arrays made for it have no
    // elements.
    return trial.oneIn(32) ? trial.between(refusedFrom, INT_MAX) : trial.length(longest);
}

// An array for a count that the call may refuse.
template <class T>
T* arrayUnlessRefused(Trial& trial, int64_t count) {
    // A count that a call accepts must not exceed this, or the call would be given an empty array.
    constexpr int64_t longestAccepted = 1 << 20;
    return trial.array<T>(count <= longestAccepted ? count : 0);
}

// Calls filter(src, dst, len), in place or not.
template <class Sample, class Filter>
void filterBlock(Trial& trial, int longest, Filter filter) {
    const int len = trial.length(longest);
    Sample* dst = trial.array<Sample>(len);
    // For the in-place half, dst is passed as the source too.
    trial.note(filter(trial.oneIn(2) ? dst : trial.array<Sample>(len), dst, len));
}

// `between` makes the kind's other calls.
template <class State, class Real, class Sample, class Filter, class Between>
void firStory(Trial& trial, vogResult (*init)(State**, const Real*, int, const Sample*), vogResult (*release)(State*),
              Filter filter, Between between) {
    // Up to 600 taps are really allocated; from 30,000,000 on, init has to refuse.
    const int tapCount = lengthOrTooLong(trial, 600, 30'000'000);
    State* state = nullptr;
    const Real* taps = arrayUnlessRefused<Real>(trial, tapCount);
    // Half the trials give no initial delay line.
    trial.note(init(&state, taps, tapCount, trial.oneIn(2) ? nullptr : arrayUnlessRefused<Sample>(trial, tapCount)));
    for (int call = 0; call < callsPerState; ++call) {
        filterBlock<Sample>(trial, 9000, [&](auto src, auto dst, int len) { return filter(src, dst, len, state); });
        // makeArray is handed over as a function, so a fresh array of tapCount samples is made
        // only for a call that is really tried.
        between(state, [&] { return arrayUnlessRefused<Sample>(trial, tapCount); });
    }
    // The release also runs after a refused init, with the pointer as init left it.
    trial.note(release(state));
}

template <auto init, auto release, auto filter, auto... accessors>
void floatingFir(Trial& trial) {
    // The fold goes through the accessors in order and tries each with even odds, so getting and
    // setting the delay line mixes with filtering.
    firStory(trial, init, release, filter, [&](auto* state, auto makeArray) {
        (..., (trial.oneIn(2) ? trial.note(accessors(state, makeArray())) : 0));
    });
}

void fir16s(Trial& trial) {
    // Drawn once and captured by value, so all blocks of one state use the same scale.
    const int scaleFactor = trial.usually(-130, 130);
    firStory(
        trial, Tesk_vogsFIRInitAlloc64f_16s, Tesk_vogsFIRFree64f_16s,
        [=](auto... arguments) { return Tesk_vogsFIR64f_16s_Sfs(arguments..., scaleFactor); }, [](auto...) {});
}

// call(src, dst, iterations, taps, ...); in place, dst holds the inputs too.
template <class Real, class Sample, bool inPlace, class Call>
void multiRate(Trial& trial, Call call) {
    int iterations = trial.length(100);
    int up = trial.length(20);
    int down = trial.length(20);
    // 65536 iterations times at least 32768 is at least 2^31, one more than INT_MAX, so either the
    // input or the output count overflows an int.
    if (trial.oneIn(16)) iterations = 1 << 16, (trial.oneIn(2) ? up : down) = trial.between(1 << 15, INT_MAX);
    const int tapCount = trial.length(1000);
    // Phases usually lie below their factor. std::max keeps the range valid when the factor is
    // zero or negative.
    const int upPhase = trial.usually(0, std::max(up, 1) - 1);
    const int downPhase = trial.usually(0, std::max(down, 1) - 1);
    const int64_t inputs = int64_t{iterations} * down;
    const int64_t outputs = int64_t{iterations} * up;
    // The counts are compared in 64 bits; if they don't fit, the call gets empty arrays.
    const bool fits = iterations > 0 && std::max(inputs, outputs) <= INT_MAX;
    const Sample* src = trial.array<Sample>(fits ? inputs : 0);
    // In place, the array must hold the larger of the two counts: with 10 iterations, up 2 and
    // down 3, that is 30 inputs and not 20 outputs.
    Sample* dst = trial.array<Sample>(fits ? std::max(outputs, inPlace ? inputs : 0) : 0);
    const Real* taps = trial.array<Real>(tapCount);
    // The delay line needs tapCount / up samples, rounded up: 10 taps with up 4 give 13 / 4 = 3.
    Sample* line = trial.array<Sample>(up > 0 ? (int64_t{tapCount} + up - 1) / up : 0);
    trial.note(call(src, dst, iterations, taps, tapCount, up, upPhase, down, downPhase, line));
}

void multiRate32f(Trial& trial) { multiRate<double, float, false>(trial, Tesk_vogsFIRMR64f_Direct_32f); }

void multiRateInPlace(Trial& trial) {
    // The in-place call has no source parameter, so the first argument is dropped and dst supplies
    // the inputs.
    multiRate<double, float, true>(trial, [](auto, auto... rest) { return Tesk_vogsFIRMR64f_Direct_32f_I(rest...); });
}

void multiRate16s(Trial& trial) {
    multiRate<float, int16_t, false>(trial, [&](auto... arguments) {
        return Tesk_vogsFIRMR32f_Direct_16s_Sfs(arguments..., trial.usually(-130, 130));
    });
}

// Often a few steps from a value at which a design changes its ways.
double frequency(Trial& trial) {
    // Half the draws are a multiple of 0.0001 up to 0.5 or, less often, an arbitrary double.
    if (trial.oneIn(2)) return trial.oneIn(4) ? trial.value<double>() : trial.between(0, 5000) * 1e-4;
    // The distance ranges from 0 to 200 / 1024, about 0.195, with steps as fine as 2^-60, on both
    // sides of the chosen value.
    const double distance = std::ldexp(trial.between(-200, 200), -trial.between(10, 60));
    return trial.oneOf({0.0, 0.25, 0.5}) + distance;
}

template <auto design, int edges>
void designFir(Trial& trial) {
    const int len = lengthOrTooLong(trial, 500, 536'870'910);
    double* taps = arrayUnlessRefused<double>(trial, len);
    const int window = trial.usually(-1, 4);
    const int normalise = trial.usually(0, 1);
    const double first = frequency(trial);
    // Designs with two edges draw them independently, so the second may be below the first.
    if constexpr (edges == 1) {
        trial.note(design(first, taps, len, window, normalise));
    } else {
        trial.note(design(first, frequency(trial), taps, len, window, normalise));
    }
}

template <auto design>
void designIir(Trial& trial) {
    const int order = trial.usually(0, 13);
    // Most ripples are spread evenly by exponent, from 2^-53 to 2^5.
    const double ripple = trial.oneIn(8) ? trial.value<double>() : std::exp2(trial.between(-530, 50) * 0.1);
    double* taps = arrayUnlessRefused<double>(trial, 2 * int64_t{order} + 2);
    // The taps are examined only after success, as a refused design need not have written them.
    if (trial.note(design(frequency(trial), ripple, order, taps, trial.usually(0, 2))) != vogOk) return;
    for (int k = 0; k < 2 * order + 2; ++k) {
        double tap = 0;
        // Copying the bytes reads a tap without assuming that `taps` is aligned for a double.
        std::memcpy(&tap, static_cast<const void*>(taps + k), sizeof tap);
        // A successful design must give finite taps; aborting makes a breach visible to the
        // fuzzer.
        if (!std::isfinite(tap)) std::abort();
    }
}

void iir(Trial& trial) {
    const int order = lengthOrTooLong(trial, 280, 29'826'045);
    // There are order + 1 taps for either half of the filter. Near INT_MAX the doubled order would
    // overflow an int, hence the 64 bits.
    const double* taps = arrayUnlessRefused<double>(trial, 2 * int64_t{order} + 2);
    const double* line = trial.oneIn(2) ? nullptr : arrayUnlessRefused<double>(trial, order);
    vogsIIRFilter_64f* state = nullptr;
    trial.note(Tesk_vogsIIRInitAlloc_64f(&state, taps, order, line));
    for (int call = 0; call < callsPerState; ++call) {
        filterBlock<double>(trial, 2100, [&](auto... arguments) { return Tesk_vogsIIR_64f(arguments..., state); });
    }
    trial.note(Tesk_vogsIIRFree_64f(state));
}

// The order of the members matters: they are initialised as declared, and `taps` needs `len` to be
// set.
struct WaveletBand {
    int len, offset;
    const float* taps;

    explicit WaveletBand(Trial& trial)
        : len(lengthOrTooLong(trial, 64, 1 << 28)),
          offset(trial.oneIn(2) ? trial.between(-2, 3) : lengthOrTooLong(trial, 300, 1 << 28)),
          taps(arrayUnlessRefused<float>(trial, len)) {}

    // Gives the delay line length that the get and set calls need. For 8 taps at offset 3 it is 10
    // forward and (8 + 3 - 1) / 2 = 5 inverse.
    [[nodiscard]] int64_t delay(bool forward) const {
        return forward ? int64_t{len} + offset - 1 : (len + std::abs(int64_t{offset}) - 1) / 2;
    }
};

template <class State, auto init, auto release, auto get, auto set>
void wavelet(Trial& trial) {
    // The state type alone decides the direction, and with it both the transform called and the
    // delay line lengths.
    constexpr bool forward = std::is_same_v<State, vogsWTFwdFilter_32f>;
    const WaveletBand low(trial);
    const WaveletBand high(trial);
    State* state = nullptr;
    trial.note(init(&state, low.taps, low.len, low.offset, high.taps, high.len, high.offset));
    for (int call = 0; call < callsPerState; ++call) {
        const int len = lengthOrTooLong(trial, 600, 1 << 30);
        // The whole signal has two samples for each one in a band. A length of 1 << 30 already
        // makes that more than an int can hold.
        float* whole = arrayUnlessRefused<float>(trial, 2 * int64_t{len});
        float* lowBand = arrayUnlessRefused<float>(trial, len);
        float* highBand = arrayUnlessRefused<float>(trial, len);
        if constexpr (forward) {
            trial.note(Tesk_vogsWTFwd_32f(whole, lowBand, highBand, len, state));
        } else {
            trial.note(Tesk_vogsWTInv_32f(lowBand, highBand, len, whole, state));
        }
        float* lowLine = arrayUnlessRefused<float>(trial, low.delay(forward));
        float* highLine = arrayUnlessRefused<float>(trial, high.delay(forward));
        trial.note(trial.oneIn(2) ? get(state, lowLine, highLine) : set(state, lowLine, highLine));
    }
    trial.note(release(state));
}

template <class Sample, auto sample, bool up>
void resample(Trial& trial) {
    const int len = trial.length(5000);
    int factor = up ? trial.length(9) : trial.usually(0, 20);
    // Picks a factor whose product with len exceeds INT_MAX: for len 1000 it is at least
    // 2,147,484, giving 2,147,484,000. A len of 1 is left out because INT_MAX / len + 1 would
    // itself overflow.
    if (up && len > 1 && trial.oneIn(16)) factor = trial.between(INT_MAX / len + 1, INT_MAX);
    int phase = trial.usually(0, std::max(factor, 1) - 1);
    // Rounded up, since phase 0 keeps the most samples: 10 samples at factor 4 keep those at 0, 4
    // and 8, and (10 + 3) / 4 = 3.
    const int64_t kept = factor > 0 ? (int64_t{len} + factor - 1) / factor : 0;
    Sample* dst = arrayUnlessRefused<Sample>(trial, up ? int64_t{len} * factor : kept);
    trial.note(sample(trial.array<Sample>(len), len, dst, trial.array<int>(1), factor, &phase));
    // The call received the address of `phase`, so this notes the value as the call left it.
    trial.note(phase);
}

}  // namespace

void exercise(Trial& trial) {
    trial.oneOf({
        floatingFir<Tesk_vogsFIRInitAlloc_32f, Tesk_vogsFIRFree_32f, Tesk_vogsFIR_32f, Tesk_vogsFIRGetTaps_32f,
                    Tesk_vogsFIRGetDlyLine_32f, Tesk_vogsFIRSetDlyLine_32f>,
        floatingFir<Tesk_vogsFIRInitAlloc_64f, Tesk_vogsFIRFree_64f, Tesk_vogsFIR_64f, Tesk_vogsFIRGetDlyLine_64f,
                    Tesk_vogsFIRSetDlyLine_64f>,
        floatingFir<Tesk_vogsFIRInitAlloc64f_32f, Tesk_vogsFIRFree64f_32f, Tesk_vogsFIR64f_32f,
                    Tesk_vogsFIRGetDlyLine64f_32f, Tesk_vogsFIRSetDlyLine64f_32f>,
        fir16s,
        multiRate32f,
        multiRateInPlace,
        multiRate16s,
        designFir<Tesk_vogsFIRGenLowpass_64f, 1>,
        designFir<Tesk_vogsFIRGenHighpass_64f, 1>,
        designFir<Tesk_vogsFIRGenBandpass_64f, 2>,
        designFir<Tesk_vogsFIRGenBandstop_64f, 2>,
        designIir<Tesk_vogsIIRGenLowpass_64f>,
        designIir<Tesk_vogsIIRGenHighpass_64f>,
        iir,
        wavelet<vogsWTFwdFilter_32f, Tesk_vogsWTFwdInitAlloc_32f, Tesk_vogsWTFwdFree_32f, Tesk_vogsWTFwdGetDlyLine_32f,
                Tesk_vogsWTFwdSetDlyLine_32f>,
        wavelet<vogsWTInvFilter_32f, Tesk_vogsWTInvInitAlloc_32f, Tesk_vogsWTInvFree_32f, Tesk_vogsWTInvGetDlyLine_32f,
                Tesk_vogsWTInvSetDlyLine_32f>,
        resample<int16_t, Tesk_vogsSampleDown_16s, false>,
        resample<float, Tesk_vogsSampleDown_32f, false>,
        resample<float, Tesk_vogsSampleUp_32f, true>,
    })(trial);
}

}  // namespace teskvog::test
