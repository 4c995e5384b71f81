// What an engine is given: some rows of the destination rectangle, the whole source image, and memory to work in.
#pragma once

#include "core/addresses.h"
#include "image/resize/pixels.h"

namespace teskvog::TESKVOG_BUILD::resize {

// A coordinate this close to a pixel boundary lies on it.
inline constexpr double boundaryTolerance = 1e-10;

// The columns or the rows of a band. Destination coordinate d maps to source coordinate srcOffset + invFactor * d.
struct Axis {
    ptrdiff_t dstFirst, dstCount, srcCount;
    double invFactor, srcOffset;

    // The source distance from destination coordinate 0 to the centre of the band's pixel i.
    [[nodiscard]] double toCentre(ptrdiff_t i) const { return invFactor * (static_cast<double>(dstFirst + i) + 0.5); }

    // Beyond the image its edge pixels repeat.
    [[nodiscard]] ptrdiff_t clamped(ptrdiff_t position) const {
        return position < 0 ? 0 : position < srcCount ? position : srcCount - 1;
    }
};

// Hands out a piece of memory, of any alignment, in parts that start on vector boundaries.
class WorkArea {
public:
    static constexpr ptrdiff_t alignment = 32;

    explicit WorkArea(uint8_t* memory) : next_(ownvogAlignPtr(memory, alignment)) {}

    template <class T>
    T* take(ptrdiff_t count) {
        return reinterpret_cast<T*>(std::exchange(next_, next_ + roundUp(count * ptrdiff_t{sizeof(T)}, alignment)));
    }

    template <class T>
    T* takeRest() && {
        return reinterpret_cast<T*>(next_);
    }

    // Enough memory for parts of these sizes in bytes. Doubles, because a vanishing factor makes them of any size.
    template <class... Bytes>
    static double bytesFor(Bytes... parts) {
        return (alignment + ... + (parts + alignment));
    }

private:
    uint8_t* next_;
};

struct Band {
    const void* pSrc;  // pixel (0, 0) of each image
    void* pDst;
    ptrdiff_t srcStep, dstStep;
    PixelFormat format;
    int mode;
    Axis x, y;
    double areaFactor;
    uint8_t* pWork;

    template <class T>
    [[nodiscard]] const T* srcRow(ptrdiff_t imageRow) const {
        return rowAt(static_cast<const T*>(pSrc), srcStep, imageRow);
    }

    // The band's first pixel in one of its rows.
    template <class T>
    [[nodiscard]] T* dstRow(ptrdiff_t bandRow) const {
        return offsetBytes(rowAt(static_cast<T*>(pDst), dstStep, y.dstFirst + bandRow),
                           x.dstFirst * format.pixelBytes());
    }
};

// Writes every pixel of a band, which is not empty, and nothing else outside the band's work memory.
using BandKernel = void(const Band&);

}  // namespace teskvog::TESKVOG_BUILD::resize
