// The state of a FIR filter: one block, with the arrays after the record. Only the FFT plan of a 32f filter lies apart.
// Below, h is the taps, L their number, and r[i] = h[L - 1 - i].
#pragma once

#include "core/kind.h"
#include "core/routines.h"

namespace teskvog {

template <class Taps, class Plan>
struct FirState {
    using Real = Taps;

    Kind kind;

    // r, and then a second table for the long kernel (see fir_kernels.h for where it begins). With 64f taps that is r
    // again, delayed by one place; with 32f taps it is the phase table, whose row q holds r[q - j] in lane j of 8.
    Real* reversedTaps;

    // The last L samples of the stream, oldest first, and then room for the samples that a direct pass joins to them.
    Real* delayBuffer;

    int tapCount;
    int directBlockLimit;  // the longest pass that goes through the delay buffer as a whole
    Plan* plan;            // divides the inverse transform by fftLength; null without an FFT part
    Real* tapsSpectrum;
    int fftLength;        // -1 without an FFT part
    Real* broadcastTaps;  // h, each tap filling a 32-byte vector
    int delayLineLength;  // L
    int threads;          // the most that a call may use: each has a block buffer, a work buffer and a status
    Real* blockBuffers;
    uint8_t* workBuffers;
    int workBytes;
    Real* staging;  // outputs on their way to the caller's array
    vogResult* threadStatuses;
    bool ownsMemory;
};

using FirState32f = FirState<float, vogsFFTPlan_R_32f>;

struct FirState64f : FirState<double, vogsFFTPlan_R_64f> {
    void* inputCopy;  // of a block of narrower samples that is filtered in place; it lies in `staging`, after a chunk
};

template <class State, Kind ownKind>
struct FirFilter : State {
    static constexpr Kind expectedKind = ownKind;
};

}  // namespace teskvog

struct vogsFIRFilter_32f : teskvog::FirFilter<teskvog::FirState32f, teskvog::vogKindFIR_32f> {};
struct vogsFIRFilter_64f : teskvog::FirFilter<teskvog::FirState64f, teskvog::vogKindFIR_64f> {};
struct vogsFIRFilter64f_32f : teskvog::FirFilter<teskvog::FirState64f, teskvog::vogKindFIR64f_32f> {};
struct vogsFIRFilter64f_16s : teskvog::FirFilter<teskvog::FirState64f, teskvog::vogKindFIR64f_16s> {};

namespace teskvog::TESKVOG_BUILD {

// The staging area holds this many values of the taps' type.
inline constexpr int stagedBlock = 4224;

// Narrower samples are filtered directly in chunks of this length, whose sums leave room for an input copy.
inline constexpr int directChunk = stagedBlock / 2;

// Both leave a history of zeros, and write *ppState on success only.
vogResult ownvogsFIRInitAlloc_32f(FirState32f** ppState, const float* pTaps, int tapsLen, Kind kind);
vogResult ownvogsFIRInitAlloc_64f(FirState64f** ppState, const double* pTaps, int tapsLen, Kind kind);

}  // namespace teskvog::TESKVOG_BUILD
