// A row of 16-bit samples, to and from the two byte planes in which TIFF stores it.
#include "signal/vector/elementwise.h"

namespace teskvog::TESKVOG_BUILD {

// Converts between 16-bit samples and two separate rows of their high and low bytes, where plane 0
// is the high one. Joining interleaves both rows in one mapping, while splitting runs over the
// samples once per plane.
vogResult vogiJoinRow_TIFF_8u16u_C1(const uint8_t* const pPlanes[2], uint16_t* pDst, int width) {
    if (anyNull(pPlanes, pDst)) return vogErrNullPointer;
    const uint8_t* const highBytes = loadOne(pPlanes);
    const uint8_t* const lowBytes = loadOne(pPlanes + 1);
    if (anyNull(highBytes, lowBytes)) return vogErrNullPointer;
    if (width < 1) return vogErrImageStep;
    const auto join = [](U8x16 high, U8x16 low) {
        // The low byte comes first because the lanes are little-endian: high 0x12 and low 0x34
        // give 0x1234.
        return concat(U16x8(interleaveLow(low, high)), U16x8(interleaveHigh(low, high)));
    };
    mapLanes(pDst, width, join, highBytes, lowBytes);
    return vogOk;
}

vogResult vogiSplitRow_TIFF_16u8u_C1(const uint16_t* pSrc, uint8_t* const pPlanes[2], int width) {
    if (anyNull(pSrc, pPlanes)) return vogErrNullPointer;
    if (width < 1) return vogErrImageStep;
    uint8_t* const highBytes = loadOne(pPlanes);
    uint8_t* const lowBytes = loadOne(pPlanes + 1);
    if (anyNull(highBytes, lowBytes)) return vogErrNullPointer;
    // This plane is written in full before the second mapping reads pSrc again, so it must not
    // overlap the samples.
    mapLanes(highBytes, width, [](auto samples) { return convert<uint8_t>(samples >> 8); }, pSrc);
    mapLanes(lowBytes, width, [](auto samples) { return convert<uint8_t>(samples); }, pSrc);
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
