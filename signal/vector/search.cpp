// Finding a pattern in a string of bytes or words, and replacing one word by another.
#include <bit>

#include "signal/vector/elementwise.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Finds the first occurrence of a pattern, and substitutes one 16-bit value for another. The
// public find functions go through one shared check, which settles null pointers, bad lengths and
// patterns that cannot fit before a kernel for the element width runs. The kernels differ in the
// probe they hand to a common search, which filters positions by vector and confirms candidates by
// comparing bytes.
constexpr int notFound = -1;

bool ownvogsEqual_8u(const void* first, const void* second, size_t bytes) {
    const auto* a = static_cast<const uint8_t*>(first);
    const auto* b = static_cast<const uint8_t*>(second);
    size_t i = 0;
    // Only whole blocks are loaded, so no read passes the end: 20 bytes take one block and up to
    // four single steps.
    for (; i + sizeof(I8x16) <= bytes; i += sizeof(I8x16)) {
        if (anyLane(I8x16(load<I8x16>(a + i) != load<I8x16>(b + i)))) return false;
    }
    while (i < bytes && a[i] == b[i]) ++i;
    return i == bytes;
}

// A position is a candidate when the pattern's first element and its element `probe` both match there. A vector of
// positions is tested at once, and only candidates are compared in full.
template <class T>
int findPattern(const T* src, ptrdiff_t len, const T* pattern, ptrdiff_t patternLen, ptrdiff_t probe) {
    constexpr int lanes = 16 / sizeof(T);
    using V = Vec<T, lanes>;
    using Mask = Vec<std::make_signed_t<T>, lanes>;
    const auto first = splat<V>(loadOne(pattern));
    const auto probed = splat<V>(loadOne(pattern + probe));
    const auto matchesAt = [=](ptrdiff_t i) { return ownvogsEqual_8u(src + i, pattern, patternLen * sizeof(T)); };

    // Needs 1 <= patternLen <= len and probe < patternLen.
    const ptrdiff_t positions = len - patternLen + 1;
    ptrdiff_t i = 0;
    // The probe's load ends at element i + probe + lanes - 1, which is below len because probe <
    // patternLen. For 20 bytes and a pattern of 3 there are 18 positions: one vector tests 0 to
    // 15, and the loop below takes 16 and 17.
    for (; i + lanes <= positions; i += lanes) {
        unsigned candidates = laneBits(Mask((load<V>(src + i) == first) & (load<V>(src + i + probe) == probed)));
        // Clearing the lowest set bit visits the candidates in ascending order, so the match
        // returned is the leftmost.
        for (; candidates; candidates &= candidates - 1) {
            const ptrdiff_t candidate = i + std::countr_zero(candidates);
            if (matchesAt(candidate)) return static_cast<int>(candidate);
        }
    }
    for (; i < positions; ++i) {
        if (matchesAt(i)) return static_cast<int>(i);
    }
    return notFound;
}

[[gnu::flatten]] int ownvogsFindC_8u(const uint8_t* src, int len, uint8_t value) {
    return findPattern(src, len, &value, 1, 0);
}

int ownvogsFind_8u(const uint8_t* src, int len, const uint8_t* pattern, int patternLen) {
    if (patternLen == 1) return ownvogsFindC_8u(src, len, *pattern);
    return findPattern(src, len, pattern, patternLen, patternLen - 1);
}

int ownvogsFind_16u(const uint16_t* src, int len, const uint16_t* pattern, int patternLen) {
    // A pattern of one element has no second one to probe, so the probe falls back to the first.
    return findPattern(src, len, pattern, patternLen, patternLen > 1 ? 1 : 0);
}

template <auto find, class T>
vogResult checkAndFind(const T* src, int len, const T* pattern, int patternLen, int* index) {
    if (anyNull(src, pattern, index)) return vogErrNullPointer;
    if (len < 0 || patternLen < 0) return vogErrLengthRange;
    // An empty or overlong pattern is no error: the call succeeds and reports notFound. The
    // kernels rely on this for their position count and for loading the first element.
    storeOne(index, patternLen == 0 || patternLen > len ? notFound : find(src, len, pattern, patternLen));
    return vogOk;
}

void ownvogsReplaceC_16u(const uint16_t* src, uint16_t* dst, int len, uint16_t oldVal, uint16_t newVal) {
    mapLanes<8>(dst, len, [=](U16x8 x) { return x == oldVal ? splat<U16x8>(newVal) : x; }, src);
}

}  // namespace

vogResult vogsFind_8u(const uint8_t* pSrc, int len, const uint8_t* pPattern, int patternLen, int* pIndex) {
    return checkAndFind<ownvogsFind_8u>(pSrc, len, pPattern, patternLen, pIndex);
}

vogResult vogsFind_16u(const uint16_t* pSrc, int len, const uint16_t* pPattern, int patternLen, int* pIndex) {
    return checkAndFind<ownvogsFind_16u>(pSrc, len, pPattern, patternLen, pIndex);
}

vogResult vogsReplaceC_16u(const uint16_t* pSrc, uint16_t* pDst, int len, uint16_t oldVal, uint16_t newVal) {
    if (anyNull(pSrc, pDst)) return vogErrNullPointer;
    if (len < 0) return vogErrLengthRange;
    if (len > 0) ownvogsReplaceC_16u(pSrc, pDst, len, oldVal, newVal);
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
