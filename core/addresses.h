// Arithmetic on addresses and byte counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace teskvog::TESKVOG_BUILD {

// For counts that are not negative.
template <class Count>
constexpr Count divideRoundingUp(Count count, std::type_identity_t<Count> divisor) {
    return (count + divisor - 1) / divisor;
}

template <class Count>
constexpr Count roundUp(Count count, std::type_identity_t<Count> multiple) {
    return divideRoundingUp(count, multiple) * multiple;
}

// The distance from p up to the next multiple of a power of two; 0 when p is one.
inline size_t bytesToBoundary(const void* p, size_t alignment) {
    return -reinterpret_cast<uintptr_t>(p) & (alignment - 1);
}

inline bool isAligned(const void* p, size_t alignment) { return bytesToBoundary(p, alignment) == 0; }

template <class T>
T* offsetBytes(T* p, ptrdiff_t bytes) {
    using Byte = std::conditional_t<std::is_const_v<T>, const char, char>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + bytes);
}

// Row y of an image whose rows lie `step` bytes apart. The step may be negative, or no multiple of the element size.
template <class T>
T* rowAt(T* image, ptrdiff_t step, ptrdiff_t y) {
    return offsetBytes(image, step * y);
}

template <class T>
T* ownvogAlignPtr(T* p, size_t alignment) {
    return offsetBytes(p, static_cast<ptrdiff_t>(bytesToBoundary(p, alignment)));
}

}  // namespace teskvog::TESKVOG_BUILD
