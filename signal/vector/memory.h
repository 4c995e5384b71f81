// Allocation, copies, moves and fills for the library's own use. Those that return a status check as the exports do.
#pragma once

#include <cstddef>

#include "core/routines.h"

namespace teskvog::TESKVOG_BUILD {

// Null when the size in bytes would exceed INT32_MAX. vogsFree releases the block.
float* ownvogsMalloc_32f(int len);
double* ownvogsMalloc_64f(int len);

// The arrays are the same or do not overlap.
vogResult ownvogsCopy_8u(const uint8_t* pSrc, uint8_t* pDst, int len);
vogResult ownvogsCopy_16s(const int16_t* pSrc, int16_t* pDst, int len);
vogResult ownvogsCopy_32f(const float* pSrc, float* pDst, int len);
vogResult ownvogsCopy_64fc(const vogComplex64f* pSrc, vogComplex64f* pDst, int len);

// The arrays may overlap.
void ownvogsMove_8u(const void* pSrc, void* pDst, size_t len);
vogResult ownvogsMove_16s(const int16_t* pSrc, int16_t* pDst, int len);
vogResult ownvogsMove_32f(const float* pSrc, float* pDst, int len);
vogResult ownvogsMove_64f(const double* pSrc, double* pDst, int len);

vogResult ownvogsSet_16u(uint16_t val, uint16_t* pDst, int len);
vogResult ownvogsSet_64f(double val, double* pDst, int len);
vogResult ownvogsZero_8u(void* pDst, int len);
vogResult ownvogsZero_32s(int32_t* pDst, int len);
vogResult ownvogsZero_64fc(vogComplex64f* pDst, int len);
vogResult ownvogsZero_16s(int16_t* pDst, int len);
inline vogResult zero16u(uint16_t* pDst, int len) { return ownvogsZero_16s(reinterpret_cast<int16_t*>(pDst), len); }

// The streaming form bypasses the cache only for more than 2 MiB and more than the largest cache holds.
void ownvogsZero_8u_Krnl(void* pDst, size_t bytes);
void ownvogsZero_8u_KrnlNT(void* pDst, size_t bytes);

// The same kernels with no checks, for code that is generic in its element type or counts beyond INT32_MAX.
// A count of 0 is allowed.
void copyBytes(const void* src, void* dst, size_t bytes);
void zeroBytes(void* dst, size_t bytes);

template <class T>
void copyElements(const T* src, T* dst, size_t count) {
    copyBytes(src, dst, count * sizeof(T));
}

template <class T>
void moveElements(const T* src, T* dst, size_t count) {
    ownvogsMove_8u(src, dst, count * sizeof(T));
}

template <class T>
void zeroElements(T* dst, size_t count) {
    zeroBytes(dst, count * sizeof(T));
}

}  // namespace teskvog::TESKVOG_BUILD
