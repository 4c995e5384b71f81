/*
 * Keeps the memory and the outcomes of a trial. The scalar functions consume the input from its
 * front, allocate lays out each buffer with filled and poisoned padding, and outcomes copies the
 * notes and operands after the calls. The destructor checks the padding and frees the blocks, so
 * outcomes must be taken before it runs.
 */
#include "tests/fuzz/trial.h"

#include <sanitizer/asan_interface.h>

#include <bit>
#include <climits>
#include <cstdio>
#include <new>

namespace teskvog::test {
namespace {

// Some results depend on an operand's place within a vector, so it is the same in every run of an input.
constexpr std::align_val_t blockBoundary{64};

// The sanitizer cannot poison the last few bytes before a row, so the padding is also filled and checked.
constexpr uint8_t paddingFiller = 0xA5;

}  // namespace

Trial::~Trial() {
    for (const Buffer& buffer : buffers_) {
        for (size_t y = 0; y < buffer.rows.count; ++y) {
            const auto padding = paddingAfter(buffer, y);
            // The check below reads these bytes, which the sanitizer would report while they are
            // poisoned.
            ASAN_UNPOISON_MEMORY_REGION(padding.data(), padding.size());
            if (std::ranges::all_of(padding, [](uint8_t byte) { return byte == paddingFiller; })) continue;
            std::fputs("The padding between the rows of an image was written.\n", stderr);
            std::abort();
        }
        operator delete(buffer.block, blockBoundary);
    }
}

int Trial::between(int low, int high) {
    // 64 bits hold the 2^32 choices from INT_MIN to INT_MAX; low must not exceed high. From -4 to
    // 8 there are 13 choices, so one byte is drawn, and 200 gives -4 + 200 % 13 = 1. An exhausted
    // input gives low.
    const int64_t choices = int64_t{high} - low + 1;
    const uint32_t drawn = choices <= 0x100     ? draw<uint8_t>()
                           : choices <= 0x10000 ? draw<uint16_t>()
                                                : draw<uint32_t>();
    return static_cast<int>(low + drawn % choices);
}

int Trial::usually(int low, int high) {
    if (!oneIn(16)) return between(low, high);
    if (oneIn(3)) return draw<int>();
    return oneOf({INT_MIN, INT_MIN + 1, -1, 0, 1 << 28, 1 << 30, INT_MAX - 1, INT_MAX});
}

int Trial::length(int longest) {
    if (oneIn(32)) return oneOf({0, -1, INT_MIN});
    // For 400 the shift is 0 to 8, so the limit is 400, 200, 100 and so on down to 1.
    const int halvings = between(0, static_cast<int>(std::bit_width(static_cast<unsigned>(longest))) - 1);
    return between(1, longest >> halvings);
}

int Trial::note(int result) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&result);
    notes_.insert(notes_.end(), bytes, bytes + sizeof result);
    return result;
}

uint8_t* Trial::allocate(Rows rows, size_t offset, Normalise normalise) {
    // Nothing follows the last row: three rows of 10 bytes at a stride of 16 take 2 * 16 + 10 =
    // 42. The count must be at least 1, even for an empty buffer, or the subtraction wraps.
    const size_t size = (rows.count - 1) * rows.stride + rows.bytes;
    auto* block = static_cast<uint8_t*>(operator new(offset + size, blockBoundary));
    ASAN_POISON_MEMORY_REGION(block, offset);
    buffers_.push_back({block, offset, rows, normalise});
    for (size_t y = 0; y < rows.count; ++y) {
        const auto padding = paddingAfter(buffers_.back(), y);
        std::ranges::fill(padding, paddingFiller);
        ASAN_POISON_MEMORY_REGION(padding.data(), padding.size());
    }
    return block + offset;
}

std::span<uint8_t> Trial::paddingAfter(const Buffer& buffer, size_t row) {
    const auto [bytes, stride, count] = buffer.rows;
    // For overlapping rows the unsigned difference would wrap.
    const bool padded = row + 1 < count && stride > bytes;
    return {buffer.block + buffer.offset + row * stride + bytes, padded ? stride - bytes : 0};
}

std::vector<std::vector<uint8_t>> Trial::outcomes() const {
    std::vector<std::vector<uint8_t>> all{notes_};
    for (const Buffer& buffer : buffers_) {
        // Leaves out work space. Null operands were never allocated, so entries count allocated
        // operands, not arguments.
        if (!buffer.normalise) continue;
        auto& contents = all.emplace_back();
        // Copies row by row because the padding is still poisoned.
        for (size_t y = 0; y < buffer.rows.count; ++y) {
            const uint8_t* row = buffer.block + buffer.offset + y * buffer.rows.stride;
            contents.insert(contents.end(), row, row + buffer.rows.bytes);
        }
        buffer.normalise(contents);
    }
    return all;
}

}  // namespace teskvog::test
