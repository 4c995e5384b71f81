/*
 * Makes the twiddle table for a short DFT and runs the symmetric sum over plain complex arrays
 * with it.
 */
#include "signal/dft/direct_dft.h"

#include "core/allocator.h"
#include "signal/dft/direct_sums.h"

namespace teskvog::TESKVOG_BUILD {

vogsDFTDirectTable* ownvogsDFTDirectInit_32fc(int length, const vogComplex32f* base, int baseLength) {
    constexpr int bytesPerEntry = sizeof(vogComplex32f) + 2 * sizeof(int32_t);
    auto* twiddles = static_cast<vogComplex32f*>(ownvogMalloc(length * bytesPerEntry));
    if (!twiddles) return nullptr;
    // Twiddles and offsets share one allocation: for a length of 23, 184 bytes of twiddles and
    // then 46 integers.
    auto* offsets = reinterpret_cast<int32_t*>(twiddles + length);
    const ptrdiff_t step = baseLength / length;
    for (int m = 0; m < length; ++m) {
        twiddles[m] = base[m * step];
        // Two rounds of offsets let a walk add k to a position below the length without wrapping:
        // for 23, entry 25 holds 4, the offset of twiddle 2.
        offsets[m] = offsets[length + m] = 2 * m;
    }
    return reinterpret_cast<vogsDFTDirectTable*>(twiddles);
}

void ownvogsDFTDirect_32fc(const vogComplex32f* src, vogComplex32f* dst, int64_t length, int64_t direction,
                           const vogsDFTDirectTable* table, void* work) {
    const auto input = [src](ptrdiff_t n) { return load<OneComplex>(src + n); };
    const auto output = [dst](ptrdiff_t k, OneComplex bin) { store(dst + k, bin); };
    if (direction == 1) return directSums<Direction::forward>(table, length, input, output, work);
    directSums<Direction::inverse>(table, length, input, output, work);
}

}  // namespace teskvog::TESKVOG_BUILD
