// The autocorrelation: by direct sums for few lags, and else as the inverse FFT of the power spectrum.
#include "core/checks.h"
#include "signal/dft/direct_correlation.h"
#include "signal/dft/fft_correlator.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr int fewestLagsForFft = 856;

void ownvogsAutoCorrDirect_32f(const float* src, int srcLen, float* dst, int lags) {
    ownvogsCrossCorrFall_32f(src, src, srcLen, dst, lags);
}

vogResult autocorrelateByFft(const float* src, int64_t srcLen, float* dst, int lags) {
    const FftCorrelator fft(2 * srcLen, 1);  // so that no lag wraps round
    if (fft.status() != vogOk) return fft.status();
    float* work = fft.array(0);
    if (const vogResult error = fft.transform(work, src, srcLen)) return error;
    if (const vogResult error = fft.correlate(work, work)) return error;
    copyElements(work, dst, lags);
    return vogOk;
}

}  // namespace

vogResult vogsAutoCorr_32f(const float* pSrc, int srcLen, float* pDst, int dstLen) {
    const int lags = std::min(srcLen, dstLen);
    if (const vogResult error = checkVectors(lags, pSrc, pDst)) return error;
    if (lags < fewestLagsForFft) {
        ownvogsAutoCorrDirect_32f(pSrc, srcLen, pDst, lags);
    } else if (const vogResult error = autocorrelateByFft(pSrc, srcLen, pDst, lags)) {
        return error;
    }
    zeroElements(pDst + lags, dstLen - lags);
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
