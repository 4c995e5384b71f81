/*
 * Times Hilbert transforms, convolutions and cross-correlations against FFTW, or against a plain
 * loop for a short filter. The family at the end registers the cases before main, while operands
 * and plans are made when a case's set-up runs, outside the timing. FFTW plans keep raw pointers
 * to the arrays they were planned on, so a job must hold those arrays as long as its plans.
 * Measuring overwrites them as well, so inputs are filled after planning or kept in arrays that no
 * plan was made on.
 */
#include <fftw3.h>

#include <array>

#include "bench/contest.h"

namespace teskvog::bench {
namespace {

using FftwPlan = std::shared_ptr<fftwf_plan_s>;

// Copies of a job share one plan, which is destroyed with the last copy.
FftwPlan owning(fftwf_plan plan) { return {plan, fftwf_destroy_plan}; }

fftwf_complex* asComplex(const Array<float>& parts) { return reinterpret_cast<fftwf_complex*>(parts.data()); }

// FFTW does only the two transforms, and neither doubles, zeroes nor scales the bins.
void addHilbert(int length) {
    const auto ours = [length]() -> Job {
        vogsHilbertPlan_32f32fc* made = nullptr;
        require(Tesk_vogsHilbertInitAlloc_32f32fc(&made, length, vogHintDefault));
        const std::shared_ptr<vogsHilbertPlan_32f32fc> plan(made, Tesk_vogsHilbertFree_32f32fc);
        const Array<float> src(length), dst(2L * length);
        return [=] {
            require(Tesk_vogsHilbert_32f32fc(src.data(), reinterpret_cast<vogComplex32f*>(dst.data()), plan.get()));
        };
    };
    const auto fftw = [length]() -> Job {
        // The inverse reads length complex bins, hence 2 * length floats, although the forward
        // transform writes just length / 2 + 1 of them, 501 for a length of 1000.
        const Array<float> src(length), spectrum(2L * length), dst(2L * length);
        const auto forward = owning(fftwf_plan_dft_r2c_1d(length, src.data(), asComplex(spectrum), FFTW_MEASURE));
        const auto inverse =
            owning(fftwf_plan_dft_1d(length, asComplex(spectrum), asComplex(dst), FFTW_BACKWARD, FFTW_MEASURE));
        std::ranges::copy(test::randomValues<float>(length), src.data());  // planning has overwritten it
        // The arrays are captured to keep alive the memory that both plans point into.
        return [forward, inverse, arrays = std::array{src, spectrum, dst}] {
            fftwf_execute(forward.get());
            fftwf_execute(inverse.get());
        };
    };
    add({"dft", "Hilbert_" + std::to_string(length), ours, {{"FFTW", fftw}}});
}

// The two lengths must stay first, since the arrays' initialisers read them in declaration order.
// Copies share elements, so a filter that holds a copy still writes to the same dst.
struct Operands {
    int longLen, shortLen;
    Array<float> signal{static_cast<size_t>(longLen)};
    Array<float> taps{static_cast<size_t>(shortLen)};
    Array<float> dst{static_cast<size_t>(outputs())};

    [[nodiscard]] int outputs() const { return longLen + shortLen - 1; }
};

// Overlap-save with ready plans, in one block if `points` has room for the whole result. A correlation is the
// convolution with the reversed taps.
class FftwFilter {
public:
    FftwFilter(const Operands& in, int points, bool correlate) : in_(in), points_(points), correlate_(correlate) {}

