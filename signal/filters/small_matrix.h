// The linear algebra of the IIR design, on square matrices that are stored row after row.
#pragma once

#include <cstddef>

#include "teskvog/types.h"

namespace teskvog::TESKVOG_BUILD {

inline constexpr int highestDesignOrder = 12;
inline constexpr int largestMatrixArea = highestDesignOrder * highestDesignOrder;

// matrix[row][column]
struct Square {
    double* entries;
    int n;

    Square(double* rows, int size) : entries(rows), n(size) {}

    double* operator[](ptrdiff_t row) const { return entries + row * n; }
};

// Inverts by cofactors, at a cost that grows as n^5. Strides are the bytes between rows (1) and between columns (2).
// pWork holds n * n values. pDst does not overlap pSrc, and is written on success only.
vogResult ownvogsMatInvert_64f(const double* pSrc, int srcStride1, int srcStride2, double* pWork, double* pDst,
                               int dstStride1, int dstStride2, int n);

// For an n up to highestDesignOrder and a matrix that is known to have an inverse.
void invertRegular(const double* src, double* dst, int n);

// A becomes (I - A / 2fs)^-1 (I + A / 2fs), for an n up to highestDesignOrder.
void ownvogsIIRBilinear_64f(double* pA, int n, double fs);

// Destroys the matrix. A conjugate pair takes two neighbouring places, the negative imaginary part first.
void ownvogsEigenValues_64f(double* pH, int n, double* pWr, double* pWi);

}  // namespace teskvog::TESKVOG_BUILD
