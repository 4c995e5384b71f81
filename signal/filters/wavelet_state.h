// The states of the wavelet transforms. Every record and every array is a block of its own, owned by whatever points to
// it. Below, h is a band's taps and L their number.
#pragma once

#include "core/kind.h"
#include "signal/filters/wavelet_ring.h"

struct vogsWTDecimTaps_32f {
    int tapCount;
    float* values;
    float* table;  // the reversed taps two at a time, each pair twice: r0 r1 r0 r1, r2 r3 r2 r3, ..., padded with 0
};

struct vogsWTDecimator_32f {
    vogsWTDecimTaps_32f* taps;
    vogsWTRing_32f* history;  // L samples
    int tapCount;
    float* reversedTaps;
    int phase;  // the samples to skip before the one at which the next output is due: 0 or 1
};

struct vogsWTFwdBank_32f {
    vogsWTDecimator_32f* filter;
    vogsWTRing_32f* offsetRing;  // `offset` samples; null below 1
};

struct vogsWTInterpTaps_32f {
    int tapCount;
    float* values;
    float* table;  // the reversed taps, each four times, padded with 0 to an even number
};

struct vogsWTInterpolator_32f {
    vogsWTInterpTaps_32f* taps;
    vogsWTRing_32f* history;  // ceil(L / 2) samples
    int tapCount;
    int parity;       // of the output positions on which the inputs fall
    float* evenTaps;  // ..., h[2], h[0]
    int evenCount;
    float* oddTaps;  // ..., h[3], h[1]; null when L is 1
    int oddCount;
};

struct vogsWTInvBank_32f {
    vogsWTInterpolator_32f* filter;
    vogsWTRing_32f* offsetRing;  // offset / 2 samples; null below 1
};

namespace teskvog {

template <class Bank, Kind ownKind>
struct WaveletState {
    static constexpr Kind expectedKind = ownKind;

    Kind kind;
    Bank* low;
    Bank* high;
    float* reservedBuffer;  // null, with a length of 0
    int reservedLength;
};

}  // namespace teskvog

struct vogsWTFwdFilter_32f : teskvog::WaveletState<vogsWTFwdBank_32f, teskvog::vogKindWTFwd_32f> {};
struct vogsWTInvFilter_32f : teskvog::WaveletState<vogsWTInvBank_32f, teskvog::vogKindWTInv_32f> {};

namespace teskvog::TESKVOG_BUILD {

// The most samples of a band in one call: twice as many must still fit an int.
inline constexpr int longestBand = (1 << 30) - 1;

// vogErrNullPointer, or vogErrKindMismatch for a state of another kind or with parts that are missing or damaged.
vogResult checkState(const vogsWTFwdFilter_32f* state);
vogResult checkState(const vogsWTInvFilter_32f* state);

}  // namespace teskvog::TESKVOG_BUILD
