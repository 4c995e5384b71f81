// Turns a string of bytes into hostile arguments with honest buffers, and keeps what the calls made of them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <span>
#include <vector>

#include "teskvog.h"
#include "tests/support/samples.h"

namespace teskvog::test {

class Trial {
public:
    explicit Trial(std::span<const uint8_t> input) : input_(input) {}
    Trial(const Trial&) = delete;
    Trial& operator=(const Trial&) = delete;
    ~Trial();

    // ---- Scalars. The order in which a call's arguments are drawn does not matter. ----

    int between(int low, int high);
    bool oneIn(int count) { return between(1, count) == count; }

    template <class T>
    T oneOf(std::initializer_list<T> choices) {
        return choices.begin()[between(0, static_cast<int>(choices.size()) - 1)];
    }

    // Mostly from low to high, but now and then any int at all.
    int usually(int low, int high);

    // From 1 to `longest`, short ones as often as long ones; now and then 0 or negative.
    int length(int longest);

    // A step for rows of `width` elements: tight or padded, and now and then odd, negative or too short.
    template <class T>
    int step(int width) {
        const int rowBytes = std::max(width, 0) * static_cast<int>(sizeof(T));
        if (oneIn(16)) return between(-rowBytes, rowBytes);
        const int padding = oneIn(2) ? 0 : between(0, 40) * (oneIn(4) ? 1 : static_cast<int>(sizeof(T)));
        return oneIn(8) ? -(rowBytes + padding) : rowBytes + padding;
    }

    // Ordinary, awkward or any bits.
    template <class T>
    T value() {
        switch (between(0, 2)) {
            case 0: return Random(draw<uint16_t>()).ordinary<T>();
            case 1: return Random(draw<uint8_t>()).awkward<T>();
            default: return draw<T>();
        }
    }

    // ---- Buffers, which live as long as the trial. A count below 1 gives one of no bytes. ----

    // An operand at any alignment, filled with data; now and then null. What it holds in the end is an outcome.
    template <class T>
    T* array(ptrdiff_t count) {
        return image<T>(count, 1, 0);
    }

    // The same for rows of `width` elements that lie `step` bytes apart; returns the first row. The step may be odd,
    // negative or shorter than a row. Touching the padding between the rows ends the run.
    template <class T>
    T* image(ptrdiff_t width, int height, int step) {
        if (oneIn(64)) return nullptr;
        const size_t count = width > 0 && height > 0 ? width : 0;
        const Rows rows{count * sizeof(T), static_cast<size_t>(std::abs(ptrdiff_t{step})), count ? height : size_t{1}};
        const size_t offset = oneIn(4) ? between(0, 63) : between(0, 7) * sizeof(T);
        uint8_t* bytes = allocate(rows, offset, std::is_floating_point_v<T> ? unifyNans<T> : keepBits);
        Random random(draw<uint16_t>());
        const int flavour = between(0, 4);
        const T constant = flavour == 4 ? value<T>() : T{};
        for (size_t y = 0; y < rows.count; ++y) {
            for (size_t i = 0; i < count; ++i) {
                T element = constant;
                const uint64_t bits = random.bits();
                if (flavour < 3) element = flavour == 2 && bits % 8 == 0 ? random.awkward<T>() : random.ordinary<T>();
                if (flavour == 3) std::memcpy(&element, &bits, sizeof element);
                std::memcpy(bytes + y * rows.stride + i * sizeof(T), &element, sizeof element);
            }
        }
        return reinterpret_cast<T*>(step < 0 ? bytes + (rows.count - 1) * rows.stride : bytes);
    }

    // Work space at any alignment: never null, and no outcome.
    uint8_t* workBuffer(ptrdiff_t bytes) {
        return allocate({bytes > 0 ? bytes : size_t{0}, 0, 1}, between(0, 63), nullptr);
    }

    // ---- Outcomes ----

    // Records a status or an integer result, and returns it.
    int note(int result);

    // Everything noted, then the contents of the operands with every NaN made the same.
    [[nodiscard]] std::vector<std::vector<uint8_t>> outcomes() const;

private:
    using Normalise = void (*)(std::vector<uint8_t>&);
    struct Rows {
        size_t bytes, stride, count;
    };
    struct Buffer {
        uint8_t* block;
        size_t offset;
        Rows rows;
        Normalise normalise;
    };

    static void keepBits(std::vector<uint8_t>& /*bytes*/) {}

    template <class T>
    static void unifyNans(std::vector<uint8_t>& bytes) {
        for (size_t at = 0; at < bytes.size(); at += sizeof(T)) {
            T element;
            std::memcpy(&element, &bytes[at], sizeof element);
            if (std::isnan(element)) std::memset(&bytes[at], 0xFF, sizeof element);
        }
    }

    // Zeros once the input has run out.
    template <class T>
    T draw() {
        T result{};
        const size_t count = std::min(sizeof result, input_.size());
        if (count) std::memcpy(&result, input_.data(), count);
        input_ = input_.subspan(count);
        return result;
    }

    uint8_t* allocate(Rows rows, size_t offset, Normalise normalise);
    static std::span<uint8_t> paddingAfter(const Buffer& buffer, size_t row);

    std::span<const uint8_t> input_;
    std::vector<Buffer> buffers_;
    std::vector<uint8_t> notes_;
};

// Each fuzz target defines this: one call, or one short story of calls, that frees whatever it makes.
void exercise(Trial& trial);

}  // namespace teskvog::test
