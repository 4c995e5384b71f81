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

// The outputs of a pass that come from the delay buffer.
template <class State>
int joinedOutputs(const State& state, int len) {
    return len <= state.directBlockLimit ? len : state.directBlockLimit - 1;
}

// The first outputs of a pass need the history, so the first member joins their samples to it in the delay buffer and
// calls fromBuffer(run, count) for them. If there are outputs after them, every member calls fromSource(run, first
// output, count) for those, and takes its share, which it returns; those read only the caller's samples. Returns the
// outputs that the member has written, one range for each.
template <class State, class Sample, class FromBuffer, class FromSource>
Share directPass(TeamMember member, const State& state, const Sample* src, int len, FromBuffer fromBuffer,
                 FromSource fromSource) {
    const int joined = joinedOutputs(state, len);
    if (member.index == 0) {
        widen(src, state.delayBuffer + state.tapCount, joined);
        fromBuffer(state.delayBuffer + 1, joined);
        if (joined == len) {
            dropOldest(state.delayBuffer, len, state.tapCount);
        } else {
            rememberSamples(state, src, len);
        }
    }
    Share written{0, member.index == 0 ? joined : 0};
    if (joined < len) {
        const Share share = fromSource(src + (joined - (state.tapCount - 1)), joined, len - joined);
        if (share.count > 0) written = member.index == 0 ? Share{0, share.end()} : share;
    }
    return written;
}

// The sums of a chunk of narrower samples pass through the staging area: those of its first outputs at the start, and
// each member's share at a place that depends only on the chunk's length. So a chunk may follow one of the same length
// without waiting for the team, unless its first sums reach the place of the second member.
template <class Sample>
bool firstSumsReachShares(const FirState64f& state, TeamMember member, int len) {
    if (member.teamSize < 2 || directThreads<Sample>(state, len) < 2) return false;
    const int joined = joinedOutputs(state, len);
    return joined > roundUp((len - joined) / member.teamSize, 2);
}

template <auto& kernel, class Sample>
void filterChunk(TeamMember member, const FirState64f& state, const Sample* src, FirOutput<Sample> output, int len,
                 bool crowded) {
    const auto fromBuffer = [&](const double* run, int count) {
        ownvogsFIRDirect_64f(state.broadcastTaps, run, state.staging, count, state.tapCount, false);
        output.write(0, state.staging, count);
    };
    const auto fromSource = [&](const Sample* run, int first, int count) -> Share {
        if (crowded) member.waitForTeam();
        const auto worker = member.takingPart(directThreads<Sample>(state, len));
        if (!worker) return {};
        const Share share = worker->evenShare(count);
        if (share.count == 0) return {};
        double* sums = state.staging + ptrdiff_t{worker->index} * roundUp(count / worker->teamSize, 2);
        kernel(state.broadcastTaps, run + share.begin, sums, share.count, state.tapCount);
        output.write(first + share.begin, sums, share.count);
        return {first + share.begin, share.count};
    };
    directPass(member, state, src, len, fromBuffer, fromSource);
}

template <auto& kernel, class Sample>
void filterInChunks(TeamMember member, const FirState64f& state, const Sample* src, Sample* dst, int len,
                    int scaleFactor = 0) {
    int lengthBefore = 0;
    forEachChunk(len, directChunk, [&](ptrdiff_t at, int count) {
        const bool crowded = firstSumsReachShares<Sample>(state, member, count);
        if (at > 0 && (count != lengthBefore || crowded)) member.waitForTeam();
        filterChunk<kernel, Sample>(member, state, src + at, {dst + at, scaleFactor}, count, crowded);
        lengthBefore = count;
    });
}

}  // namespace

Share directFIRSR_32f(TeamMember member, const FirState32f& state, const float* src, float* dst, int len) {
    const int tapCount = state.tapCount;
    const auto filter = [&](const float* run, int first, int count) {
        if (tapCount >= long32fFromTaps) {
            ownvogsFIRDirectLong_32f(state.reversedTaps + phaseTableOffset(tapCount), run, dst + first, count,
                                     tapCount);
        } else {
            ownvogsFIRDirectShort_32f(state.broadcastTaps, run, dst + first, count, tapCount);
        }
    };
    const auto fromSource = [&](const float* run, int first, int count) -> Share {
        if (!member.takingPart(directThreads<float>(state, len))) return {};
        filter(run, first, count);
        return {first, count};
    };
    return directPass(member, state, src, len, [&](const float* run, int count) { filter(run, 0, count); }, fromSource);
}

Share ownvogsFIRSR_64f(TeamMember member, const FirState64f& state, const double* src, double* dst, int len) {
    const bool longKernel = state.tapCount >= long64fFromTaps && len >= long64fFromLength;
    const double* taps = longKernel ? state.reversedTaps : state.broadcastTaps;
    const auto fromBuffer = [&](const double* run, int count) {
        ownvogsFIRDirect_64f(taps, run, dst, count, state.tapCount, longKernel);
    };
    const auto fromSource = [&](const double* run, int first, int count) -> Share {
        const auto worker = member.takingPart(directThreads<double>(state, len));
        if (!worker) return {};
        const Share share = worker->evenShare(count);
        ownvogsFIRDirect_64f(taps, run + share.begin, dst + first + share.begin, share.count, state.tapCount,
                             longKernel);
        return {first + share.begin, share.count};
    };
    return directPass(member, state, src, len, fromBuffer, fromSource);
}

void directFIRSR64f_32f(TeamMember member, const FirState64f& state, const float* src, float* dst, int len) {
    filterInChunks<ownvogsFIRDirect_64f32f>(member, state, src, dst, len);
}

void ownsFIRSR64f_16s_Sfs(TeamMember member, const FirState64f& state, const int16_t* src, int16_t* dst, int len,
                          int scaleFactor) {
    filterInChunks<ownvogsFIRDirect_64f16s>(member, state, src, dst, len, scaleFactor);
}

}  // namespace teskvog::TESKVOG_BUILD
