// SLEEF's eight-lane functions, each as a loop over aligned arrays. They need a processor with AVX.
#pragma once

namespace teskvog::bench::sleef {

inline constexpr int len = 2048;

// A function of one argument ignores b.
using Loop = void(const float* a, const float* b, float* dst);

Loop ceil, floor, expU10, logU10, logU35, log10U10, sinU35, cosU35, tanU35, sinhU35, coshU35, tanhU35, asinU35, acosU35,
    atanU35;
Loop powU10, atan2U35;

}  // namespace teskvog::bench::sleef
