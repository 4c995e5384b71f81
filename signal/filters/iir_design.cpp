// Butterworth and Chebyshev type I design. The poles are found in state space, the zeros all lie at the far end of the
// stopband, and the numerator is scaled to the gain wanted at the other end.
#include <cmath>
#include <numbers>

#include "core/checks.h"
#include "core/simd.h"
#include "signal/filters/analog_prototype.h"
#include "signal/filters/small_matrix.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr double largestRipple = 29;  // decibels
constexpr double samplingRate = 2;

// The value is the z at which the passband ends.
enum Band { lowpass = +1, highpass = -1 };

struct Design {
    Band band;
    double frequency, ripple;
    int order, type;
};

using Polynomial = vogComplex64f[highestDesignOrder + 1];  // in z^-1

vogResult checkDesign(const Design& design, const double* pTaps) {
    if (anyNull(pTaps)) return vogErrNullPointer;
    if (!(design.frequency > 0 && design.frequency < 0.5)) return vogErrDesignFrequency;
    if (design.order < 1 || design.order > highestDesignOrder) return vogErrDesignOrder;
    if (design.type == vogIIRButterworth) return vogOk;
    if (design.type != vogIIRChebyshevI) return vogErrBadSize;
    const bool usable = design.ripple > 0 && design.ripple <= largestRipple && rippleFactor(design.ripple) > 0;
    return usable ? vogOk : vogErrPassbandDeviation;
}

void prototypeMatrix(const Design& design, double* matrix) {
    vogComplex64f poles[highestDesignOrder];
    vogComplex64f scratch[2][highestDesignOrder];
    int32_t index[highestDesignOrder];
    if (design.type == vogIIRButterworth) {
        ownvogsIIRPolesButterworth_64fc(poles, scratch[0], design.order);
    } else {
        ownvogsIIRPolesChebyshev1_64fc(poles, design.order, design.ripple);
    }
    ownvogsIIRStateMatrix_64f(poles, matrix, scratch[0], scratch[1], index, design.order);
}

void findDigitalPoles(const Design& design, double* re, double* im) {
    const int n = design.order;
    double prototype[largestMatrixArea];
    double matrix[largestMatrixArea] = {};
    prototypeMatrix(design, prototype);

    // Inverting the matrix inverts each pole, which turns a lowpass into a highpass.
    if (design.band == highpass) invertRegular(prototype, matrix, n);
    const double* unscaled = design.band == highpass ? matrix : prototype;
    const double prewarpedCutoff = std::tan(design.frequency * std::numbers::pi) * (2 * samplingRate);
    for (int i = 0; i < n * n; ++i) matrix[i] = prewarpedCutoff * unscaled[i];

    ownvogsIIRBilinear_64f(matrix, n, samplingRate);
    ownvogsEigenValues_64f(matrix, n, re, im);
}

// The product of (1 - rootAt(k) z^-1) over k below n.
template <class RootAt>
void expandRoots(Polynomial product, int n, RootAt rootAt) {
    ownvogsZero_64fc(product, n + 1);
    product[0].re = 1;
    for (int k = 0; k < n; ++k) {
        for (int j = k; j >= 0; --j) {
            store(product + j + 1, load<F64x2>(product + j + 1) - multiplyComplex(rootAt(k), load<F64x2>(product + j)));
        }
    }
}

double valueInPassband(const Polynomial polynomial, const Design& design) {
    double sum = 0;
    double weight = 1;
    for (int j = 0; j <= design.order; ++j, weight *= static_cast<int>(design.band)) sum += weight * polynomial[j].re;
    return sum;
}

vogResult designFilter(const Design& design, double* pTaps) {
    if (const vogResult error = checkDesign(design, pTaps)) return error;
    const int n = design.order;
    double re[highestDesignOrder];
    double im[highestDesignOrder];
    findDigitalPoles(design, re, im);

    Polynomial numerator;
    Polynomial denominator;
    expandRoots(numerator, n, [&](int) { return F64x2{-static_cast<double>(design.band), 0}; });
    expandRoots(denominator, n, [&](int k) { return F64x2{re[n - 1 - k], im[n - 1 - k]}; });

    // A Chebyshev passband of even order ends at the bottom of its ripple.
    const double gain = design.type == vogIIRChebyshevI && n % 2 == 0 ? std::pow(10.0, (0 - design.ripple) / 20) : 1;
    const double wanted = valueInPassband(denominator, design) * gain;
    const double present = valueInPassband(numerator, design);
    for (int j = 0; j <= n; ++j) {
        storeOne(pTaps + j, numerator[j].re * wanted / present);
        storeOne(pTaps + n + 1 + j, denominator[j].re);
    }
    return vogOk;
}

}  // namespace

vogResult vogsIIRGenLowpass_64f(double rFreq, double ripple, int order, double* pTaps, int filterType) {
    return designFilter({lowpass, rFreq, ripple, order, filterType}, pTaps);
}

vogResult vogsIIRGenHighpass_64f(double rFreq, double ripple, int order, double* pTaps, int filterType) {
    return designFilter({highpass, rFreq, ripple, order, filterType}, pTaps);
}

}  // namespace teskvog::TESKVOG_BUILD
