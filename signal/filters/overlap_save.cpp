// FIR filtering by FFT. A block is L - 1 earlier samples and then new ones; the product of its spectrum and the taps'
// is a cyclic convolution, in which only the outputs of the new samples have not wrapped around.
#include "core/team.h"
#include "signal/fft/real_transforms.h"
#include "signal/filters/fir_methods.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

template <auto& forward, auto& multiply, auto& inverse, class State, class Real>
vogResult convolveWith(const State& state, const Real* block, Real* result, uint8_t* work) {
    if (const vogResult error = forward(block, result, state.plan, work)) return error;
    multiply(state.tapsSpectrum, result, state.fftLength);
    return inverse(result, result, state.plan, work);
}

vogResult convolve(const FirState32f& state, const float* block, float* result, uint8_t* work) {
    return convolveWith<ownvogsFFTFwd_RToEndsFirst_32f, ownvogsMulEndsFirst_32f_I, ownvogsFFTInv_EndsFirstToR_32f>(
        state, block, result, work);
}

vogResult convolve(const FirState64f& state, const double* block, double* result, uint8_t* work) {
    return convolveWith<ownvogsFFTFwd_RToEndsFirst_64f, ownvogsMulEndsFirst_64f_I, ownvogsFFTInv_EndsFirstToR_64f>(
        state, block, result, work);
}

template <class State, class Sample>
class OverlapSave {
public:
    OverlapSave(const State& state, const Sample* src, FirOutput<Sample> output, int len)
        : state_(state), src_(src), output_(output), len_(len) {}

    // The blocks are dealt to the team in turn, the first, which reads and then moves the delay line, to the first
    // member. A block gives the same bits whichever member filters it. A member carries on after an error.
    [[nodiscard]] vogResult run(TeamMember member) const {
        const auto worker = member.takingPart(fftThreads<Sample>(state_, len_));
        if (!worker) return vogOk;
        vogResult worst = vogOk;
        forEachBlockOf(*worker, len_, step_,
                       [&](ptrdiff_t block) { worst = std::min(worst, filterBlock(block, worker->index)); });
        return worst;
    }

private:
    using Real = typename State::Real;

    // Where the block's samples are to be found: in `buffer`, unless the source can serve as it is.
    const Real* gather(ptrdiff_t first, int count, Real* buffer) const {
        if (first == 0) {
            copyElements(state_.delayBuffer + 1, buffer, overlap_);
            widen(src_, buffer + overlap_, count);
            rememberSamples(state_, src_, len_);  // no other block reads the delay buffer
        } else {
            if constexpr (std::is_same_v<Sample, Real>) {
                if (count == step_) return src_ + (first - overlap_);
            }
            widen(src_ + (first - overlap_), buffer, overlap_ + count);
        }
        zeroElements(buffer + overlap_ + count, step_ - count);
        return buffer;
    }

    [[nodiscard]] vogResult filterBlock(ptrdiff_t block, ptrdiff_t thread) const {
        Real* buffer = state_.blockBuffers + thread * state_.fftLength;
        uint8_t* work = state_.workBuffers + thread * state_.workBytes;
        const ptrdiff_t first = block * step_;
        const int count = static_cast<int>(std::min(step_, len_ - first));
        if (const vogResult error = convolve(state_, gather(first, count, buffer), buffer, work)) return error;
        output_.write(first, buffer + overlap_, count);
        return vogOk;
    }

    const State& state_;
    const Sample* src_;
    FirOutput<Sample> output_;
    ptrdiff_t len_;
    int overlap_ = state_.tapCount - 1;
    ptrdiff_t step_ = state_.fftLength - overlap_;
};

}  // namespace

vogResult fftFIRSR_32f(TeamMember member, const FirState32f& state, const float* src, float* dst, int len) {
    return OverlapSave(state, src, {dst}, len).run(member);
}

vogResult fftFIRSR_64f(TeamMember member, const FirState64f& state, const double* src, double* dst, int len) {
    return OverlapSave(state, src, {dst}, len).run(member);
}

vogResult fftFIRSR64f_32f(TeamMember member, const FirState64f& state, const float* src, float* dst, int len) {
    return OverlapSave(state, src, {dst}, len).run(member);
}

vogResult fftFIRSR64f_16s_Sfs(TeamMember member, const FirState64f& state, const int16_t* src, int16_t* dst, int len,
                              int scaleFactor) {
    return OverlapSave(state, src, {dst, scaleFactor}, len).run(member);
}

}  // namespace teskvog::TESKVOG_BUILD
