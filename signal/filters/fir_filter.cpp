// The FIR filtering entries: the choice of a method, and staging for calls in place.
#include "core/blocks.h"
#include "core/checks.h"
#include "signal/filters/fir_methods.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr int fftFromLength = 512;

// Filters each block into the staging area and copies it back. Stops at the first error.
template <class Filter, class Sample, class Method>
vogResult stageOutputs(const Filter& state, Sample* samples, int len, Method method) {
    constexpr int blockLength = sizeof(Sample) < sizeof *state.staging ? 2 * stagedBlock : stagedBlock;
    auto* staged = reinterpret_cast<Sample*>(state.staging);
    vogResult status = vogOk;
    forEachChunk(len, blockLength, [&](ptrdiff_t at, int count) {
        if (status == vogOk) status = method(samples + at, staged, count);
        if (status == vogOk) copyElements(staged, samples + at, count);
    });
    return status;
}

// For a method that needs the start of the staging area itself.
template <class Sample, class Method>
vogResult stageInputs(const FirState64f& state, Sample* samples, int len, Method method) {
    auto* staged = static_cast<Sample*>(state.inputCopy);
    forEachChunk(len, stagedBlock, [&](ptrdiff_t at, int count) {
        copyElements(samples + at, staged, count);
        method(staged, samples + at, count);
    });
    return vogOk;
}

template <auto& directMethod, auto& fftMethod, class Filter, class Sample, class... Scale>
vogResult filter(const Sample* pSrc, Sample* pDst, int len, const Filter* pState, Scale... scale) {
    if (const vogResult error = checkVectors(len, pState, pSrc, pDst)) return error;
    if (pState->kind != Filter::expectedKind) return vogErrKindMismatch;

    // One choice holds for the whole call, however short its last block.
    const bool byFft = len >= fftFromLength && pState->fftLength > 0;
    const auto method = [&](const Sample* src, Sample* dst, int count) -> vogResult {
        if (byFft) return fftMethod(*pState, src, dst, count, scale...);
        directMethod(*pState, src, dst, count, scale...);
        return vogOk;
    };
    if (pSrc != pDst) return method(pSrc, pDst, len);
    if constexpr (!std::is_same_v<Sample, typename Filter::Real>) {
        if (!byFft) return stageInputs(*pState, pDst, len, method);
    }
    return stageOutputs(*pState, pDst, len, method);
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
