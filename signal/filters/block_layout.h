// Plans a block that holds a record and its arrays, so that its size and its pointers come from one description.
#pragma once

#include "core/addresses.h"
#include "core/allocator.h"

namespace teskvog::TESKVOG_BUILD {

template <class T>
struct Area {
    size_t offset, count;

    [[nodiscard]] T* in(uint8_t* block) const { return reinterpret_cast<T*>(block + offset); }
    [[nodiscard]] T* unlessEmptyIn(uint8_t* block) const { return count ? in(block) : nullptr; }
};

class BlockLayout {
public:
    explicit BlockLayout(size_t recordBytes) : bytes_(recordBytes) {}

    // The next area, on a 64-byte boundary.
    template <class T>
    Area<T> reserve(size_t count) {
        const size_t offset = roundUp(bytes_, blockAlignment);
        bytes_ = offset + count * sizeof(T);
        return {offset, count};
    }

    [[nodiscard]] size_t bytes() const { return bytes_; }

private:
    size_t bytes_;
};

}  // namespace teskvog::TESKVOG_BUILD
