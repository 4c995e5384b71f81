// FIR filtering in the time domain.
#include "core/addresses.h"
#include "core/blocks.h"
#include "core/team.h"
#include "signal/filters/fir_kernels.h"
#include "signal/filters/fir_methods.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr int long32fFromTaps = 32;
constexpr int long64fFromTaps = 16;
constexpr int long64fFromLength = 512;

// Moves the delay line on by `count` samples that have been joined to it.
void dropOldest(float* buffer, int count, int tapCount) { ownvogsMove_32f(buffer + count, buffer, tapCount); }
void dropOldest(double* buffer, int count, int tapCount) { ownvogsMove_64f(buffer + count, buffer, tapCount); }

// The first outputs of a pass need the history, so their samples are joined to it in the delay buffer. Calls
// fromBuffer(run, count) for those and fromSource(run, first output, count) for the others, if there are any.
template <class State, class Sample, class FromBuffer, class FromSource>
void directPass(const State& state, const Sample* src, int len, FromBuffer fromBuffer, FromSource fromSource) {
    const int joined = len <= state.directBlockLimit ? len : state.directBlockLimit - 1;
    widen(src, state.delayBuffer + state.tapCount, joined);
    fromBuffer(state.delayBuffer + 1, joined);
    if (joined == len) return dropOldest(state.delayBuffer, len, state.tapCount);
    rememberSamples(state, src, len);
    fromSource(src + (joined - (state.tapCount - 1)), joined, len - joined);
}

// One chunk of narrower samples, whose sums pass through the staging area.
template <auto& kernel, class Sample>
void filterChunk(const FirState64f& state, const Sample* src, FirOutput<Sample> output, int len) {
    const auto fromBuffer = [&](const double* run, int count) {
        ownvogsFIRDirect_64f(state.broadcastTaps, run, state.staging, count, state.tapCount, false);
        output.write(0, state.staging, count);
    };
    const auto fromSource = [&](const Sample* run, int first, int count) {
        runTeam(threadsFor(state, len), [&](TeamMember member) {
            const Share share = member.evenShare(count);
            if (share.count == 0) return;
            double* sums = state.staging + ptrdiff_t{member.index} * roundUp(count / member.teamSize, 2);
            kernel(state.broadcastTaps, run + share.begin, sums, share.count, state.tapCount);
            output.write(first + share.begin, sums, share.count);
        });
    };
    directPass(state, src, len, fromBuffer, fromSource);
}

template <auto& kernel, class Sample>
void filterInChunks(const FirState64f& state, const Sample* src, Sample* dst, int len, int scaleFactor = 0) {
    forEachChunk(len, directChunk, [&](ptrdiff_t at, int count) {
        filterChunk<kernel, Sample>(state, src + at, {dst + at, scaleFactor}, count);
    });
}

}  // namespace

void directFIRSR_32f(const FirState32f& state, const float* src, float* dst, int len) {
    const int tapCount = state.tapCount;
    const auto filter = [&](const float* run, int first, int count) {
        if (tapCount >= long32fFromTaps) {
            ownvogsFIRDirectLong_32f(state.reversedTaps + phaseTableOffset(tapCount), run, dst + first, count,
                                     tapCount);
        } else {
            ownvogsFIRDirectShort_32f(state.broadcastTaps, run, dst + first, count, tapCount);
        }
    };
    directPass(state, src, len, [&](const float* run, int count) { filter(run, 0, count); }, filter);
}

void ownvogsFIRSR_64f(const FirState64f& state, const double* src, double* dst, int len) {
    const bool longKernel = state.tapCount >= long64fFromTaps && len >= long64fFromLength;
    const double* taps = longKernel ? state.reversedTaps : state.broadcastTaps;
    const auto fromBuffer = [&](const double* run, int count) {
        ownvogsFIRDirect_64f(taps, run, dst, count, state.tapCount, longKernel);
    };
    const auto fromSource = [&](const double* run, int first, int count) {
        runTeam(threadsFor(state, len), [&](TeamMember member) {
            const Share share = member.evenShare(count);
            ownvogsFIRDirect_64f(taps, run + share.begin, dst + first + share.begin, share.count, state.tapCount,
                                 longKernel);
        });
    };
    directPass(state, src, len, fromBuffer, fromSource);
}

void directFIRSR64f_32f(const FirState64f& state, const float* src, float* dst, int len) {
    filterInChunks<ownvogsFIRDirect_64f32f>(state, src, dst, len);
}

void ownsFIRSR64f_16s_Sfs(const FirState64f& state, const int16_t* src, int16_t* dst, int len, int scaleFactor) {
    filterInChunks<ownvogsFIRDirect_64f16s>(state, src, dst, len, scaleFactor);
}

}  // namespace teskvog::TESKVOG_BUILD
