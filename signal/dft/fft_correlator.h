// Cyclic correlation by FFT, with the plan and the memory for one call.
#pragma once

#include "signal/dft/padded_fft.h"

namespace teskvog::TESKVOG_BUILD {

class FftCorrelator {
public:
    // Has `arrays` arrays of the FFT's length. It can do without the FFT's buffer: each transform then takes its own.
    FftCorrelator(int64_t leastPoints, int arrays)
        : fft_(leastPoints),
          buffer_(fft_.bufferBytes()),
          area_(allocateWorkArea(fft_.status() == vogOk ? arrays * points() : 0)) {}

    // Nothing else may be asked unless this is vogOk.
    [[nodiscard]] vogResult status() const {
        if (fft_.status() != vogOk) return fft_.status();
        return area_.failed() ? vogErrNoMemory : vogOk;
    }

    [[nodiscard]] int64_t points() const { return fft_.points(); }
    [[nodiscard]] float* array(int index) const { return area_.data() + index * points(); }

    // The spectrum of `lead` zeros followed by the samples.
    vogResult transform(float* spectrum, const float* samples, ptrdiff_t count, ptrdiff_t lead = 0) const {
        fft_.pad(spectrum, samples, count, lead);
        return ownvogsFFTFwd_RToFreqOrder_32f(spectrum, spectrum, fft_.plan(), buffer_.data());
    }

    // Replaces the spectrum of x by the sums of pattern[i] * x[i + m] for each m. The pattern's spectrum is lost.
    vogResult correlate(float* spectrum, float* patternSpectrum) const {
        ownvogsMulFreqOrderConj_32f_I(spectrum, patternSpectrum, fft_.points());
        return ownvogsFFTInv_FreqOrderToR_32f(patternSpectrum, spectrum, fft_.plan(), buffer_.data());
    }

private:
    PaddedFft fft_;
    Scratch<uint8_t> buffer_;
    Scratch<float> area_;
};

}  // namespace teskvog::TESKVOG_BUILD
