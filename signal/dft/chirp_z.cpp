// Bluestein's method. With the chirp c[k] = e^(-pi i k^2 / N), and since 2nk = n^2 + k^2 - (k - n)^2, bin k is c[k]
// times the convolution of x[n] c[n] with the conjugate chirp.
#include "signal/dft/chirp_z.h"

#include <bit>

#include "core/map_lanes.h"
#include "core/scratch.h"
#include "signal/dft/base_twiddles.h"
#include "signal/dft/complex_arrays.h"
#include "signal/dft/dft_transforms.h"
#include "signal/dft/interleaved.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Products of 2, 3 and 5, less than 28% apart.
constexpr int convenientLengths[] = {128,  144,  160,  192,  200,  256,  288,  320,  384,  400,  512,
                                     576,  640,  768,  800,  1024, 1152, 1280, 1536, 1600, 2048, 2304,
                                     2560, 3072, 3200, 4096, 4608, 5120, 6144, 6400, 8192};

int convolutionLength(int least) {
    for (const int length : convenientLengths) {
        if (length >= least) return length;
    }
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(least)));
}

// Picks entry k^2 mod 2N of a table of 2N roots. The squares are stepped through, as they would overflow.
void pickChirp(vogComplex32f* chirp, int length, const vogComplex32f* roots) {
    for (int k = 0, square = 0; k < length; ++k) {
        chirp[k] = roots[square];
        square += 2 * k + 1;
        if (square >= 2 * length) square -= 2 * length;
    }
}

// The spectrum of the conjugate chirp, taken round both ways from 0. It carries the scaling of the inverse transform.
vogResult buildSpectrum(const vogsDFTPlan& plan, int length) {
    vogComplex32f* filter = plan.chirpSpectrum;
    const int size = plan.chirpLength;
    ownvogsConj_32fc(plan.chirp, filter, length);
    ownvogsZero_32fc(filter + length, size - length);
    for (int k = 1; k < length; ++k) filter[size - k] = filter[k];
    if (const vogResult error = ownvogsDFTFwd_CToC_32fc(filter, filter, plan.innerPlan, nullptr)) return error;
    return vogsMulC_32f_I(partsOf(filter), 2 * size, 1 / static_cast<float>(size));
}

// The first `length` values of `data`, which is the start of the work buffer, with the conjugate chirp.
vogResult convolve(const vogsDFTPlan& plan, vogComplex32f* data, int length) {
    auto* innerWork = reinterpret_cast<uint8_t*>(data + plan.chirpLength);
    ownvogsZero_32fc(data + length, plan.chirpLength - length);
    if (const vogResult error = ownvogsDFTFwd_CToC_32fc(data, data, plan.innerPlan, innerWork)) return error;
    ownvogsMul_32fc_I(plan.chirpSpectrum, data, plan.chirpLength);
    return ownvogsDFTInv_CToC_32fc(data, data, plan.innerPlan, innerWork);
}

// Bin k of the inverse transform is bin -k of the forward one.
void negateFrequencies(vogComplex32f* bins, int length) {
    for (int k = 1; k < length - k; ++k) {
        const vogComplex32f low = loadOne(bins + k);
        storeOne(bins + k, loadOne(bins + length - k));
        storeOne(bins + length - k, low);
    }
}

}  // namespace

vogResult ownvogsDFTChirpInit_32fc(vogsDFTPlan* plan, int length, const vogComplex32f* base, int baseLength) {
    const int size = convolutionLength(2 * length - 1);
    plan->chirpLength = size;
    plan->chirp = Scratch<vogComplex32f>(length).release();
    if (!plan->chirp) return vogErrNoMemory;
    plan->chirpSpectrum = Scratch<vogComplex32f>(size).release();
    if (!plan->chirpSpectrum) return vogErrNoMemory;

    if (baseLength == length) {
        vogComplex32f* roots = ownvogsDFTCosSin_32f(2 * length);
        if (!roots) return vogErrNoMemory;
        pickChirp(plan->chirp, length, roots);
        vogsFree(roots);
    } else {
        pickChirp(plan->chirp, length, base);
    }

    if (const vogResult error = ownvogsDFTInitAlloc_C_32fc(&plan->innerPlan, size, vogFFTScaleNone, vogHintDefault)) {
        return error;
    }
    if (const vogResult error = buildSpectrum(*plan, length)) return error;

    int innerWorkSize = 0;
    ownvogsDFTGetBufSize_C_32fc(plan->innerPlan, &innerWorkSize);
    plan->workSize = static_cast<int32_t>(size * sizeof(vogComplex32f) + innerWorkSize + blockAlignment);
    return vogOk;
}

vogResult ownvogsDFTChirp_32fc(const vogsDFTPlan* plan, const vogComplex32f* src, vogComplex32f* dst, int length,
                               int direction, uint8_t* work) {
    auto* data = reinterpret_cast<vogComplex32f*>(work);
    ownvogsMul_32fc(plan->chirp, src, data, length);
    if (const vogResult error = convolve(*plan, data, length)) return error;
    ownvogsMul_32fc(plan->chirp, data, dst, length);
    if (direction < 0) negateFrequencies(dst, length);
    return vogOk;
}

vogResult ownvogsDFTChirp_R_32f(const vogsDFTPlan* plan, const float* src, float* dst, uint8_t* work) {
    const int length = plan->length;
    auto* data = reinterpret_cast<vogComplex32f*>(work);
    const auto scaleChirp = [](F32x4 x, FourComplex chirp) { return interleaved({x, x}) * chirp; };
    mapLanes(data, length, scaleChirp, src, plan->chirp);
    if (const vogResult error = convolve(*plan, data, length)) return error;
    ownvogsMul_32fc_I(plan->chirp, data, length / 2 + 1);
    storeOne(dst, data[0].re);
    const int realBins = 2 - length % 2;
    if (realBins == 2) storeOne(dst + 1, data[length / 2].re);
    copyElements(partsOf(data + 1), dst + realBins, length - realBins);
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
