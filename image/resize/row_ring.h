// The source rows that the current destination row draws on, each filtered across once.
#pragma once

#include <algorithm>

#include "image/resize/band.h"

namespace teskvog::TESKVOG_BUILD::resize {

template <class Value>
class RowRing {
public:
    RowRing(ptrdiff_t capacity, ptrdiff_t rowLength, WorkArea& work)
        : capacity_(capacity),
          stride_(roundUp<ptrdiff_t>(rowLength, WorkArea::alignment / sizeof(Value))),
          rows_(work.take<Value>(capacity * stride_)) {}

    // Calls filter(y, buffer) for those of the source rows `first` to `last` that the ring does not hold yet. They are
    // no more than its capacity, and `first` never decreases from one call to the next.
    template <class Filter>
    void cover(ptrdiff_t first, ptrdiff_t last, Filter filter) {
        for (unseen_ = std::max(unseen_, first); unseen_ <= last; ++unseen_) filter(unseen_, row(unseen_));
    }

    [[nodiscard]] Value* row(ptrdiff_t y) const { return rows_ + y % capacity_ * stride_; }

    // row(y + 1), given row(y).
    [[nodiscard]] const Value* below(const Value* row) const {
        return row == rows_ + (capacity_ - 1) * stride_ ? rows_ : row + stride_;
    }

private:
    ptrdiff_t capacity_, stride_;
    Value* rows_;
    ptrdiff_t unseen_ = 0;
};

}  // namespace teskvog::TESKVOG_BUILD::resize
