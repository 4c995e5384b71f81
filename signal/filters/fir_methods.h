// The two methods of FIR filtering. Each filters the next len samples of a stream into an array that they do not
// overlap, and leaves the last L samples in the delay buffer.
//
// A call starts one team for all of its work, however many blocks it stages or chunks it passes, because a team costs
// about as much to start as a few thousand samples take to filter. Every member of the team calls the method, which
// takes its part of the work for itself; the delay buffer is touched by the first member only.
#pragma once

#include <algorithm>

#include "core/library_init.h"
#include "core/team.h"
#include "signal/filters/fir_state.h"
#include "signal/filters/scaled_output.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {

// ---- Direct. The forms for narrower samples use the staging area, up to the input copy. ----

// These return the outputs that the member has written, which lie in one range.
Share directFIRSR_32f(TeamMember member, const FirState32f& state, const float* src, float* dst, int len);
Share ownvogsFIRSR_64f(TeamMember member, const FirState64f& state, const double* src, double* dst, int len);

void directFIRSR64f_32f(TeamMember member, const FirState64f& state, const float* src, float* dst, int len);
void ownsFIRSR64f_16s_Sfs(TeamMember member, const FirState64f& state, const int16_t* src, int16_t* dst, int len,
                          int scaleFactor);

// ---- Overlap-save, for a state with an FFT part. A member returns the worst status of its own transforms. ----

vogResult fftFIRSR_32f(TeamMember member, const FirState32f& state, const float* src, float* dst, int len);
vogResult fftFIRSR_64f(TeamMember member, const FirState64f& state, const double* src, double* dst, int len);
vogResult fftFIRSR64f_32f(TeamMember member, const FirState64f& state, const float* src, float* dst, int len);
vogResult fftFIRSR64f_16s_Sfs(TeamMember member, const FirState64f& state, const int16_t* src, int16_t* dst, int len,
                              int scaleFactor);

// ---- What both methods need ----

template <class State>
int threadsFor(const State& state, ptrdiff_t samples) {
    constexpr int longestUnshared = 1600;
    return samples > longestUnshared ? std::min(state.threads, ownvogGetNumThreads()) : 1;
}

// The threads that a method asks for to filter `len` samples of this type: one, or the team. A longer call never asks
// for fewer, so the team of a call's first piece serves all the pieces after it.
template <class Sample, class State>
int directThreads(const State& state, ptrdiff_t len) {
    if constexpr (std::is_same_v<typename State::Real, float>) {
        return 1;
    } else if constexpr (std::is_same_v<Sample, double>) {
        return threadsFor(state, len);
    } else {
        return threadsFor(state, std::min<ptrdiff_t>(len, directChunk));  // each chunk decides for itself
    }
}

// Overlap-save asks for the team when the blocks after the first (for 64f samples) or all of them (for narrower
// ones) hold more samples than one thread should take.
template <class Sample, class State>
int fftThreads(const State& state, ptrdiff_t len) {
    const ptrdiff_t step = state.fftLength - (state.tapCount - 1);
    const ptrdiff_t shared = std::is_same_v<Sample, double> ? len - step : len;
    return len > step ? threadsFor(state, shared) : 1;
}

// Calls body(block) for the overlap-save blocks of `len` samples, `step` new ones each, that fall to this member.
template <class Body>
void forEachBlockOf(TeamMember member, ptrdiff_t len, ptrdiff_t step, Body body) {
    for (ptrdiff_t block = member.index; block * step < len; block += member.teamSize) body(block);
}

// From samples to the type of the taps, exactly.
template <class Real>
void widen(const Real* src, Real* dst, int count) {
    copyElements(src, dst, count);
}
inline void widen(const float* src, double* dst, int count) { vogsConvert_32f64f(src, dst, count); }
inline void widen(const int16_t* src, double* dst, int count) { vogsConvert_16s64f_Sfs(src, dst, count, 0); }

// The caller's outputs, and the way back to their type.
template <class Sample>
struct FirOutput {
    Sample* samples;
    int scaleFactor = 0;

    template <class Real>
    void write(ptrdiff_t at, const Real* sums, int count) const {
        if constexpr (std::is_same_v<Sample, Real>) {
            copyElements(sums, samples + at, count);
        } else if constexpr (std::is_same_v<Sample, float>) {
            vogsConvert_64f32f(sums, samples + at, count);
        } else {
            ownsFIRScale_64f16s_Sfs(sums, samples + at, count, scaleFactor);
        }
    }
};

// Moves the delay line on by the samples of a call.
template <class State, class Sample>
void rememberSamples(const State& state, const Sample* src, int len) {
    const int fresh = std::min(len, state.tapCount);
    const int kept = state.tapCount - fresh;
    moveElements(state.delayBuffer + fresh, state.delayBuffer, kept);
    widen(src + (len - fresh), state.delayBuffer + kept, fresh);
}

}  // namespace teskvog::TESKVOG_BUILD
