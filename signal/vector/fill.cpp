// Fills and zeroing.
#include "core/addresses.h"
#include "core/cache_size.h"
#include "core/checks.h"
#include "core/intrinsics.h"
#include "signal/vector/byte_pieces.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Sizes up to and including 2 MiB go straight to the cached kernels from set and zeroBytes.
// streamingFill tests the limit again because ownvogsSet_64f calls it directly.
constexpr size_t streamingAbove = size_t{2} << 20;
constexpr size_t backwardFillFrom = 32768;

// Every store starts a whole number of elements into the array, so the pattern stays in phase.
template <size_t size>
void storePattern(uint8_t* dst, U8x32 pattern) {
    // Sizes up to 32 take the leading bytes of the pattern, larger ones repeat it whole, so 256
    // becomes eight stores.
    if constexpr (size <= sizeof pattern) {
        store(dst, load<Bytes<size>>(&pattern));
    } else {
        unrolled<size / sizeof pattern>([&](int i) { store(dst + i * sizeof pattern, pattern); });
    }
}

template <size_t largest>
void storePieces(uint8_t* dst, size_t bytes, U8x32 pattern) {
    forEachPiece<largest>(bytes, [=](auto piece, size_t at) { storePattern<sizeof piece>(dst + at, pattern); });
}

template <class T>
void cachedFill(T val, T* pDst, size_t count) {
    // From a pointer that is no multiple of the element size, the distance to a 32-byte boundary
    // is no whole number of elements, and the pattern would go out of phase after the head.
    if (!isAligned(pDst, sizeof(T))) {
        for (size_t i = 0; i < count; ++i) storeOne(pDst + i, val);
        return;
    }
    // Repeating the value over 32 bytes lets the rest work on bytes, whatever the type.
    const auto pattern = bitCast<U8x32>(splat<Wide<T>>(val));
    auto* dst = reinterpret_cast<uint8_t*>(pDst);
    size_t bytes = count * sizeof(T);
    if (bytes >= 256) {
        // One unaligned store covers the head and runs past it. With 20 bytes to the boundary it
        // writes 32, and the next store repeats the last 12 with the same values. The 256-byte
        // minimum leaves room for it.
        const size_t head = bytesToBoundary(dst, 32);
        if (head) storePattern<32>(dst, pattern);
        dst += head, bytes -= head;
    }
    if (bytes >= backwardFillFrom) {
        // Ending at the start leaves in the first-level cache what the caller will touch first.
        if (bytes % 64) storePattern<64>(dst + bytes - 64, pattern);
        // The store above covers the odd tail and may overlap the last whole block. For 32800
        // bytes it writes 32736 to 32799, then the loop goes down from 32768 to 0 in aligned
        // blocks.
        for (size_t end = bytes & ~size_t{63}; end > 0; end -= 64) storePattern<64>(dst + end - 64, pattern);
        return;
    }
    for (; bytes >= 256; dst += 256, bytes -= 256) storePattern<256>(dst, pattern);
    // Fewer than 256 bytes are left here.
    storePieces<128>(dst, bytes, pattern);
}

// Streams only what would not have stayed in the cache anyway.
template <class T>
void streamingFill(T val, T* pDst, size_t count) {
    size_t bytes = count * sizeof(T);
    // The cache query comes last, so small or misaligned fills never reach it.
    if (bytes <= streamingAbove || !isAligned(pDst, sizeof(T)) || !exceedsLargestCache(bytes)) {
        return cachedFill(val, pDst, count);
    }
    const auto pattern = bitCast<U8x32>(splat<Wide<T>>(val));
    auto* dst = reinterpret_cast<uint8_t*>(pDst);
    // Streaming stores need aligned addresses, so an ordinary store covers the way to the 64-byte
    // boundary, overlapping the first streamed block.
    const size_t head = bytesToBoundary(dst, 64);
    if (head) storePattern<64>(dst, pattern);
    for (dst += head, bytes -= head; bytes >= 64; dst += 64, bytes -= 64) stream(dst, concat(pattern, pattern));
    for (; bytes >= 16; dst += 16, bytes -= 16) stream(dst, lowHalf(pattern));
    storePieces<8>(dst, bytes, pattern);
    // Has to follow the last streamed store, as such stores are weakly ordered on x86.
    finishStreaming();
}

