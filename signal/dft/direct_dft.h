// The DFT of short lengths that have no factors to use.
#pragma once

#include "signal/dft/dft_plan.h"

namespace teskvog::TESKVOG_BUILD {

// The table of a length that divides the base table's; null when memory has run out. vogsFree releases it.
vogsDFTDirectTable* ownvogsDFTDirectInit_32fc(int length, const vogComplex32f* base, int baseLength);

// Forward for a direction of 1, otherwise inverse; unscaled, and in place if need be. The work buffer takes 8 bytes for
// each value.
void ownvogsDFTDirect_32fc(const vogComplex32f* src, vogComplex32f* dst, int64_t length, int64_t direction,
                           const vogsDFTDirectTable* table, void* work);

}  // namespace teskvog::TESKVOG_BUILD
