// Validates the arguments of a peak search. By contract that is all: no search is made.
#include "core/checks.h"
#include "core/routines.h"

namespace teskvog::composite {
using namespace TESKVOG_BUILD;

// NOLINTNEXTLINE(readability-non-const-parameter): the signature is that of the export
vogResult vogsFindPeaks_32f8u(const float* pSrc, uint8_t* pPeaks, int len, int size1, int size2) {
    constexpr int longestSignal = 65535;
    constexpr int largestSize = 127;
    if (anyNull(pSrc, pPeaks)) return vogErrNullPointer;
    if (len < 1 || len > longestSignal) return vogErrLengthRange;
    if (size1 < 1 || size1 > largestSize || size2 < 1 || size2 > largestSize) return vogErrBadSize;
    return vogOk;
}

}  // namespace teskvog::composite
