// The inverse of a small matrix, and the bilinear transform that rests on it.
#include <cfloat>
#include <cmath>
#include <utility>

#include "core/addresses.h"
#include "core/checks.h"
#include "core/internal_status.h"
#include "signal/filters/small_matrix.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Strides are counted in bytes, and this is the unit they must be multiples of.
constexpr int entryBytes = sizeof(double);

// A view of a matrix whose entry (row, column) lies row * rowStride + column * columnStride bytes
// after base. A dense 3 by 3 matrix stored by rows has strides 24 and 8.
template <class T>
struct Strided {
    T* base;
    ptrdiff_t rowStride, columnStride;

    [[nodiscard]] bool valid() const {
        return rowStride > 0 && columnStride > 0 && rowStride % entryBytes == 0 && columnStride % entryBytes == 0;
    }
    T& operator()(int row, int column) const { return *offsetBytes(base, row * rowStride + column * columnStride); }
};

// The threshold is absolute, not relative to the size of the entries: diag(1e-9, 1e-9) has
// determinant 1e-18 and so counts as singular.
bool negligible(double value) { return std::fabs(value) <= DBL_EPSILON; }

// By elimination with column exchanges, which destroys the matrix. A negligible pivot makes it 0.
double determinant(Square w) {
    // Stays 1 for n = 0, which is the minor that the inverse of a 1 by 1 matrix needs.
    double product = 1;
    for (int c = 0; c < w.n; ++c) {
        int best = c;
        for (int k = c + 1; k < w.n; ++k) {
            if (std::fabs(w[c][k]) > std::fabs(w[c][best])) best = k;
        }
        const double pivot = w[c][best];
        if (negligible(pivot)) return 0;
        if (best != c) {
            // Rows above c are not read again, so the exchange starts at row c. Each exchange
            // flips the sign of the determinant.
            for (int r = c; r < w.n; ++r) std::swap(w[r][c], w[r][best]);
            product = 0 - product;
        }
        product *= pivot;
        for (int k = c; k < w.n; ++k) w[c][k] /= pivot;
        for (int r = c + 1; r < w.n; ++r) {
            // Copied first, because the step k = c overwrites w[r][c] with about 0. For {1, 2; 3,
            // 4} the columns are exchanged, the pivots are 2 and 1, and the product is -2.
            const double factor = w[r][c];
            for (int k = c; k < w.n; ++k) w[r][k] -= factor * w[c][k];
        }
    }
    return product;
}

// Fills `work` from the source, leaving out one row and one column. An index of work.n leaves out the last, if any.
double determinantWithout(Strided<const double> src, int row, int column, Square work) {
    for (int r = 0; r < work.n; ++r) {
        for (int c = 0; c < work.n; ++c) work[r][c] = src(r + (r >= row), c + (c >= column));
    }
    return determinant(work);
}

}  // namespace

vogResult ownvogsMatInvert_64f(const double* pSrc, int srcStride1, int srcStride2, double* pWork, double* pDst,
                               int dstStride1, int dstStride2, int n) {
    const Strided<const double> src{pSrc, srcStride1, srcStride2};
    const Strided<double> dst{pDst, dstStride1, dstStride2};
    if (const vogResult error = checkVectors(n, pSrc, pDst, pWork)) return error;
    if (!src.valid() || !dst.valid()) return vogErrMatrixStride;

    // pWork must hold n * n doubles; each minor then overwrites it. The source is read afresh for
    // every minor, so pDst must not overlap pSrc.
    const double whole = determinantWithout(src, n, n, {pWork, n});
    if (negligible(whole)) return vogErrMatrixSingular;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const double minor = determinantWithout(src, i, j, {pWork, n - 1});
            // The cofactor of (i, j) goes to the transposed place. For {1, 2; 3, 4} the minor at
            // (0, 1) is 3, so dst(1, 0) = -0.5 * -3 = 1.5.
            dst(j, i) = (1 / whole) * ((i + j) % 2 ? 0 - minor : minor);
        }
    }
    return vogOk;
}

// Drops the result code, so the caller must bring a regular matrix, with n * n at most
// largestMatrixArea.
void invertRegular(const double* src, double* dst, int n) {
    double work[largestMatrixArea];
    ownvogsMatInvert_64f(src, n * entryBytes, entryBytes, work, dst, n * entryBytes, entryBytes, n);
}

// Replaces A by (I - hA)^-1 (I + hA), where h = 1 / (2 fs). With n = 1, A = -1 and fs = 1 this is
// 0.5 / 1.5 = 1/3.
void ownvogsIIRBilinear_64f(double* pA, int n, double fs) {
    double storage[3][largestMatrixArea] = {};
    const Square a{pA, n}, plus{storage[0], n}, minus{storage[1], n}, inverse{storage[2], n};
    const double halfPeriod = 1 / fs * 0.5;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            plus[r][c] = halfPeriod * a[r][c];
            minus[r][c] = 0 - plus[r][c];
        }
        // The identity is added after the row is complete, since minus is formed by negating plus
        // without it.
        plus[r][r] += 1;
        minus[r][r] += 1;
    }
    invertRegular(minus.entries, inverse.entries, n);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            a[r][c] = 0;
            for (int k = 0; k < n; ++k) a[r][c] += inverse[r][k] * plus[k][c];
        }
    }
}

}  // namespace teskvog::TESKVOG_BUILD
