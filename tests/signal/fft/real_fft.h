// The exported FFTs under one set of names for each type of sample.
#pragma once

#include <cmath>
#include <memory>

#include "teskvog.h"

namespace teskvog::test {

template <class Sample>
struct Fft;

// The work sizes are those that the public header promises to be enough.
template <>
struct Fft<float> {
    using Plan = vogsFFTPlan_R_32f;
    static constexpr int maxOrder = 29;
    static constexpr auto make = Tesk_vogsFFTInitAlloc_R_32f;
    static constexpr auto free = Tesk_vogsFFTFree_R_32f;
    static constexpr auto forward = Tesk_vogsFFTFwd_RToCCS_32f;
    static constexpr auto inverse = Tesk_vogsFFTInv_CCSToR_32f;

    static size_t workBytes(int order) { return order < 8 ? 0 : (1 << (order < 20 ? order + 2 : 18 + order % 4)) + 64; }
};

template <>
struct Fft<double> {
    using Plan = vogsFFTPlan_R_64f;
    static constexpr int maxOrder = 28;
    static constexpr auto make = Tesk_vogsFFTInitAlloc_R_64f;
    static constexpr auto free = Tesk_vogsFFTFree_R_64f;
    static constexpr auto forward = Tesk_vogsFFTFwd_RToCCS_64f;
    static constexpr auto inverse = Tesk_vogsFFTInv_CCSToR_64f;

    static size_t workBytes(int order) {
        return order < 8 ? 0 : (1 << (order < 19 ? order + 3 : 18 + (order + 1) % 4)) + 64;
    }
};

template <>
struct Fft<int16_t> {
    using Plan = vogsFFTPlan_R_16s;
    static constexpr int maxOrder = 29;
    static constexpr auto make = Tesk_vogsFFTInitAlloc_R_16s;
    static constexpr auto free = Tesk_vogsFFTFree_R_16s;

    static vogResult forward(const int16_t* src, int16_t* dst, const Plan* plan, uint8_t* buffer) {
        return Tesk_vogsFFTFwd_RToCCS_16s_Sfs(src, dst, plan, 0, buffer);
    }

    static size_t workBytes(int order) {
        return order == 0 ? 0 : (size_t{4} << order) + 72 + Fft<float>::workBytes(order);
    }
};

// Null on failure, which the first use of the plan then reports.
template <class Sample>
auto makePlan(int order, int flag = vogFFTScaleNone, vogHint hint = vogHintDefault) {
    typename Fft<Sample>::Plan* plan = nullptr;
    Fft<Sample>::make(&plan, order, flag, hint);
    return std::shared_ptr<typename Fft<Sample>::Plan>(plan, Fft<Sample>::free);
}

inline constexpr int scalingFlags[] = {vogFFTScaleForward, vogFFTScaleInverse, vogFFTScaleSqrt, vogFFTScaleNone};

// By what `flag` scales the direction that `ownFlag` names.
inline long double factorOf(int flag, int ownFlag, int order) {
    return flag == ownFlag ? std::ldexp(1.0L, -order) : flag == vogFFTScaleSqrt ? std::pow(2.0L, -0.5L * order) : 1;
}

inline size_t ccsLength(int order) { return order == 0 ? 2 : (size_t{1} << order) + 2; }

}  // namespace teskvog::test
