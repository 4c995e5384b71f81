// Three measures of how often a signal crosses zero.
#include <array>
#include <bit>

#include "core/checks.h"
#include "core/intrinsics.h"
#include "core/routines.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// The number of neighbouring pairs for which crosses(left, right) sets its lane, as it never does for two zeros.
template <class Crosses>
int64_t countPairs(const float* src, ptrdiff_t len, Crosses crosses) {
    const ptrdiff_t pairs = len - 1;
    I32x4 counts{};
    ptrdiff_t i = 0;
#pragma unroll 4
    for (; i + 4 <= pairs; i += 4) counts -= crosses(load<F32x4>(src + i), load<F32x4>(src + i + 1));
    counts -= crosses(loadFirst<F32x4>(src + i, pairs - i), loadFirst<F32x4>(src + i + 1, pairs - i));
    return int64_t{counts[0]} + counts[1] + counts[2] + counts[3];
}

// How many of the eight neighbouring pairs of nine bits differ.
constexpr auto changesInNineBits = [] {
    std::array<uint8_t, 512> table{};
    for (unsigned bits = 0; bits < table.size(); ++bits) table[bits] = std::popcount((bits ^ (bits >> 1)) & 0xFF);
    return table;
}();

// Follows a sequence of bits, eight at a time.
struct ChangeCounter {
    unsigned lastBit;
    int64_t changes = 0;

    void follow(unsigned bits) {
        changes += changesInNineBits[bits << 1 | lastBit];
        lastBit = bits >> 7;
    }
};

// A step of the sign between -1, 0 and 1 is as large as the number of changes in "is positive" and "is negative".
int64_t sumOfSignSteps(const float* src, ptrdiff_t len) {
    ChangeCounter positive{loadOne(src) > 0};
    ChangeCounter negative{loadOne(src) < 0};
    const auto follow = [&](F32x8 x) {
        positive.follow(laneBits(x > 0));
        negative.follow(laneBits(x < 0));
    };
    ptrdiff_t i = 0;
    for (; i + 8 <= len; i += 8) follow(load<F32x8>(src + i));
    follow(loadFirst(src + i, len - i, splat<F32x8>(loadOne(src + len - 1))));
    return positive.changes + negative.changes;
}

}  // namespace

vogResult vogsZeroCrossing_32f(const float* pSrc, int len, float* pCount, int crossingType) {
    if (const vogResult error = checkVectors(len, pSrc, pCount)) return error;
    const auto productIsNegative = [](F32x4 a, F32x4 b) { return a * b < 0; };
    const auto signBitsDiffer = [](F32x4 a, F32x4 b) { return (I32x4(a) ^ I32x4(b)) >> 31; };
    float count = 0;
    switch (crossingType) {
        case vogZeroCrossProduct: count = static_cast<float>(countPairs(pSrc, len, productIsNegative)); break;
        case vogZeroCrossSignBit: count = static_cast<float>(countPairs(pSrc, len, signBitsDiffer)); break;
        case vogZeroCrossSignChange: count = static_cast<float>(sumOfSignSteps(pSrc, len)) * 0.5F; break;
        default: return vogErrCrossingType;
    }
    storeOne(pCount, count);
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
