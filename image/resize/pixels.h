// The four pixel formats, and the ways between their elements and the numbers that filters compute with.
#pragma once

#include "core/intrinsics.h"
#include "core/precision.h"

namespace teskvog::TESKVOG_BUILD::resize {

// No entry takes 16-bit images.
enum ElementType { vogiResizeType_8u, vogiResizeType_16u, vogiResizeType_32f, vogiResizeType_16s, vogiResizeType_64f };

struct PixelFormat {
    ElementType elemType;
    int channels;

    [[nodiscard]] ptrdiff_t realBytes() const {
        return elemType == vogiResizeType_64f ? sizeof(double) : sizeof(float);
    }
    [[nodiscard]] ptrdiff_t pixelBytes() const { return elemType == vogiResizeType_8u ? channels : realBytes(); }
};

// A kernel table.
template <class Kernel>
struct PerFormat {
    Kernel *for8uC1, *for8uC4, *for32fC1, *for64fC1;

    Kernel& operator[](PixelFormat format) const {
        if (format.elemType == vogiResizeType_8u) return format.channels == 1 ? *for8uC1 : *for8uC4;
        return format.elemType == vogiResizeType_32f ? *for32fC1 : *for64fC1;
    }
};

// The precision of weights and filtered rows.
template <class T>
using RealFor = std::conditional_t<std::is_same_v<T, double>, double, float>;

// Pixel x of a row, a lane for each channel.
template <class Lane, int channels, class T>
Vec<Lane, channels> loadPixel(const T* row, ptrdiff_t x) {
    return convert<Lane>(load<Vec<T, channels>>(row + x * channels));
}

// Bytes are rounded under the caller's mode and saturated; floats pass unchanged.
template <class T, class V>
auto roundToElements(V values) {
    if constexpr (std::is_floating_point_v<T>) {
        return values;
    } else if constexpr (lanesOf<V> == 1) {
        return Vec<T, 1>{roundToElements<T>(splat<Vec<float, 16>>(values[0]))[0]};
    } else if constexpr (lanesOf<V> == 16) {
        return packUnsigned(packSigned(roundToInt(lowHalf(values))), packSigned(roundToInt(highHalf(values))));
    } else {
        return concat(roundToElements<T>(lowHalf(values)), roundToElements<T>(highHalf(values)));
    }
}

template <class Doubles>
auto truncateToBytes(Doubles values) {
    return convert<uint8_t>(convert<int32_t>(minimum(maximum(values, Doubles{}), splat<Doubles>(UINT8_MAX))));
}

// As the pixels at the rim of a picture are stored: a byte that is a half, or a hair below one, rounds up.
template <class T, class V>
void storeRimPixel(T* row, ptrdiff_t x, V value) {
    constexpr double generousHalf = 0.5000001;
    if constexpr (std::is_floating_point_v<T>) {
        store(row + x, value);
    } else {
        store(row + x * lanesOf<V>, truncateToBytes(convert<double>(value) + generousHalf));
    }
}

}  // namespace teskvog::TESKVOG_BUILD::resize
