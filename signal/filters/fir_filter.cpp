// The FIR filtering entries: the choice of a method, and staging for calls in place.
#include "core/blocks.h"
#include "core/checks.h"
#include "core/team.h"
#include "signal/filters/fir_methods.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr int fftFromLength = 512;

// Runs body(member) on a team of `threads`, and returns the most negative status that a member returned.
template <class Filter, class Body>
vogResult onOneTeam(const Filter& state, int threads, Body body) {
    std::fill_n(state.threadStatuses, threads, vogOk);
    runTeam(threads, [&](TeamMember member) { state.threadStatuses[member.index] = body(member); });
    return *std::min_element(state.threadStatuses, state.threadStatuses + threads);
}

// Filters each block into the staging area and copies it back, all on the team of the first block. Stops at the first
// block that fails.
template <class Filter, class Sample, class Threads, class Method>
vogResult stageOutputs(const Filter& state, Sample* samples, int len, Threads threads, Method method) {
    constexpr int blockLength = sizeof(Sample) < sizeof *state.staging ? 2 * stagedBlock : stagedBlock;
    auto* staged = reinterpret_cast<Sample*>(state.staging);
    vogResult* statuses = state.threadStatuses;
    const int team = threads(std::min(len, blockLength));
    std::fill_n(statuses, team, vogOk);
    runTeam(team, [&](TeamMember member) {
        bool failed = false;
        forEachChunk(len, blockLength, [&](ptrdiff_t at, int count) {
            if (failed) return;
            if (const vogResult error = method(member, samples + at, staged, count)) statuses[member.index] = error;
            member.waitForTeam();
            failed = std::any_of(statuses, statuses + member.teamSize, [](vogResult s) { return s != vogOk; });
            if (failed) return;
            const Share part = member.evenShare(count);
            copyElements(staged + part.begin, samples + at + part.begin, part.count);
            member.waitForTeam();  // before the next block is staged
        });
    });
    return *std::min_element(statuses, statuses + team);
}

// For a method that needs the start of the staging area itself.
template <class Sample, class Method>
void stageInputs(TeamMember member, const FirState64f& state, Sample* samples, int len, Method method) {
    auto* staged = static_cast<Sample*>(state.inputCopy);
    forEachChunk(len, stagedBlock, [&](ptrdiff_t at, int count) {
        if (at > 0) member.waitForTeam();  // until the block before has been filtered from the copy
        const Share part = member.evenShare(count);
        copyElements(samples + at + part.begin, staged + part.begin, part.count);
        member.waitForTeam();
        method(member, staged, samples + at, count);
    });
}

template <auto& directMethod, auto& fftMethod, class Filter, class Sample, class... Scale>
vogResult filter(const Sample* pSrc, Sample* pDst, int len, const Filter* pState, Scale... scale) {
    if (const vogResult error = checkVectors(len, pState, pSrc, pDst)) return error;
    if (pState->kind != Filter::expectedKind) return vogErrKindMismatch;

    // One choice holds for the whole call, however short its last block.
    const bool byFft = len >= fftFromLength && pState->fftLength > 0;
    const auto threads = [&](ptrdiff_t count) {
        return byFft ? fftThreads<Sample>(*pState, count) : directThreads<Sample>(*pState, count);
    };
    const auto method = [&](TeamMember member, const Sample* src, Sample* dst, int count) -> vogResult {
        if (byFft) return fftMethod(member, *pState, src, dst, count, scale...);
        directMethod(member, *pState, src, dst, count, scale...);
        return vogOk;
    };
    if (pSrc != pDst) {
        return onOneTeam(*pState, threads(len), [&](TeamMember member) { return method(member, pSrc, pDst, len); });
    }
    if constexpr (!std::is_same_v<Sample, typename Filter::Real>) {
        if (!byFft) {
            return onOneTeam(*pState, threads(std::min(len, stagedBlock)), [&](TeamMember member) {
                stageInputs(member, *pState, pDst, len, method);
                return vogOk;
            });
        }
    }
    return stageOutputs(*pState, pDst, len, threads, method);
}

}  // namespace

vogResult vogsFIR_32f(const float* pSrc, float* pDst, int len, vogsFIRFilter_32f* pState) {
    return filter<directFIRSR_32f, fftFIRSR_32f>(pSrc, pDst, len, pState);
}

vogResult vogsFIR_64f(const double* pSrc, double* pDst, int len, vogsFIRFilter_64f* pState) {
    return filter<ownvogsFIRSR_64f, fftFIRSR_64f>(pSrc, pDst, len, pState);
}

vogResult vogsFIR64f_32f(const float* pSrc, float* pDst, int len, vogsFIRFilter64f_32f* pState) {
    return filter<directFIRSR64f_32f, fftFIRSR64f_32f>(pSrc, pDst, len, pState);
}

vogResult vogsFIR64f_16s_Sfs(const int16_t* pSrc, int16_t* pDst, int len, vogsFIRFilter64f_16s* pState,
                             int scaleFactor) {
    return filter<ownsFIRSR64f_16s_Sfs, fftFIRSR64f_16s_Sfs>(pSrc, pDst, len, pState, scaleFactor);
}

}  // namespace teskvog::TESKVOG_BUILD
