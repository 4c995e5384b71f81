/*
 * Computes cosines and sines only for the leading part of the circle, in double precision before
 * rounding to single, and fills the rest by reflecting entries already written.
 */
#include "signal/dft/base_twiddles.h"

#include <numbers>

#include "core/scratch.h"
#include "core/wide_trig.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

void computeLeading(vogComplex32f* w, int count, int length) {
    const double step = 2 * std::numbers::pi / length;
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        const F64x4 angles = (F64x4{0, 1, 2, 3} + static_cast<double>(k)) * step;
        const F32x4 re = convert<float>(wideCosine(angles));
        const F32x4 im = -convert<float>(wideSine(angles));
        store(w + k, concat(interleaveLow(re, im), interleaveHigh(re, im)));
    }
    for (; k < count; ++k) w[k] = {static_cast<float>(std::cos(k * step)), -static_cast<float>(std::sin(k * step))};
}

}  // namespace

// As much of the circle as the length allows is mirrored, which is exact.
vogComplex32f* ownvogsDFTCosSin_32f(int length) {
    Scratch<vogComplex32f> table(length);
    if (table.failed()) return nullptr;
    vogComplex32f* w = table.data();
    const int half = length / 2;
    const int quarter = length / 4;

    // Length 16 computes entries 0 to 2, length 10 entries 0 to 2, and length 5 likewise, since an
    // odd length has only the conjugate symmetry.
    int k = 1 + (length % 4 == 0 ? length / 8 : length % 2 == 0 ? quarter : half);
    computeLeading(w, k, length);
    // The loops must run in this order, as each reads what earlier ones wrote: for length 16, w[3]
    // comes from w[1], w[5] from w[3], and w[9] from w[7].
    for (; k <= quarter; ++k) w[k] = {-w[quarter - k].im, -w[quarter - k].re};
    for (; k <= half; ++k) w[k] = {-w[half - k].re, w[half - k].im};
    for (; k < length; ++k) w[k] = {w[length - k].re, -w[length - k].im};
    return table.release();
}

}  // namespace teskvog::TESKVOG_BUILD
