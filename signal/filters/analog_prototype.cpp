/*
 * Computes the poles of Butterworth and Chebyshev lowpass prototypes, and turns a set of poles
 * into a real state matrix. Either pole function may feed ownvogsIIRStateMatrix_64f, which first
 * reorders the poles in place into conjugate pairs followed by the real ones. It then chains one
 * section of two states for each pair, after a single state for the real pole of an odd n.
 */
#include "signal/filters/analog_prototype.h"

#include <cfloat>
#include <cmath>
#include <numbers>
#include <utility>

#include "signal/filters/small_matrix.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

using std::numbers::pi;

// For k from 0 to n - 1 the angles lie strictly between pi / 2 and 3 pi / 2, so every cosine is
// negative and the poles are stable. With n = 4 they start at 112.5 and 157.5 degrees.
double poleAngle(int k, int n) { return (2 * k + 1) * pi / (2 * n) + pi / 2; }

double squaredMagnitude(vogComplex64f z) { return z.re * z.re + z.im * z.im; }

// Sets the flag of each pole whose imaginary part is mere rounding.
void markRealPoles(const vogComplex64f* poles, int32_t* isReal, int n) {
    double sum = 0;
    for (int k = 0; k < n; ++k) sum += squaredMagnitude(poles[k]);
    // The computed sine of pi is not exactly 0, so the middle pole of an odd Chebyshev filter
    // keeps a tiny imaginary part. The bound is relative to the pole's own magnitude, and a pole
    // at 0 counts as real.
    const double tolerance = n * (1e6 * DBL_EPSILON) * std::sqrt(sum) + DBL_EPSILON;
    ownvogsZero_32s(isReal, n);
    for (int k = 0; k < n; ++k) {
        if (std::fabs(poles[k].im) <= tolerance * std::sqrt(squaredMagnitude(poles[k]))) isReal[k] = 1;
    }
}

// By real part, which brings conjugates together; in a pair the lower one comes first.
void sortIntoPairs(vogComplex64f* poles, int count) {
    for (int pass = 0; pass < count; ++pass) {
        for (int k = 1; k < count; ++k) {
            if (poles[k].re < poles[k - 1].re) std::swap(poles[k], poles[k - 1]);
        }
    }
    for (int k = 1; k < count; k += 2) {
        if (poles[k].im < poles[k - 1].im) std::swap(poles[k], poles[k - 1]);
    }
}

void reorderPoles(vogComplex64f* poles, vogComplex64f* paired, vogComplex64f* real, int32_t* isReal, int n) {
    markRealPoles(poles, isReal, n);
    int pairedCount = 0;
    for (int k = 0; k < n; ++k) {
        if (isReal[k]) {
            // k - pairedCount is the number of real poles found so far.
            real[k - pairedCount] = {poles[k].re, 0};
        } else {
            paired[pairedCount++] = poles[k];
        }
    }
    sortIntoPairs(paired, pairedCount);
    if (pairedCount > 0) ownvogsCopy_64fc(paired, poles, pairedCount);
    if (pairedCount < n) ownvogsCopy_64fc(real, poles + pairedCount, n - pairedCount);
}

}  // namespace

void ownvogsIIRPolesButterworth_64fc(vogComplex64f* pPoles, vogComplex64f* pScratch, int n) {
    // Only the upper half is computed. Each conjugate is a plain negation, so the pairs match
    // exactly.
    for (int k = 0; k < n / 2; ++k) pScratch[k] = {std::cos(poleAngle(k, n)), std::sin(poleAngle(k, n))};
    for (ptrdiff_t k = 0; k < n / 2; ++k) {
        pPoles[2 * k] = pScratch[k];
        pPoles[2 * k + 1] = {pScratch[k].re, 0 - pScratch[k].im};
    }
    if (n % 2) pPoles[n - 1] = {-1, 0};
}

double rippleFactor(double ripple) { return std::sqrt(std::pow(10.0, 0.1 * ripple) - 1); }

void ownvogsIIRPolesChebyshev1_64fc(vogComplex64f* pPoles, int n, double ripple) {
    const double inverse = 1 / rippleFactor(ripple);
    // This is asinh(1 / epsilon) / n. It stretches the circle of angles into an ellipse with
    // half-axes sinh(spread) and cosh(spread). Conjugates land at k and n - 1 - k, not side by
    // side.
    const double spread = std::log(inverse + std::sqrt(1 + inverse * inverse)) / n;
    for (int k = 0; k < n; ++k) {
        pPoles[k] = {std::sinh(spread) * std::cos(poleAngle(k, n)), std::cosh(spread) * std::sin(poleAngle(k, n))};
    }
}

void ownvogsIIRStateMatrix_64f(vogComplex64f* pPoles, double* pA, vogComplex64f* pScratch1, vogComplex64f* pScratch2,
                               int32_t* pIndex, int n) {
    reorderPoles(pPoles, pScratch1, pScratch2, pIndex, n);
    const Square a{pA, n};
    vogsZero_64f(pA, n * n);
    if (n % 2) a[0][0] = pPoles[n - 1].re;

    double coupling = 1;  // from the previous section's last state into this one's first
    for (int i = n % 2; i < n; i += 2) {
        const vogComplex64f lower = pPoles[i - n % 2];
        const vogComplex64f upper = pPoles[i - n % 2 + 1];
        const double product = upper.re * lower.re - upper.im * lower.im;
        const double frequency = product == 0 ? 1 : std::sqrt(std::fabs(product));
        // Uses the coupling of the section before, so it must precede the update below. For the
        // first pair after a real pole it is still 1.
        if (i > 0) a[i][i - 1] = coupling;
        coupling = 1 / frequency;
        // The 2 by 2 block has the pair's sum as its trace and their product as its determinant.
        // Poles at -3 ± 4i give a sum of -6, a product of 25 and a frequency of 5, hence the rows
        // (-6, -5) and (5, 0), with the characteristic polynomial s^2 + 6 s + 25.
        a[i][i] = lower.re + upper.re;
        a[i][i + 1] = 0 - coupling * product;
        a[i + 1][i] = frequency;
    }
}

}  // namespace teskvog::TESKVOG_BUILD
