// Copies and overlap-safe moves.
#include "core/addresses.h"
#include "core/checks.h"
#include "signal/vector/byte_pieces.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr size_t stringMoveFrom = 32768;
constexpr size_t backwardCopyFrom = 16384;

// Loads the whole group before it stores any of it, so the two may overlap.
template <size_t size>
void moveGroup(const uint8_t* src, uint8_t* dst) {
    store(dst, load<Bytes<size>>(src));
}

// `bytes` must be below 2 * largest, since higher bits are ignored. With 128 as the largest, 200
// bytes go as 128 at offset 0, 64 at 128 and 8 at 192.
template <size_t largest>
void movePiecesForward(const uint8_t* src, uint8_t* dst, size_t bytes) {
    forEachPiece<largest>(bytes, [=](auto piece, size_t at) { moveGroup<sizeof piece>(src + at, dst + at); });
}

template <size_t largest>
void movePiecesBackward(const uint8_t* srcEnd, uint8_t* dstEnd, size_t bytes) {
    forEachPiece<largest>(bytes, [=](auto piece, size_t at) {
        moveGroup<sizeof piece>(srcEnd - at - sizeof piece, dstEnd - at - sizeof piece);
    });
}

void ownvogsCopy_8u_Krnl(const uint8_t* src, uint8_t* dst, size_t bytes) {
    if (bytes >= 256) {
        const size_t head = bytesToBoundary(dst, 32);
        // Moves 32 bytes but skips only `head`, so that later stores to dst are aligned; the bytes
        // in between are copied twice. That is right only where source and destination do not
        // overlap.
        if (head) moveGroup<32>(src, dst);
        src += head, dst += head, bytes -= head;
    }
    if (bytes >= backwardCopyFrom) {
        // Ending at the start leaves in the first-level cache what the caller will read first.
        if (bytes % 64) moveGroup<64>(src + bytes - 64, dst + bytes - 64);
        // Starts at the last multiple of 64, as the group above has covered the rest: of 16400
        // bytes it took 16336 to 16399, and this loop begins with 16320 to 16383.
        for (size_t end = bytes & ~size_t{63}; end > 0; end -= 64) moveGroup<64>(src + end - 64, dst + end - 64);
        return;
    }
    for (; bytes >= 256; src += 256, dst += 256, bytes -= 256) {
        unrolled<8>([&](int i) { moveGroup<32>(src + ptrdiff_t{32} * i, dst + ptrdiff_t{32} * i); });
    }
    // Fewer than 256 bytes are left here, so pieces from 128 down cover them.
    movePiecesForward<128>(src, dst, bytes);
}

// Runs forward whatever the direction flag says, and restores it. The flags are pushed below the red zone.
template <class Unit>
void stringMove(const uint8_t* src, uint8_t* dst, size_t bytes) {
    const size_t head = bytesToBoundary(dst, sizeof(Unit));
    movePiecesForward<4>(src, dst, head);
    src += head, dst += head, bytes -= head;
    size_t units = bytes / sizeof(Unit);
    // rep advances src and dst and counts the units down, so a count of 0 moves nothing. lea
    // adjusts the stack pointer because, unlike add, it leaves the flags alone, both before they
    // are saved and after they are restored.
    asm volatile(
        "lea -128(%%rsp), %%rsp; pushfq; cld\n"
        ".if %c3 == 8; rep movsq; .elseif %c3 == 4; rep movsl; .elseif %c3 == 2; rep movsw; .else; rep movsb; .endif\n"
        "popfq; lea 128(%%rsp), %%rsp"
        : "+S"(src), "+D"(dst), "+c"(units)
        : "i"(sizeof(Unit))
        : "memory");
    // src and dst now point just past the moved units, and fewer than 8 bytes remain.
    movePiecesForward<4>(src, dst, bytes % sizeof(Unit));
}

// Moves in the widest unit to which both addresses can be aligned at once.
void ownvogsCopy_8u_KrnlRep(const uint8_t* src, uint8_t* dst, size_t bytes) {
    // The unsigned difference may wrap without changing its remainder by 8. For addresses ending
    // in 0x3 and 0x7 it is a multiple of 4 but not of 8, and after a head of one byte both are
    // aligned for 4-byte units.
    const uintptr_t distance = reinterpret_cast<uintptr_t>(src) - reinterpret_cast<uintptr_t>(dst);
    if (distance % 8 == 0) return stringMove<uint64_t>(src, dst, bytes);
    if (distance % 4 == 0) return stringMove<uint32_t>(src, dst, bytes);
    if (distance % 2 == 0) return stringMove<uint16_t>(src, dst, bytes);
    stringMove<uint8_t>(src, dst, bytes);
}

