// The real FFT that a convolution or a correlation makes for one call, and the memory that goes with it.
#pragma once

#include <algorithm>
#include <bit>

#include "core/scratch.h"
#include "signal/fft/real_transforms.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {

// A plan of the shortest power of two that has room for `leastPoints`. Its inverse transform divides by the length.
class PaddedFft {
public:
    explicit PaddedFft(int64_t leastPoints) : order_(static_cast<int>(std::bit_width<uint64_t>(leastPoints - 1))) {
        status_ = vogsFFTInitAlloc_R_32f(&plan_, order_, vogFFTScaleInverse, vogHintDefault);
        if (status_ == vogOk) status_ = ownvogsFFTGetBufSize_R_32f(plan_, &bufferBytes_);
    }

    PaddedFft(const PaddedFft&) = delete;
    PaddedFft& operator=(const PaddedFft&) = delete;
    ~PaddedFft() {
        if (plan_) vogsFFTFree_R_32f(plan_);
    }

    // Nothing else may be asked unless this is vogOk.
    [[nodiscard]] vogResult status() const { return status_; }

    [[nodiscard]] const vogsFFTPlan_R_32f* plan() const { return plan_; }
    [[nodiscard]] int points() const { return 1 << order_; }
    [[nodiscard]] int bufferBytes() const { return bufferBytes_; }

    // Fills the points of dst with `lead` zeros, then the samples, then zeros.
    void pad(float* dst, const float* samples, ptrdiff_t count, ptrdiff_t lead = 0) const {
        zeroElements(dst, lead);
        copyElements(samples, dst + lead, count);
        zeroElements(dst + lead + count, points() - lead - count);
    }

private:
    int order_;
    vogResult status_;
    vogsFFTPlan_R_32f* plan_ = nullptr;
    int bufferBytes_ = 0;
};

// Fails also when it would take more than INT32_MAX bytes.
inline Scratch<float> allocateWorkArea(size_t floats) {
    return Scratch<float>(floats <= INT32_MAX / sizeof(float) ? floats : SIZE_MAX);
}

}  // namespace teskvog::TESKVOG_BUILD
