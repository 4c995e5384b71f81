// Polyphase FIR filtering with a change of rate. Only the kept outputs are formed, from the taps that meet a sample.
#include <algorithm>
#include <cmath>

#include "core/checks.h"
#include "core/scratch.h"
#include "core/simd.h"
#include "signal/filters/scaled_output.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr ptrdiff_t productsPerStep = 16;

// From this many taps in a phase, a sum over the delay line starts with the entries before a 32-byte boundary.
template <class Sample>
constexpr ptrdiff_t headFrom = std::is_same_v<Sample, float> ? productsPerStep : 861;

struct Rates {
    int64_t iterations, up, upPhase, down, downPhase;

    [[nodiscard]] int64_t inputs() const { return iterations * down; }
    [[nodiscard]] int64_t outputs() const { return iterations * up; }
};

vogResult checkMultiRate(const void* pSrc, void* pDst, const void* pTaps, int tapsLen, Rates rates, void* pDlyLine) {
    if (anyNull(pSrc, pDst)) return vogErrNullPointer;
    if (rates.iterations < 1) return vogErrBadSize;
    if (anyNull(pTaps)) return vogErrNullPointer;
    if (tapsLen < 1) return vogErrTapCount;
    if (rates.up < 1 || rates.down < 1) return vogErrRateFactor;
    if (rates.upPhase < 0 || rates.upPhase >= rates.up) return vogErrRatePhase;
    if (rates.downPhase < 0 || rates.downPhase >= rates.down) return vogErrRatePhase;
    if (anyNull(pDlyLine)) return vogErrNullPointer;
    return std::max(rates.inputs(), rates.outputs()) > INT32_MAX ? vogErrBadSize : vogOk;
}

// Walks from one output to the next without a division.
class OutputClock {
public:
    int64_t newest;  // the index of the latest sample; -1 is the first entry of the delay line
    int64_t phase;   // the time since that sample, and so the index of its tap

    explicit OutputClock(Rates rates)
        : newest((rates.downPhase - rates.upPhase + rates.up) / rates.up - 1),
          phase((rates.downPhase - rates.upPhase + rates.up) % rates.up),
          up_(rates.up),
          wholeSamples_(rates.down / rates.up),
          remainder_(rates.down % rates.up) {}

    void advance() {
        const bool carry = phase + remainder_ >= up_;
        newest += wholeSamples_ + carry;
        phase += remainder_ - (carry ? up_ : 0);
    }

private:
    int64_t up_, wholeSamples_, remainder_;
};

// The caller's delay line, newest first, and how much of the source has entered it.
template <class Sample>
struct DelayLine {
    Sample* entries;
    ptrdiff_t length;
    ptrdiff_t consumed = 0;

    void consumeUpTo(const Sample* src, ptrdiff_t end) {
        const ptrdiff_t count = std::min(end - consumed, length);
        if (count == 0) return;
        std::memmove(static_cast<void*>(entries + count), static_cast<void*>(entries),
                     (length - count) * sizeof(Sample));
        for (ptrdiff_t t = 0; t < count; ++t) storeOne(entries + t, loadOne(src + end - 1 - t));
        consumed = end;
    }
};

// The sum of taps[first + i * stride] * samples[newest + i * direction] for i below count.
template <class Real, class Sample, int direction>
struct PhaseSum {
    static constexpr int chains = 64 / sizeof(Real);
    using Chains = Vec<Real, chains>;

    const Real* taps;
    ptrdiff_t first, stride, count;
    const Sample* samples;
    ptrdiff_t newest;

    [[nodiscard]] Real addSingly(Real sum, ptrdiff_t begin, ptrdiff_t end) const {
        for (ptrdiff_t i = begin; i < end; ++i) {
            sum += loadOne(taps + first + i * stride) * loadOne(samples + newest + i * direction);
        }
        return sum;
    }

    [[nodiscard]] Chains tapsFrom(ptrdiff_t i) const {
        if (stride == 1) return load<Chains>(taps + first + i);
        Chains gathered{};
        unrolled<chains>([&](int r) { gathered[r] = loadOne(taps + first + (i + r) * stride); });
        return gathered;
    }

    [[nodiscard]] Chains samplesFrom(ptrdiff_t i) const {
        if constexpr (direction > 0) return convert<Real>(load<Vec<Sample, chains>>(samples + newest + i));

        // In halves: the shuffle across a whole register comes with a false dependence on the previous step.
        const auto halfFrom = [&](ptrdiff_t at) {
            return convert<Real>(reversed(load<Vec<Sample, chains / 2>>(samples + newest - at - (chains / 2 - 1))));
        };
        return concat(halfFrom(i), halfFrom(i + chains / 2));
    }

