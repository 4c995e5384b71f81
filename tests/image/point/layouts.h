// The ways in which the tests lay an image out in memory.
#pragma once

#include "teskvog.h"
#include "tests/support/compare.h"
#include "tests/support/guarded_image.h"
#include "tests/support/samples.h"

namespace teskvog::test {

struct Layout {
    vogImageSize size;
    Placement placement = atEnd;
    int padding = 0;  // bytes
    bool bottomUp = false;

    [[nodiscard]] size_t pixels() const { return static_cast<size_t>(size.width) * size.height; }

    template <class T>
    [[nodiscard]] GuardedImage<T> blank() const {
        return {size, step<T>(), placement};
    }

    template <class T>
    [[nodiscard]] GuardedImage<T> holding(const std::vector<T>& values) const {
        return {values, size, step<T>(), placement};
    }

    template <class T>
    [[nodiscard]] int step() const {
        return (bottomUp ? -1 : 1) * (size.width * static_cast<int>(sizeof(T)) + padding);
    }
};

enum class Steps { positive, eitherSign };

// Widths around the sizes of the vector loops; tight rows, and rows whose alignment changes from one to the next.
template <class Check>
void forEachLayout(Steps steps, Check check) {
    for (const int width : {1, 7, 15, 16, 17, 31, 32, 33, 63, 64, 65, 203}) {
        for (const Placement placement : placements) {
            for (const int padding : {0, 3, 6}) {
                SCOPED_TRACE(testing::Message() << "width " << width << ", padding " << padding << ", " << placement);
                check(Layout{{width, 5}, placement, padding});
                if (steps == Steps::eitherSign) check(Layout{{width, 5}, placement, padding, true});
            }
        }
    }
}

}  // namespace teskvog::test