constexpr auto& ownvogsSet_8u_Krnl = cachedFill<uint8_t>;
constexpr auto& ownvogsSet_16u_Krnl = cachedFill<uint16_t>;
constexpr auto& ownvogsSet_32s_Krnl = cachedFill<int32_t>;
constexpr auto& ownvogsSet_8u_KrnlNT = streamingFill<uint8_t>;
constexpr auto& ownvogsSet_16u_KrnlNT = streamingFill<uint16_t>;
constexpr auto& ownvogsSet_32s_KrnlNT = streamingFill<int32_t>;
// Doubles have no cached partner here, so the choice rests on the tests inside streamingFill.
constexpr auto& ownvogsSet_64f_Krnl = streamingFill<double>;

template <auto& cached, auto& streaming, class T>
vogResult set(T val, T* pDst, int len) {
    // Checked before the size is computed, where len turns unsigned and a negative one would
    // become huge.
    if (const vogResult error = checkVectors(len, pDst)) return error;
    (len * sizeof(T) <= streamingAbove ? cached : streaming)(val, pDst, len);
    return vogOk;
}

template <class T>
vogResult zero(T* pDst, int len) {
    if (const vogResult error = checkVectors(len, pDst)) return error;
    zeroElements(pDst, len);
    return vogOk;
}

}  // namespace

vogResult vogsSet_8u(uint8_t val, uint8_t* pDst, int len) {
    return set<ownvogsSet_8u_Krnl, ownvogsSet_8u_KrnlNT>(val, pDst, len);
}

vogResult ownvogsSet_16u(uint16_t val, uint16_t* pDst, int len) {
    return set<ownvogsSet_16u_Krnl, ownvogsSet_16u_KrnlNT>(val, pDst, len);
}

vogResult vogsSet_32s(int32_t val, int32_t* pDst, int len) {
    return set<ownvogsSet_32s_Krnl, ownvogsSet_32s_KrnlNT>(val, pDst, len);
}

vogResult vogsSet_32f(float val, float* pDst, int len) {
    // Passing the bits as an integer shares the 32-bit kernels and keeps negative zero and NaN
    // payloads intact.
    return vogsSet_32s(bitCast<int32_t>(val), reinterpret_cast<int32_t*>(pDst), len);
}

vogResult ownvogsSet_64f(double val, double* pDst, int len) {
    if (const vogResult error = checkVectors(len, pDst)) return error;
    ownvogsSet_64f_Krnl(val, pDst, len);
    return vogOk;
}

void ownvogsZero_8u_Krnl(void* pDst, size_t bytes) { ownvogsSet_8u_Krnl(0, static_cast<uint8_t*>(pDst), bytes); }
void ownvogsZero_8u_KrnlNT(void* pDst, size_t bytes) { ownvogsSet_8u_KrnlNT(0, static_cast<uint8_t*>(pDst), bytes); }

// Checks neither pointer nor length. Any address will do, since bytes have no alignment to miss.
void zeroBytes(void* dst, size_t bytes) {
    (bytes <= streamingAbove ? ownvogsZero_8u_Krnl : ownvogsZero_8u_KrnlNT)(dst, bytes);
}

// Here len counts bytes, in the typed variants below elements.
vogResult ownvogsZero_8u(void* pDst, int len) { return zero(static_cast<uint8_t*>(pDst), len); }
vogResult ownvogsZero_16s(int16_t* pDst, int len) { return zero(pDst, len); }
vogResult ownvogsZero_32s(int32_t* pDst, int len) { return zero(pDst, len); }
vogResult ownvogsZero_64fc(vogComplex64f* pDst, int len) { return zero(pDst, len); }
vogResult vogsZero_32f(float* pDst, int len) { return zero(pDst, len); }
vogResult vogsZero_64f(double* pDst, int len) { return zero(pDst, len); }

}  // namespace teskvog::TESKVOG_BUILD