    // The first `head` products start the first chain, and those that fill no step are added last.
    [[nodiscard]] Real total(ptrdiff_t head) const {
        if (count < head + productsPerStep) return addSingly(0, 0, count);
        const ptrdiff_t end = count - (count - head) % productsPerStep;
        Chains sums{addSingly(0, 0, head)};
        for (ptrdiff_t i = head; i < end; i += chains) sums += tapsFrom(i) * samplesFrom(i);
        return addSingly(foldHalves(sums), end, count);
    }
};

template <class Sample>
ptrdiff_t headLength(const Sample* delayLine, ptrdiff_t count) {
    if (count < headFrom<Sample>) return 0;
    return isAligned(delayLine, sizeof(Sample)) ? bytesToBoundary(delayLine, 32) / sizeof(Sample) : count;
}

// The first `warmUp` outputs take their samples from the delay line, the others straight from the source.
template <class Real, class Sample, class Finish>
void filterMultiRate(const Sample* src, Sample* dst, const Real* taps, int tapsLen, Rates rates, Sample* entries,
                     int64_t warmUp, Finish finish) {
    const ptrdiff_t fewestTaps = tapsLen / rates.up;
    const ptrdiff_t longerPhases = tapsLen % rates.up;
    const auto tapsIn = [=](int64_t phase) { return fewestTaps + (phase < longerPhases); };
    DelayLine<Sample> delayLine{entries, tapsIn(0)};
    OutputClock clock(rates);

    int64_t t = 0;
    for (; t < warmUp; ++t, clock.advance()) {
        delayLine.consumeUpTo(src, clock.newest + 1);
        const PhaseSum<Real, Sample, +1> sum{taps, clock.phase, rates.up, tapsIn(clock.phase), entries, 0};
        storeOne(dst + t, finish(sum.total(headLength(entries, sum.count))));
    }
    for (; t < rates.outputs(); ++t, clock.advance()) {
        const PhaseSum<Real, Sample, -1> sum{taps, clock.phase, rates.up, tapsIn(clock.phase), src, clock.newest};
        storeOne(dst + t, finish(sum.total(0)));
    }
    delayLine.consumeUpTo(src, rates.inputs());
}

int16_t roundAwayAndSaturate(float value) {
    if (value < INT16_MIN) return INT16_MIN;
    if (value > INT16_MAX) return INT16_MAX;
    if (std::isnan(value)) return 0;
    return static_cast<int16_t>(value + std::copysign(0.5, value));
}

}  // namespace

vogResult vogsFIRMR64f_Direct_32f(const float* pSrc, float* pDst, int numIters, const double* pTaps, int tapsLen,
                                  int upFactor, int upPhase, int downFactor, int downPhase, float* pDlyLine) {
    const Rates rates{numIters, upFactor, upPhase, downFactor, downPhase};
    if (const vogResult error = checkMultiRate(pSrc, pDst, pTaps, tapsLen, rates, pDlyLine)) return error;

    // From time max(upFactor, tapsLen) on, every window lies within the source.
    const int64_t warmUpTime = std::max(std::max(upFactor, tapsLen) - downPhase, 0);
    const int64_t warmUp = std::min(divideRoundingUp(warmUpTime, downFactor), rates.outputs());
    filterMultiRate(pSrc, pDst, pTaps, tapsLen, rates, pDlyLine, warmUp,
                    [](double sum) { return static_cast<float>(sum); });
    return vogOk;
}

vogResult vogsFIRMR64f_Direct_32f_I(float* pSrcDst, int numIters, const double* pTaps, int tapsLen, int upFactor,
                                    int upPhase, int downFactor, int downPhase, float* pDlyLine) {
    const Rates rates{numIters, upFactor, upPhase, downFactor, downPhase};
    if (const vogResult error = checkMultiRate(pSrcDst, pSrcDst, pTaps, tapsLen, rates, pDlyLine)) return error;
    const Scratch<float> inputs(rates.inputs());
    if (inputs.failed()) return vogErrNoMemory;
    copyElements(pSrcDst, inputs.data(), rates.inputs());
    return vogsFIRMR64f_Direct_32f(inputs.data(), pSrcDst, numIters, pTaps, tapsLen, upFactor, upPhase, downFactor,
                                   downPhase, pDlyLine);
}

vogResult vogsFIRMR32f_Direct_16s_Sfs(const int16_t* pSrc, int16_t* pDst, int numIters, const float* pTaps, int tapsLen,
                                      int upFactor, int upPhase, int downFactor, int downPhase, int16_t* pDlyLine,
                                      int scaleFactor) {
    const Rates rates{numIters, upFactor, upPhase, downFactor, downPhase};
    if (const vogResult error = checkMultiRate(pSrc, pDst, pTaps, tapsLen, rates, pDlyLine)) return error;
    const float multiplier = outputMultiplier(scaleFactor);
    filterMultiRate(pSrc, pDst, pTaps, tapsLen, rates, pDlyLine, rates.outputs(),
                    [multiplier](float sum) { return roundAwayAndSaturate(sum * multiplier); });
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
