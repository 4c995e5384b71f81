/*
 * Turns filter sums held as doubles into 16-bit samples, scaled by a power of two, rounded and
 * saturated.
 */
#include "signal/filters/scaled_output.h"

#include "core/map_lanes.h"
#include "signal/vector/scale_factor.h"

namespace teskvog::TESKVOG_BUILD {

// The remainder keeps the exponent within -127 to 127: 130 acts like 2 and gives 1/4.
float outputMultiplier(int scaleFactor) { return powerOfTwo<float>(-(scaleFactor % 128)); }

void ownsFIRScale_64f16s_Sfs(const double* pSrc, int16_t* pDst, int len, int scaleFactor) {
    const double multiplier = outputMultiplier(scaleFactor);
    const auto scaled = [multiplier](F64x4 sums) {
        const F64x4 exact = sums * multiplier;
        // NaN becomes 0 before the clamp.
        const F64x4 number = nanLanes(exact) ? F64x4{} : exact;
        return roundToInt(minimum(maximum(number, splat<F64x4>(INT16_MIN)), splat<F64x4>(INT16_MAX)));
    };
    mapLanes<8>(
        pDst, len, [=](Vec<double, 8> sums) { return packSigned(scaled(lowHalf(sums)), scaled(highHalf(sums))); },
        pSrc);
}

}  // namespace teskvog::TESKVOG_BUILD
