// Operands that lie against unreadable pages, so that a stray access ends the test.
#pragma once

#include <cstddef>
#include <cstring>
#include <ostream>
#include <vector>

namespace teskvog::test {

// The operand keeps `gap` bytes from the page before it, or from the page after it.
struct Placement {
    enum Side { start, end } side;
    size_t gap;
};

inline constexpr Placement atStart{Placement::start, 0};
inline constexpr Placement atEnd{Placement::end, 0};

// Against each page, then aligned for any element but not for a vector, then aligned for nothing.
inline constexpr Placement placements[] = {atStart, atEnd, {Placement::start, 8}, {Placement::end, 1}};

std::ostream& operator<<(std::ostream& out, Placement placement);

// Fails the test on destruction if the readable bytes around the operand have been written.
class GuardedBytes {
public:
    static constexpr unsigned char filler = 0xA5;

    GuardedBytes(size_t size, Placement placement);
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;
    ~GuardedBytes();

    [[nodiscard]] unsigned char* data() const { return data_; }

    // Whether the operand still holds the filler with which it was made.
    [[nodiscard]] bool untouched() const;

private:
    size_t size_, readableSize_;
    unsigned char* readable_;
    unsigned char* data_;
};

template <class T>
class Guarded {
public:
    explicit Guarded(size_t count, Placement placement = atEnd) : count_(count), bytes_(count * sizeof(T), placement) {}

    explicit Guarded(const std::vector<T>& values, Placement placement = atEnd) : Guarded(values.size(), placement) {
        if (count_) std::memcpy(bytes_.data(), values.data(), count_ * sizeof(T));
    }

    [[nodiscard]] T* data() const { return reinterpret_cast<T*>(bytes_.data()); }
    [[nodiscard]] size_t size() const { return count_; }
    [[nodiscard]] bool untouched() const { return bytes_.untouched(); }

    [[nodiscard]] std::vector<T> values() const {
        std::vector<T> copy(count_);
        if (count_) std::memcpy(copy.data(), bytes_.data(), count_ * sizeof(T));
        return copy;
    }

private:
    size_t count_;
    GuardedBytes bytes_;
};

}  // namespace teskvog::test
