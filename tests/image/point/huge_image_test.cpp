// Offsets and totals beyond 32 bits.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <climits>
#include <new>

#include "teskvog.h"

namespace teskvog::test {
namespace {

// Zeros that take no memory until they are written.
template <class T>
class Sparse {
public:
    // The mapping is private and reads as zero, and pages get memory as they are touched. A failed
    // mapping throws, so an object that exists owns a valid one.
    explicit Sparse(size_t count) : count_(count) {
        void* mapping =
            mmap(nullptr, count * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANON | MAP_NORESERVE, -1, 0);
        if (mapping == MAP_FAILED) throw std::bad_alloc();
        data_ = static_cast<T*>(mapping);
    }
    // A copy would unmap the same memory a second time.
    Sparse(const Sparse&) = delete;
    Sparse& operator=(const Sparse&) = delete;
    ~Sparse() { munmap(data_, count_ * sizeof(T)); }

    [[nodiscard]] T* data() const { return data_; }
    [[nodiscard]] T& last() const { return data_[count_ - 1]; }

private:
    size_t count_;
    T* data_;
};

TEST(HugeImage, RowsGigabytesApart) {
    // The largest even int, so that rows of 16-bit pixels stay aligned. The fourth row starts at
    // byte 6442450938, which does not fit 32 bits.
    constexpr int step = INT_MAX - 1;
    constexpr vogImageSize size{32, 4};
    // Three steps lead to the last row, which needs only its own width, so last() is the final
    // pixel of the image.
    const Sparse<uint8_t> bytes(size_t{3} * step + size.width);
    const Sparse<uint16_t> words(size_t{3} * step / 2 + size.width);
    EXPECT_EQ(Tesk_vogiAddC_8u_C1IRSfs(7, bytes.data(), step, size, 0), vogOk);
    EXPECT_EQ(Tesk_vogiConvert_8u16u_C1R(bytes.data(), step, words.data(), step, size), vogOk);
    EXPECT_EQ(Tesk_vogiAddC_16u_C1IRSfs(3, words.data(), step, size, 1), vogOk);
    EXPECT_EQ(bytes.last(), 7);
    // The 7 is widened, and (7 + 3) / 2 gives 5.
    EXPECT_EQ(words.last(), 5);
}

// Takes 8 GiB.
TEST(HugeImage, DISABLED_MoreContiguousPixelsThan32BitsCount) {
    // That is 2^32 + 65536 pixels, which a 32-bit count would take for a single row. The steps
    // below leave no gaps between rows.
    constexpr vogImageSize size{65536, 65537};
    constexpr int wordStep = 2 * size.width;
    constexpr size_t pixels = size_t{size.width} * size.height;
    const Sparse<uint8_t> bytes(pixels);
    const Sparse<uint16_t> words(pixels);
    EXPECT_EQ(Tesk_vogiSet_16u_C1R(300, words.data(), wordStep, size), vogOk);
    EXPECT_EQ(words.last(), 300);
    // Only the last byte differs from zero, so the last word turns from 300 to 7 only if the
    // conversion gets that far.
    bytes.last() = 7;
    EXPECT_EQ(Tesk_vogiConvert_8u16u_C1R(bytes.data(), size.width, words.data(), wordStep, size), vogOk);
    EXPECT_EQ(words.last(), 7);
    auto* wordBytes = reinterpret_cast<uint8_t*>(words.data());
    // Treats the words as bytes in rows twice as wide. Even a zero byte becomes (0 + 1) * 256 and
    // is capped at 255, so both halves of the last word end up as 0xFF.
    EXPECT_EQ(Tesk_vogiAddC_8u_C1IRSfs(1, wordBytes, wordStep, {wordStep, size.height}, -8), vogOk);
    EXPECT_EQ(words.last(), 0xFFFF);
}

}  // namespace
}  // namespace teskvog::test
