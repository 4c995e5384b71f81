// A window of lags of the cross-correlation: by direct sums, by one FFT, or by overlap-save blocks.
#include "core/checks.h"
#include "core/simd.h"
#include "signal/dft/direct_correlation.h"
#include "signal/dft/fft_correlator.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr float leastCostForFft = 384;
constexpr int leastRatioForBlocks = 3;

struct Sequence {
    const float* samples;
    int64_t len;
};

// Consecutive lags, and where they go.
struct Window {
    int64_t first, count;
    float* dst;

    [[nodiscard]] int64_t end() const { return first + count; }

    // The lags from `low` to before `high` that it has. If there are none, it lies at the nearer end.
    [[nodiscard]] Window within(int64_t low, int64_t high) const {
        low = std::clamp(low, first, end());
        return {low, std::clamp(high, low, end()) - low, dst + (low - first)};
    }
};

// The number of terms rises with the lag, is flat while the shorter sequence lies inside the longer, and falls.
void correlateDirectly(Sequence a, Sequence b, Window window) {
    const int64_t flatBegin = std::min<int64_t>(0, b.len - a.len);
    const int64_t flatEnd = std::max<int64_t>(0, b.len - a.len);

    if (const Window rise = window.within(window.first, flatBegin); rise.count > 0) {
        const int64_t last = rise.end() - 1;
        ownvogsCrossCorrRise_32f(a.samples - last, b.samples, a.len + last, rise.dst + rise.count - 1, rise.count);
    }
    if (const Window flat = window.within(flatBegin, flatEnd); flat.count > 0) {
        if (a.len <= b.len) {
            ownvogsCrossCorrFlat_32f(b.samples + flat.first, a.samples, a.len, flat.dst, flat.count);
        } else {
            ownvogsCrossCorrFlatRev_32f(a.samples - flat.first, b.samples, b.len, flat.dst, flat.count);
        }
    }
    if (const Window fall = window.within(flatEnd, window.end()); fall.count > 0) {
        ownvogsCrossCorrFall_32f(b.samples + fall.first, a.samples, b.len - fall.first, fall.dst, fall.count);
    }
}

// The zeros before b bring the lowest lag to the start of the result.
vogResult correlateAtOnce(Sequence a, Sequence b, Window window) {
    const FftCorrelator fft(a.len + b.len - 1, 2);
    if (fft.status() != vogOk) return fft.status();
    float* pattern = fft.array(0);
    float* lags = fft.array(1);
    if (const vogResult error = fft.transform(pattern, a.samples, a.len)) return error;
    if (const vogResult error = fft.transform(lags, b.samples, b.len, a.len - 1)) return error;
    if (const vogResult error = fft.correlate(lags, pattern)) return error;
    copyElements(lags + (window.first + a.len - 1), window.dst, window.count);
    return vogOk;
}

// For an `a` much shorter than b. The blocks are counted from the lowest lag, wherever the window begins.
vogResult correlateInBlocks(Sequence a, Sequence b, Window window) {
    const FftCorrelator fft(4 * a.len, 3);
    if (fft.status() != vogOk) return fft.status();
    float* product = fft.array(0);
    float* block = fft.array(1);
    float* pattern = fft.array(2);
    if (const vogResult error = fft.transform(pattern, a.samples, a.len)) return error;

    const int64_t step = fft.points() - a.len + 1;
    for (int64_t lag = 1 - a.len; lag < window.end(); lag += step) {
        const Window part = window.within(lag, lag + step);
        if (part.count == 0) continue;
        const int64_t from = std::max<int64_t>(lag, 0);
        const int64_t count = std::min(lag + fft.points(), b.len) - from;
        if (const vogResult error = fft.transform(block, b.samples + from, count, from - lag)) return error;
        copyElements(pattern, product, fft.points());
        if (const vogResult error = fft.correlate(block, product)) return error;
        copyElements(block + (part.first - lag), part.dst, part.count);
    }
    return vogOk;
}

void ownvogsFlip_32f_I_Krnl(float* data, ptrdiff_t len) {
    ptrdiff_t done = 0;
    const auto exchangeEnds = [&]<class V>(V) {
        for (; 2 * (done + lanesOf<V>) <= len; done += lanesOf<V>) {
            float* back = data + len - done - lanesOf<V>;
            const auto front = load<V>(data + done);
            store(data + done, reversed(load<V>(back)));
            store(back, reversed(front));
        }
    };
    exchangeEnds(F32x8{});
    exchangeEnds(Vec<float, 1>{});
}

vogResult ownvogsFlip_32f_I(float* pSrcDst, int len) {
    if (const vogResult error = checkVectors(len, pSrcDst)) return error;
    ownvogsFlip_32f_I_Krnl(pSrcDst, len);
    return vogOk;
}

// The sequences overlap at every lag of the window.
vogResult correlate(Sequence a, Sequence b, Window window) {
    const auto [shorter, longer] = std::minmax(a.len, b.len);
    const float cost = static_cast<float>(shorter) * static_cast<float>(window.count) / static_cast<float>(longer);
    if (cost < leastCostForFft) {
        correlateDirectly(a, b, window);
        return vogOk;
    }

    const int64_t lagsSkipped = window.first + a.len - 1;
    if (longer < leastRatioForBlocks * shorter || lagsSkipped > shorter) return correlateAtOnce(a, b, window);
    if (a.len == shorter) return correlateInBlocks(a, b, window);

    // Exchanging the sequences negates the lags.
    if (const vogResult error = correlateInBlocks(b, a, {1 - window.end(), window.count, window.dst})) return error;
    return ownvogsFlip_32f_I(window.dst, static_cast<int>(window.count));
}

}  // namespace

vogResult vogsCrossCorr_32f(const float* pSrc1, int len1, const float* pSrc2, int len2, float* pDst, int dstLen,
                            int lowLag) {
    if (const vogResult error = checkVectors(std::min({len1, len2, dstLen}), pSrc1, pSrc2, pDst)) return error;
    const Window asked{lowLag, dstLen, pDst};
    const Window overlap = asked.within(1 - len1, len2);
    zeroElements(pDst, overlap.first - asked.first);
    zeroElements(overlap.dst + overlap.count, asked.end() - overlap.end());
    return overlap.count > 0 ? correlate({pSrc1, len1}, {pSrc2, len2}, overlap) : vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
