// The direct FIR kernels. Each computes dst[k] = sum over j of h[j] * src[k + tapCount - 1 - j] for k below count, from
// a run of count + tapCount - 1 samples that dst does not overlap. The tap tables are described in fir_state.h.
#pragma once

#include <cstdint>

namespace teskvog::TESKVOG_BUILD {

// Both give the plain sum from the oldest sample. The long one needs at least 8 taps.
void ownvogsFIRDirectShort_32f(const float* broadcastTaps, const float* src, float* dst, int count, int tapCount);
void ownvogsFIRDirectLong_32f(const float* phaseTable, const float* src, float* dst, int count, int tapCount);

// `taps` are the doubled reversed taps (at least 2) for the long kernel, and else the broadcast taps. The order of an
// output's sum depends on the kernel and on the output's address.
void ownvogsFIRDirect_64f(const double* taps, const double* src, double* dst, int count, int tapCount, bool longKernel);

// The short 64f kernel on narrower samples.
void ownvogsFIRDirect_64f32f(const double* broadcastTaps, const float* src, double* dst, int count, int tapCount);
void ownvogsFIRDirect_64f16s(const double* broadcastTaps, const int16_t* src, double* dst, int count, int tapCount);

// Where the long kernels' tables begin, counted from the reversed taps.
constexpr int64_t delayedCopyOffset(int64_t tapCount) { return (tapCount + 2) & ~1; }
constexpr int64_t phaseTableOffset(int64_t tapCount) { return (tapCount + 16) & ~7; }

// What the phase table holds where it has no tap. Times +0 it gives -0, the one value whose addition changes no sum
// (except that a sum of +0 becomes -0 when rounding downward).
inline constexpr float phaseTablePadding = -0.0F;

}  // namespace teskvog::TESKVOG_BUILD
