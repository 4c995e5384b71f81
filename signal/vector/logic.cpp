// Bitwise operations and shifts on 16-bit words.
#include "signal/vector/elementwise.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// The kernels need counts below this width, since a lane shift by 16 or more is undefined; the
// entry points write zeros for such counts instead.
constexpr int wordBits = 16;

void ownvogsAndC_16u(const uint16_t* src, uint16_t val, uint16_t* dst, int len) {
    mapLanes(dst, len, [val](auto x) { return x & val; }, src);
}

void ownvogsAndC_16u_I(uint16_t val, uint16_t* srcDst, int len) { ownvogsAndC_16u(srcDst, val, srcDst, len); }

void ownvogsOr_16u_I(const uint16_t* src, uint16_t* srcDst, int len) {
    mapLanes(srcDst, len, [](auto d, auto s) { return d | s; }, srcDst, src);
}

// Needs a count from 1 to 15, which the callers ensure. Bits pushed past the top of a word are
// lost: 0x8001 shifted by 4 gives 0x0010.
void ownvogsLShiftC_16u(const uint16_t* src, int count, uint16_t* dst, int len) {
    mapLanes<8>(dst, len, [count](U16x8 x) { return x << count; }, src);
}

void ownvogsLShiftC_16u_I(int count, uint16_t* srcDst, int len) { ownvogsLShiftC_16u(srcDst, count, srcDst, len); }

// The lanes are unsigned, so zeros enter from above: 0x8000 shifted by 15 gives 1, where signed
// lanes would give 0xFFFF.
void ownvogsRShiftC_16u_I(int count, uint16_t* srcDst, int len) {
    mapLanes<8>(srcDst, len, [count](U16x8 x) { return x >> count; }, srcDst);
}

// The kernel is a template argument, so both directions share one order of checks: vector errors
// win over a negative count, and a count of 0 succeeds without touching the array.
template <auto kernel>
vogResult shiftInPlace(int count, uint16_t* srcDst, int len) {
    if (const vogResult error = checkVectors(len, srcDst)) return error;
    if (count < 0) return vogErrNegativeShift;
    if (count >= wordBits) return zero16u(srcDst, len);
    if (count > 0) kernel(count, srcDst, len);
    return vogOk;
}

}  // namespace

vogResult vogsAndC_16u(const uint16_t* pSrc, uint16_t val, uint16_t* pDst, int len) {
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    // Nothing survives a zero mask, so the source need not be read, though its pointer has been
    // checked above.
    if (val == 0) return zero16u(pDst, len);
    ownvogsAndC_16u(pSrc, val, pDst, len);
    return vogOk;
}

vogResult vogsAndC_16u_I(uint16_t val, uint16_t* pSrcDst, int len) {
    if (const vogResult error = checkVectors(len, pSrcDst)) return error;
    if (val == 0) return zero16u(pSrcDst, len);
    ownvogsAndC_16u_I(val, pSrcDst, len);
    return vogOk;
}

vogResult vogsOr_16u_I(const uint16_t* pSrc, uint16_t* pSrcDst, int len) {
    if (const vogResult error = checkVectors(len, pSrc, pSrcDst)) return error;
    ownvogsOr_16u_I(pSrc, pSrcDst, len);
    return vogOk;
}

vogResult vogsLShiftC_16u(const uint16_t* pSrc, int val, uint16_t* pDst, int len) {
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    if (val < 0) return vogErrNegativeShift;
    if (val >= wordBits) return zero16u(pDst, len);
    // A count of 0 must still fill the destination, unlike in the in-place form. The casts only
    // fit the signed signature; the bits are unchanged.
    if (val == 0) return ownvogsCopy_16s(reinterpret_cast<const int16_t*>(pSrc), reinterpret_cast<int16_t*>(pDst), len);
    ownvogsLShiftC_16u(pSrc, val, pDst, len);
    return vogOk;
}

vogResult vogsLShiftC_16u_I(int val, uint16_t* pSrcDst, int len) {
    return shiftInPlace<ownvogsLShiftC_16u_I>(val, pSrcDst, len);
}

vogResult vogsRShiftC_16u_I(int val, uint16_t* pSrcDst, int len) {
    return shiftInPlace<ownvogsRShiftC_16u_I>(val, pSrcDst, len);
}

}  // namespace teskvog::TESKVOG_BUILD
