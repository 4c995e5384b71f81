// The FIR filtering entries: the choice of a method, and staging for calls in place.
#include <atomic>

#include "core/blocks.h"
#include "core/checks.h"
#include "core/team.h"
#include "signal/filters/fir_methods.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr int fftFromLength = 512;

// Direct in place: each block's outputs go to the staging area, and once the team has read the block, each member
// copies back the outputs that it wrote. A block as long as the one before gives every member the same outputs again,
// so it need not wait for the others' copies.
template <class Filter, class Sample, class Pass>
void stageOutputs(TeamMember member, const Filter& state, Sample* samples, int len, Pass pass) {
    auto* staged = reinterpret_cast<Sample*>(state.staging);
    int lengthBefore = 0;
    forEachChunk(len, stagedBlock, [&](ptrdiff_t at, int count) {
        if (at > 0 && count != lengthBefore) member.waitForTeam();
        const Share written = pass(member, samples + at, staged, count);
        member.waitForTeam();
        copyElements(staged + written.begin, samples + at + written.begin, written.count);
        lengthBefore = count;
    });
}

// Direct in place on narrower samples, whose sums need the start of the staging area: each block is copied to the
// input copy and filtered from there.
template <class Sample, class Pass>
void stageInputs(TeamMember member, const FirState64f& state, Sample* samples, int len, Pass pass) {
    auto* staged = static_cast<Sample*>(state.inputCopy);
    forEachChunk(len, stagedBlock, [&](ptrdiff_t at, int count) {
        if (at > 0) member.waitForTeam();  // until the block before has been filtered from the copy
        const Share part = member.evenShare(count);
        copyElements(samples + at + part.begin, staged + part.begin, part.count);
        member.waitForTeam();
        pass(member, staged, samples + at, count);
    });
}

template <auto& method, class Filter, class Sample, class... Scale>
vogResult filterDirectly(const Filter& state, const Sample* src, Sample* dst, int len, Scale... scale) {
    const auto pass = [&](TeamMember member, const Sample* from, Sample* to, int count) {
        return method(member, state, from, to, count, scale...);
    };
    runTeam(directThreads<Sample>(state, src == dst ? std::min(len, stagedBlock) : len), [&](TeamMember member) {
        if (src != dst) {
            pass(member, src, dst, len);
        } else if constexpr (std::is_same_v<Sample, typename Filter::Real>) {
            stageOutputs(member, state, dst, len, pass);
        } else {
            stageInputs(member, state, dst, len, pass);
        }
    });
    return vogOk;
}

// Overlap-save in place: each block's outputs go to the staging area, and once the team has read the block, each
// member copies back the outputs of its own overlap-save blocks. A block as long as the one before deals the same
// overlap-save blocks to the same members, so it need not wait for the others' copies. The call stops after the first
// block in which a transform failed; the blocks before it stay filtered.
template <auto& method, class Filter, class Sample, class... Scale>
vogResult filterByFft(const Filter& state, const Sample* src, Sample* dst, int len, Scale... scale) {
    constexpr int blockLength = sizeof(Sample) < sizeof *state.staging ? 2 * stagedBlock : stagedBlock;
    vogResult* statuses = state.threadStatuses;
    const int threads = fftThreads<Sample>(state, src == dst ? std::min(len, blockLength) : len);
    std::fill_n(statuses, threads, vogOk);
    // Where the first block that failed begins. A member writes it before the barrier of that block, and none reads it
    // before then, so every member stops after the same block.
    std::atomic<ptrdiff_t> failedAt = len;
    runTeam(threads, [&](TeamMember member) {
        if (src != dst) {
            statuses[member.index] = method(member, state, src, dst, len, scale...);
            return;
        }
        auto* staged = reinterpret_cast<Sample*>(state.staging);
        const ptrdiff_t step = state.fftLength - (state.tapCount - 1);
        int lengthBefore = 0;
        forEachChunk(len, blockLength, [&](ptrdiff_t at, int count) {
            if (failedAt.load(std::memory_order_relaxed) < at) return;
            if (at > 0 && count != lengthBefore) member.waitForTeam();
            lengthBefore = count;
            if (const vogResult error = method(member, state, dst + at, staged, count, scale...)) {
                statuses[member.index] = std::min(statuses[member.index], error);
                failedAt.store(at, std::memory_order_relaxed);
            }
            member.waitForTeam();
            if (failedAt.load(std::memory_order_relaxed) <= at) return;
            const auto worker = member.takingPart(fftThreads<Sample>(state, count));
            if (!worker) return;
            forEachBlockOf(*worker, count, step, [&](ptrdiff_t block) {
                const ptrdiff_t first = block * step;
                copyElements(staged + first, dst + at + first,
                             static_cast<int>(std::min<ptrdiff_t>(step, count - first)));
            });
        });
    });
    return *std::min_element(statuses, statuses + threads);
}

template <auto& directMethod, auto& fftMethod, class Filter, class Sample, class... Scale>
vogResult filter(const Sample* pSrc, Sample* pDst, int len, const Filter* pState, Scale... scale) {
    if (const vogResult error = checkVectors(len, pState, pSrc, pDst)) return error;
    if (pState->kind != Filter::expectedKind) return vogErrKindMismatch;

    // One choice holds for the whole call, however short its last block.
    if (len >= fftFromLength && pState->fftLength > 0) {
        return filterByFft<fftMethod>(*pState, pSrc, pDst, len, scale...);
    }
    return filterDirectly<directMethod>(*pState, pSrc, pDst, len, scale...);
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
