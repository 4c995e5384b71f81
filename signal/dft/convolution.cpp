// The full linear convolution: by direct sums, by one FFT, or by overlap-save blocks.
#include "core/checks.h"
#include "core/team.h"
#include "signal/dft/direct_convolution.h"
#include "signal/dft/padded_fft.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Both minimums must be met before an FFT is used: 449 samples with 64 taps give 512 outputs and
// qualify, while 1000 samples with 63 taps are summed directly.
constexpr int fewestOutputsForFft = 512;
constexpr int fewestTapsForFft = 64;
// With 200 taps, a signal of 600 samples is cut into blocks and one of 599 goes through a single
// FFT.
constexpr int leastRatioForBlocks = 3;
constexpr int mostSamplesOnOneThread = 4096;

// The longer operand is the signal.
struct Operands {
    const float* signal;
    int64_t signalLen;
    const float* taps;
    int64_t tapCount;

    // The sum is taken in 64 bits, so two large int lengths cannot overflow before vogsConv_32f
    // compares it with INT32_MAX.
    [[nodiscard]] int64_t outputs() const { return signalLen + tapCount - 1; }
};

// Rounded up so that a byte count that is no multiple of four still fits: 10 bytes take 3 floats.
int64_t bufferFloats(const PaddedFft& fft) { return divideRoundingUp<int64_t>(fft.bufferBytes(), sizeof(float)); }

vogResult padAndTransform(const PaddedFft& fft, const float* samples, int64_t count, float* spectrum, float* buffer) {
    fft.pad(spectrum, samples, count);
    return ownvogsFFTFwd_RToEndsFirst_32f(spectrum, spectrum, fft.plan(), reinterpret_cast<uint8_t*>(buffer));
}

// Leaves in `result` the cyclic convolution of the samples with the sequence whose spectrum is given.
vogResult convolveCyclically(const PaddedFft& fft, const float* spectrum, const float* samples, int64_t count,
                             float* result, float* buffer) {
    // The samples are transformed, multiplied and transformed back within `result`. The given
    // spectrum is left unchanged, which lets the threads share one tap spectrum.
    if (const vogResult error = padAndTransform(fft, samples, count, result, buffer)) return error;
    ownvogsMulEndsFirst_32f_I(spectrum, result, fft.points());
    return ownvogsFFTInv_EndsFirstToR_32f(result, result, fft.plan(), reinterpret_cast<uint8_t*>(buffer));
}

vogResult convolveAtOnce(const Operands& in, float* dst) {
    // Sized for the full output, so that the tail of the convolution does not wrap round onto its
    // start.
    const PaddedFft fft(in.outputs());
    if (fft.status() != vogOk) return fft.status();
    const int64_t points = fft.points();
    const Scratch<float> area = allocateWorkArea(2 * points + bufferFloats(fft));
    if (area.failed()) return vogErrNoMemory;
    float* spectrum = area.data();
    float* result = spectrum + points;
    float* buffer = result + points;

    if (const vogResult error = padAndTransform(fft, in.signal, in.signalLen, spectrum, buffer)) return error;
    if (const vogResult error = convolveCyclically(fft, spectrum, in.taps, in.tapCount, result, buffer)) return error;
    copyElements(result, dst, in.outputs());
    return vogOk;
}

// What the threads share. Each has a block, an FFT buffer and a status of its own.
struct BlockJob {
    const Operands& in;
    const PaddedFft& fft;
    const float* tapSpectrum;
    float* blocks;
    float* buffers;
    vogResult* statuses;
};

// The blocks are dealt in turn. All but the first begin with the tapCount - 1 samples before their own, whose outputs
// have wrapped round and are dropped.
void ownvogsConvBlock_32f(const BlockJob& job, float* dst, TeamMember member) {
    const Operands& in = job.in;
    const int64_t points = job.fft.points();
    // The outputs a block contributes. With 100 taps and 512 points it is 413, and 99 samples of
    // overlap fill the rest.
    const int64_t step = points - in.tapCount + 1;
    float* block = job.blocks + member.index * points;
    float* buffer = job.buffers + member.index * bufferFloats(job.fft);

    vogResult worst = vogOk;
    // With a step of 413 and a team of four, member 1 takes the blocks at 413, 2065 and so on. The
    // output ranges are disjoint, so the threads write to dst without locking.
    for (int64_t start = member.index * step; start < in.outputs(); start += member.teamSize * step) {
        const int64_t lead = start == 0 ? 0 : in.tapCount - 1;
        // Past the end of the signal the second term turns negative and shortens the lead. As
        // start is below outputs(), at least one sample remains.
        const int64_t count = lead + std::min(step, in.signalLen - start);
        const float* samples = in.signal + (start - lead);
        // Keeping the minimum relies on error codes being less than vogOk. A failed block does not
        // stop the loop.
        worst = std::min(worst, convolveCyclically(job.fft, job.tapSpectrum, samples, count, block, buffer));
        copyElements(block + lead, dst + start, std::min(step, in.outputs() - start));
    }
    job.statuses[member.index] = worst;
}

vogResult convolveInBlocks(const Operands& in, float* dst) {
    const PaddedFft fft(4 * in.tapCount);
    if (fft.status() != vogOk) return fft.status();
    const int64_t points = fft.points();
    const int threads = ownvogGetNumThreads();
    // One tap spectrum, then for each thread a block, an FFT buffer and one float of room for its
    // status.
    const Scratch<float> area = allocateWorkArea(points + threads * (points + bufferFloats(fft) + 1));
    if (area.failed()) return vogErrNoMemory;
    float* tapSpectrum = area.data();
    float* blocks = tapSpectrum + points;
    float* buffers = blocks + threads * points;
    auto* statuses = reinterpret_cast<vogResult*>(buffers + threads * bufferFloats(fft));

    // Borrows the first thread's buffer, which is free until the team starts.
    if (const vogResult error = padAndTransform(fft, in.taps, in.tapCount, tapSpectrum, buffers)) return error;
    // A team of one writes a single status, yet the final minimum reads `threads` of them, so the
    // others must already hold vogOk.
    std::fill_n(statuses, threads, vogOk);
    const BlockJob job{in, fft, tapSpectrum, blocks, buffers, statuses};
    runTeam(in.signalLen > mostSamplesOnOneThread ? threads : 1,
            [&](TeamMember member) { ownvogsConvBlock_32f(job, dst, member); });
    return *std::min_element(statuses, statuses + threads);
}

}  // namespace

vogResult vogsConv_32f(const float* pSrc1, int len1, const float* pSrc2, int len2, float* pDst) {
    // Checking the shorter length covers both, since a bad length in either operand shows up in
    // the minimum.
    if (const vogResult error = checkVectors(std::min(len1, len2), pSrc1, pSrc2, pDst)) return error;
    // Convolution is commutative, so exchanging the operands leaves the result's meaning
    // unchanged. With equal lengths the first one is the signal.
    const Operands in = len1 >= len2 ? Operands{pSrc1, len1, pSrc2, len2} : Operands{pSrc2, len2, pSrc1, len1};
    if (in.outputs() > INT32_MAX) return vogErrBadSize;

    if (in.outputs() < fewestOutputsForFft || in.tapCount < fewestTapsForFft) {
        ownvogsConvDirect_32f(in.signal, in.signalLen, in.taps, in.tapCount, pDst);
        return vogOk;
    }
    return in.signalLen < leastRatioForBlocks * in.tapCount ? convolveAtOnce(in, pDst) : convolveInBlocks(in, pDst);
}

}  // namespace teskvog::TESKVOG_BUILD
