// Counts how often a signal changes its sign.
#include <cstdlib>

#include "core/checks.h"
#include "core/routines.h"
#include "core/simd.h"

namespace teskvog::composite {
using namespace TESKVOG_BUILD;

namespace {

// A NaN counts as positive.
int signOf(float x) { return int{x != 0} - 2 * int{x < 0}; }

}  // namespace

vogResult vogsSignChangeRate_Count0_32f(const float* pSrc, int len, float* pRes) {
    if (const vogResult error = checkVectors(len, pSrc, pRes)) return error;
    int64_t halfChanges = 0;  // a float would stop counting at 2^24
    for (int i = 1; i < len; ++i) halfChanges += std::abs(signOf(loadOne(pSrc + i)) - signOf(loadOne(pSrc + i - 1)));
    storeOne(pRes, static_cast<float>(halfChanges) * 0.5F);
    return vogOk;
}

}  // namespace teskvog::composite