    // The taps are transformed anew in each call, so that this work is part of the time.
    void operator()() const {
        float* block = block_.data();
        if (correlate_) {
            std::reverse_copy(in_.taps.data(), in_.taps.data() + in_.shortLen, block);
        } else {
            std::copy_n(in_.taps.data(), in_.shortLen, block);
        }
        transform(in_.shortLen, tapSpectrum_);
        // FFTW does not normalise, so a forward and an inverse transform together multiply by
        // points_. Scaling the tap spectrum once corrects every block.
        const float scale = 1.0F / static_cast<float>(points_);
        for (int i = 0; i < points_ + 2; ++i) tapSpectrum_.data()[i] *= scale;

        // Each block gives points_ - shortLen + 1 valid outputs: 4096 points and 512 taps give
        // 3585. With 4096 x 4096 the 8191 outputs fit into 8192 points, and one block does it all.
        const int step = points_ >= in_.outputs() ? points_ : points_ - in_.shortLen + 1;
        for (int start = 0; start < in_.outputs(); start += step) {
            // Later blocks begin shortLen - 1 samples early, and that many outputs, spoilt by
            // circular wrap-around, are dropped below. The first block has no earlier samples and
            // relies on the zeros after its input instead.
            const int lead = start == 0 ? 0 : in_.shortLen - 1;
            // Near the end, start may lie beyond longLen and make the second term negative. The
            // count stays positive, because start is less than longLen + shortLen - 1.
            const int count = lead + std::min(step, in_.longLen - start);
            std::copy_n(in_.signal.data() + start - lead, count, block);
            transform(count, spectrum_);
            multiply(tapSpectrum_.data(), spectrum_.data());
            fftwf_execute(inverse_.get());
            std::copy_n(block + lead, std::min(step, in_.outputs() - start), in_.dst.data() + start);
        }
    }

private:
    void transform(int count, const Array<float>& spectrum) const {
        std::fill(block_.data() + count, block_.data() + points_, 0.0F);
        // The plan was made for spectrum_ but also runs on tapSpectrum_, which FFTW permits if the
        // alignment is the same; both come from the same allocator.
        fftwf_execute_dft_r2c(forward_.get(), block_.data(), asComplex(spectrum));
    }

    void multiply(const float* __restrict w, float* __restrict z) const {
        for (ptrdiff_t i = 0; i < points_ + 2; i += 2) {
            // The real part waits in a temporary because the next line still needs the old z[i].
            const float re = z[i] * w[i] - z[i + 1] * w[i + 1];
            z[i + 1] = z[i] * w[i + 1] + z[i + 1] * w[i];
            z[i] = re;
        }
    }

    Operands in_;
    int points_;
    bool correlate_;
    // Declaration order matters: points_ sizes these arrays, and the plans below are made on them.
    Array<float> block_{points_ + 0UL}, spectrum_{points_ + 2UL}, tapSpectrum_{points_ + 2UL};
    FftwPlan forward_ = owning(fftwf_plan_dft_r2c_1d(points_, block_.data(), asComplex(spectrum_), FFTW_MEASURE));
    FftwPlan inverse_ = owning(fftwf_plan_dft_c2r_1d(points_, asComplex(spectrum_), block_.data(), FFTW_MEASURE));
};

// A tap at a time, so that the compiler can vectorise it.
void plainLoop(const Operands& in, bool correlate) {
    const float* __restrict signal = in.signal.data();
    float* __restrict dst = in.dst.data();
    std::fill_n(dst, in.outputs(), 0.0F);
    for (int j = 0; j < in.shortLen; ++j) {
        // With 32 taps a correlation starts from taps[31], which makes it a convolution with the
        // reversed taps.
        const float tap = in.taps.data()[correlate ? in.shortLen - 1 - j : j];
        for (int i = 0; i < in.longLen; ++i) dst[i + j] += tap * signal[i];
    }
}

// With no FFT length, the peer is the plain loop.
void addFilters(int longLen, int shortLen, int points = 0) {
    for (const bool correlate : {false, true}) {
        const auto ours = [=]() -> Job {
            return [correlate, in = Operands{longLen, shortLen}] {
                // Lags starting at 1 - shortLen cover the full correlation: 512 taps on 65536
                // samples give 66047 lags, from -511 to 65535.
                require(correlate ? Tesk_vogsCrossCorr_32f(in.taps.data(), in.shortLen, in.signal.data(), in.longLen,
                                                           in.dst.data(), in.outputs(), 1 - in.shortLen)
                                  : Tesk_vogsConv_32f(in.signal.data(), in.longLen, in.taps.data(), in.shortLen,
                                                      in.dst.data()));
            };
        };
        const auto peer = [=]() -> Job {
            const Operands in{longLen, shortLen};
            if (points) return FftwFilter(in, points, correlate);
            return [=] { plainLoop(in, correlate); };
        };
        const std::string size = std::to_string(longLen) + "x" + std::to_string(shortLen);
        add({"dft", (correlate ? "CrossCorr_" : "Conv_") + size, ours, {{points ? "FFTW" : "loop", peer}}});
    }
}

const Family family([] {
    // The lengths include a power of two, the odd composite 1155 = 3 * 5 * 7 * 11 and the prime
    // 4099.
    for (const int length : {1000, 1024, 1155, 4099, 44100, 48000}) addHilbert(length);
    addFilters(4096, 4096, 8192);
    addFilters(65536, 512, 4096);
    addFilters(1024, 32);
});

}  // namespace
}  // namespace teskvog::bench
