// What a floating-point FFT plan holds. The tables follow the header in the same block.
#pragma once

#include "core/kind.h"
#include "teskvog/fft.h"

namespace teskvog {

template <class Real>
struct FFTPlan {
    Kind kind;
    int32_t order;
    int32_t forwardScaled, inverseScaled;
    Real factor;
    vogHint hint;
    int32_t workBytes;  // counted from a 64-byte boundary
    int32_t allocated;  // whether releasing the plan frees `block`
    void* block;

    // Null where the order needs none.
    const int32_t* bitReversal;
    const Real* twiddles;
    const Real* forwardRecombination;
    const Real* inverseRecombination;
    const Real* levels[3];  // of the huge orders, the outermost first
};

// The sizes of a plan leave this much for its header.
inline constexpr int fftHeaderBytes = 144;
static_assert(sizeof(FFTPlan<float>) <= fftHeaderBytes && sizeof(FFTPlan<double>) <= fftHeaderBytes);

// Each type of plan derives from an FFTPlan and has a constant `family`.
struct FFTPlanFamily {
    Kind kind;
    int maxOrder;
    bool realInput;  // the signal is real, and goes through a complex transform of half its length
};

}  // namespace teskvog

struct vogsFFTPlan_R_32f : teskvog::FFTPlan<float> {
    static constexpr teskvog::FFTPlanFamily family{teskvog::vogKindFFT_R_32f, 29, true};
};

struct vogsFFTPlan_R_64f : teskvog::FFTPlan<double> {
    static constexpr teskvog::FFTPlanFamily family{teskvog::vogKindFFT_R_64f, 28, true};
};
