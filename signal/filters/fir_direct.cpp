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

// The first outputs of a pass need the history, so the first member joins their samples to it in the delay buffer and
// calls fromBuffer(run, count) for them. If there are outputs after them, every member calls fromSource(run, first
// output, count) for those, and takes its share; those read only the caller's samples.
template <class State, class Sample, class FromBuffer, class FromSource>
void directPass(TeamMember member, const State& state, const Sample* src, int len, FromBuffer fromBuffer,
                FromSource fromSource) {
    const int joined = len <= state.directBlockLimit ? len : state.directBlockLimit - 1;
    if (member.index == 0) {
        widen(src, state.delayBuffer + state.tapCount, joined);
        fromBuffer(state.delayBuffer + 1, joined);
        if (joined == len) {
            dropOldest(state.delayBuffer, len, state.tapCount);
        } else {
            rememberSamples(state, src, len);
        }
    }
    if (joined < len) fromSource(src + (joined - (state.tapCount - 1)), joined, len - joined);
}

// One chunk of narrower samples, whose sums pass through the staging area.
template <auto& kernel, class Sample>
void filterChunk(TeamMember member, const FirState64f& state, const Sample* src, FirOutput<Sample> output, int len) {
    const auto fromBuffer = [&](const double* run, int count) {
        ownvogsFIRDirect_64f(state.broadcastTaps, run, state.staging, count, state.tapCount, false);
        output.write(0, state.staging, count);
    };
    const auto fromSource = [&](const Sample* run, int first, int count) {
        const int threads = directThreads<Sample>(state, len);
        if (threads >= 2) member.waitForTeam();  // for the sums of the first outputs, which lie where a share's may
        const auto worker = member.takingPart(threads);
        if (!worker) return;
        const Share share = worker->evenShare(count);
        if (share.count == 0) return;
        double* sums = state.staging + ptrdiff_t{worker->index} * roundUp(count / worker->teamSize, 2);
        kernel(state.broadcastTaps, run + share.begin, sums, share.count, state.tapCount);
        output.write(first + share.begin, sums, share.count);
    };
    directPass(member, state, src, len, fromBuffer, fromSource);
}

template <auto& kernel, class Sample>
void filterInChunks(TeamMember member, const FirState64f& state, const Sample* src, Sample* dst, int len,
                    int scaleFactor = 0) {
    forEachChunk(len, directChunk, [&](ptrdiff_t at, int count) {
        if (at > 0) member.waitForTeam();  // until the chunk before has left the staging area
        filterChunk<kernel, Sample>(member, state, src + at, {dst + at, scaleFactor}, count);
    });
}

}  // namespace

void directFIRSR_32f(TeamMember member, const FirState32f& state, const float* src, float* dst, int len) {
    const int tapCount = state.tapCount;
    const auto filter = [&](const float* run, int first, int count) {
        if (!member.takingPart(directThreads<float>(state, len))) return;
        if (tapCount >= long32fFromTaps) {
            ownvogsFIRDirectLong_32f(state.reversedTaps + phaseTableOffset(tapCount), run, dst + first, count,
                                     tapCount);
        } else {
            ownvogsFIRDirectShort_32f(state.broadcastTaps, run, dst + first, count, tapCount);
        }
    };
    directPass(member, state, src, len, [&](const float* run, int count) { filter(run, 0, count); }, filter);
}

void ownvogsFIRSR_64f(TeamMember member, const FirState64f& state, const double* src, double* dst, int len) {
    const bool longKernel = state.tapCount >= long64fFromTaps && len >= long64fFromLength;
    const double* taps = longKernel ? state.reversedTaps : state.broadcastTaps;
    const auto fromBuffer = [&](const double* run, int count) {
        ownvogsFIRDirect_64f(taps, run, dst, count, state.tapCount, longKernel);
    };
    const auto fromSource = [&](const double* run, int first, int count) {
        const auto worker = member.takingPart(directThreads<double>(state, len));
        if (!worker) return;
        const Share share = worker->evenShare(count);
        ownvogsFIRDirect_64f(taps, run + share.begin, dst + first + share.begin, share.count, state.tapCount,
                             longKernel);
    };
    directPass(member, state, src, len, fromBuffer, fromSource);
}

void directFIRSR64f_32f(TeamMember member, const FirState64f& state, const float* src, float* dst, int len) {
    filterInChunks<ownvogsFIRDirect_64f32f>(member, state, src, dst, len);
}

void ownsFIRSR64f_16s_Sfs(TeamMember member, const FirState64f& state, const int16_t* src, int16_t* dst, int len,
                          int scaleFactor) {
    filterInChunks<ownvogsFIRDirect_64f16s>(member, state, src, dst, len, scaleFactor);
}

}  // namespace teskvog::TESKVOG_BUILD
