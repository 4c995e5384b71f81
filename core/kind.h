// The first word of every plan and filter state says what it is, so that a call can refuse the wrong one.
#pragma once

#include <cstdint>

namespace teskvog {

enum Kind : int32_t {
    vogKindNone = 0,
    vogKindFFT_R_16s = 3,
    vogKindFFT_C_32fc = 4,
    vogKindFFT_R_32f = 6,
    vogKindFFT_R_64f = 9,
    vogKindDFT_C_32fc = 13,
    vogKindDFT_R_32f = 15,
    vogKindWTFwd_32f = 41,
    vogKindWTInv_32f = 50,
    vogKindHilbert_32f32fc = 0x434D4145,
    vogKindFIR_32f = 0x46493031,
    vogKindFIR_64f = 0x46493133,
    vogKindFIR64f_32f = 0x46493137,
    vogKindFIR64f_16s = 0x46493235,
    vogKindIIR_64f = 0x49493133,
};

}  // namespace teskvog