void moveForward(const uint8_t* src, uint8_t* dst, size_t bytes) {
    if (bytes >= 64) {
        const size_t head = bytesToBoundary(dst, 16);
        // Moves exactly `head` bytes, unlike ownvogsCopy_8u_Krnl: a wider group could overwrite
        // source bytes not yet read when dst lies just below src.
        movePiecesForward<8>(src, dst, head);
        src += head, dst += head, bytes -= head;
        for (; bytes >= 64; src += 64, dst += 64, bytes -= 64) moveGroup<64>(src, dst);
    }
    movePiecesForward<32>(src, dst, bytes);
}

// For dst above src. Working downwards, a store can only hit source bytes from the group just
// loaded or above it, which have been read already.
void moveBackward(const uint8_t* src, uint8_t* dst, size_t bytes) {
    if (bytes >= 64) {
        const size_t tail = reinterpret_cast<uintptr_t>(dst + bytes) % 16;
        movePiecesBackward<8>(src + bytes, dst + bytes, tail);
        for (bytes -= tail; bytes >= 64; bytes -= 64) moveGroup<64>(src + bytes - 64, dst + bytes - 64);
    }
    movePiecesBackward<32>(src + bytes, dst + bytes, bytes);
}

void ownvogsMove_8u_Krnl(const uint8_t* src, uint8_t* dst, size_t bytes) {
    if (dst > src) moveBackward(src, dst, bytes);
    if (dst < src) moveForward(src, dst, bytes);
}

// Hands the work to ownvogsCopy_8u in pieces whose byte count fits its argument.
template <class T>
vogResult copy(const T* pSrc, T* pDst, int len) {
    // A multiple of 32, so each further piece finds both pointers at the same alignment. 2^29
    // floats are 2^31 bytes: one piece of 2147483616, then 32.
    constexpr int pieceBytes = INT32_MAX & ~31;
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    const auto* src = reinterpret_cast<const uint8_t*>(pSrc);
    auto* dst = reinterpret_cast<uint8_t*>(pDst);
    size_t bytes = len * sizeof(T);
    for (; bytes > INT32_MAX; src += pieceBytes, dst += pieceBytes, bytes -= pieceBytes) {
        ownvogsCopy_8u(src, dst, pieceBytes);
    }
    return ownvogsCopy_8u(src, dst, static_cast<int>(bytes));
}

template <class T>
vogResult move(const T* pSrc, T* pDst, int len) {
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    moveElements(pSrc, pDst, len);
    return vogOk;
}

}  // namespace

// Ranges that overlap without being equal belong in ownvogsMove_8u, since the kernel for short
// copies does not choose its direction by the addresses.
void copyBytes(const void* src, void* dst, size_t bytes) {
    if (src == dst) return;
    const auto kernel = bytes < stringMoveFrom ? ownvogsCopy_8u_Krnl : ownvogsCopy_8u_KrnlRep;
    kernel(static_cast<const uint8_t*>(src), static_cast<uint8_t*>(dst), bytes);
}

vogResult ownvogsCopy_8u(const uint8_t* pSrc, uint8_t* pDst, int len) {
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    copyBytes(pSrc, pDst, len);
    return vogOk;
}

vogResult ownvogsCopy_16s(const int16_t* pSrc, int16_t* pDst, int len) { return copy(pSrc, pDst, len); }
vogResult ownvogsCopy_32f(const float* pSrc, float* pDst, int len) { return copy(pSrc, pDst, len); }
vogResult ownvogsCopy_64fc(const vogComplex64f* pSrc, vogComplex64f* pDst, int len) { return copy(pSrc, pDst, len); }
vogResult vogsCopy_32f(const float* pSrc, float* pDst, int len) { return copy(pSrc, pDst, len); }
vogResult vogsCopy_64f(const double* pSrc, double* pDst, int len) { return copy(pSrc, pDst, len); }

void ownvogsMove_8u(const void* pSrc, void* pDst, size_t len) {
    // The string kernel runs forward, which suits overlapping ranges only when the source lies
    // above the destination; other moves, however long, go to the kernel that picks its direction.
    const auto kernel = len >= stringMoveFrom && pSrc > pDst ? ownvogsCopy_8u_KrnlRep : ownvogsMove_8u_Krnl;
    kernel(static_cast<const uint8_t*>(pSrc), static_cast<uint8_t*>(pDst), len);
}

vogResult ownvogsMove_16s(const int16_t* pSrc, int16_t* pDst, int len) { return move(pSrc, pDst, len); }
vogResult ownvogsMove_32f(const float* pSrc, float* pDst, int len) { return move(pSrc, pDst, len); }
vogResult ownvogsMove_64f(const double* pSrc, double* pDst, int len) { return move(pSrc, pDst, len); }

}  // namespace teskvog::TESKVOG_BUILD
