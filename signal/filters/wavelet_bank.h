// The life of one band's part of a wavelet state.
#pragma once

#include "signal/filters/wavelet_state.h"

namespace teskvog::TESKVOG_BUILD {

// Null, with nothing left allocated, when memory runs out or the length or the offset is 2^28 or more.
vogsWTFwdBank_32f* ownvogsWTFwdBankInit_32f(const float* taps, int tapCount, int offset);
vogsWTInvBank_32f* ownvogsWTInvBankInit_32f(const float* taps, int tapCount, int offset);

// These accept null and half-built banks.
void ownvogsWTFwdBankFree_32f(vogsWTFwdBank_32f* bank);
void ownvogsWTInvBankFree_32f(vogsWTInvBank_32f* bank);
bool ownvogsWTFwdBankValid_32f(const vogsWTFwdBank_32f* bank);
bool ownvogsWTInvBankValid_32f(const vogsWTInvBank_32f* bank);

// A zeroed record, or null.
template <class Record>
Record* allocateRecord() {
    uint8_t* block = vogsMalloc_8u(sizeof(Record));
    if (block) ownvogsZero_8u(block, sizeof(Record));
    return reinterpret_cast<Record*>(block);
}

}  // namespace teskvog::TESKVOG_BUILD
