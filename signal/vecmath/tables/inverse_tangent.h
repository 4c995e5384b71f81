// Made by tools/vecmath_tables.py. Do not edit: change that script and run it with python3.
// clang-format off
#pragma once

#include "signal/vecmath/table_rows.h"

namespace teskvog::TESKVOG_BUILD {

// Entry k: atan(k/4).
inline constexpr double vogAtanTable[5] = {
    0x0p+0, 0x1.f5b75f92c80ddp-3, 0x1.dac670561bb4fp-2, 0x1.4978fa3269ee1p-1, 0x1.921fb54442d18p-1,
};

}  // namespace teskvog::TESKVOG_BUILD
