// Aligned memory that frees itself.
#pragma once

#include <utility>

#include "core/addresses.h"
#include "core/allocator.h"

namespace teskvog::TESKVOG_BUILD {

// `count` uninitialised elements on a 64-byte boundary. A count of 0 allocates nothing and does not fail.
template <class T = uint8_t>
class Scratch {
public:
    explicit Scratch(size_t count) : Scratch(count, nullptr) {}

    // Uses the caller's buffer from its first 64-byte boundary, and allocates only when there is none.
    Scratch(size_t count, void* callersBuffer) {
        if (count == 0) return;
        if (callersBuffer) {
            data_ = static_cast<T*>(ownvogAlignPtr(callersBuffer, blockAlignment));
            return;
        }
        if (count <= SIZE_MAX / sizeof(T)) data_ = owned_ = static_cast<T*>(allocateAligned(count * sizeof(T)));
        failed_ = data_ == nullptr;
    }

    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() {
        if (owned_) ownvogFree(owned_);
    }

    [[nodiscard]] bool failed() const { return failed_; }
    [[nodiscard]] T* data() const { return data_; }

    // Hands the block on, as when a plan has been built in it. ownvogFree releases it.
    [[nodiscard]] T* release() { return std::exchange(owned_, nullptr); }

private:
    T* data_ = nullptr;
    T* owned_ = nullptr;
    bool failed_ = false;
};

}  // namespace teskvog::TESKVOG_BUILD
