// An image that lies against an unreadable page, and whose padding is watched.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "teskvog/types.h"
#include "tests/support/guarded.h"

namespace teskvog::test {

// The width counts elements, so it includes the channels. The step counts bytes and may be anything: odd, negative
// (the first row then lies last in memory) or shorter than a row (the rows then overlap). No padding follows the row
// that lies last. Fails the test on destruction if the padding between the rows has been written.
template <class T>
class GuardedImage {
public:
    GuardedImage(vogImageSize size, int step, Placement placement = atEnd)
        : size_(size), step_(step), bytes_(stride() * (size.height - 1) + rowBytes(), placement) {}

    // `values` holds the rows back to back.
    GuardedImage(const std::vector<T>& values, vogImageSize size, int step, Placement placement = atEnd)
        : GuardedImage(size, step, placement) {
        for (ptrdiff_t y = 0; y < size_.height; ++y) std::memcpy(row(y), &values.at(y * size_.width), rowBytes());
    }

    ~GuardedImage() {
        for (size_t y = 1; y < static_cast<size_t>(size_.height) && stride() > rowBytes(); ++y) {
            const unsigned char* end = bytes_.data() + y * stride();
            if (std::all_of(end - stride() + rowBytes(), end, [](auto byte) { return byte == GuardedBytes::filler; })) {
                continue;
            }
            ADD_FAILURE() << "written between the rows of an image, " << y << " rows into its memory";
            break;
        }
    }

    // The first pixel of the first row.
    [[nodiscard]] T* data() const { return reinterpret_cast<T*>(row(0)); }
    [[nodiscard]] int step() const { return step_; }
    [[nodiscard]] vogImageSize size() const { return size_; }
    [[nodiscard]] bool untouched() const { return bytes_.untouched(); }

    // The rows back to back.
    [[nodiscard]] std::vector<T> values() const {
        std::vector<T> copy(static_cast<size_t>(size_.width) * size_.height);
        for (ptrdiff_t y = 0; y < size_.height; ++y) std::memcpy(&copy[y * size_.width], row(y), rowBytes());
        return copy;
    }

private:
    [[nodiscard]] size_t rowBytes() const { return size_.width * sizeof(T); }
    [[nodiscard]] size_t stride() const { return std::abs(ptrdiff_t{step_}); }

    [[nodiscard]] unsigned char* row(ptrdiff_t y) const {
        return bytes_.data() + (step_ < 0 ? size_.height - 1 - y : y) * stride();
    }

    vogImageSize size_;
    int step_;
    GuardedBytes bytes_;
};

}  // namespace teskvog::test
