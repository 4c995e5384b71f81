// The table of roots of unity from which every other table of a DFT plan is picked.
#pragma once

#include "teskvog/types.h"

namespace teskvog::TESKVOG_BUILD {

// e^(-2 pi i k / length) for k below length, or null when memory has run out. vogsFree releases it.
vogComplex32f* ownvogsDFTCosSin_32f(int length);

}  // namespace teskvog::TESKVOG_BUILD
