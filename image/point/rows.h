// What the point operations share: their first checks, the walk over the rows, and the choice of stores.
#pragma once

#include "core/cache_size.h"
#include "core/checks.h"
#include "core/map_lanes.h"
#include "core/routines.h"

namespace teskvog::TESKVOG_BUILD {

constexpr bool hasNoPixels(vogImageSize size) { return size.width < 1 || size.height < 1; }

// First the pointers, then the size.
template <class... Pointee>
constexpr vogResult checkImages(vogImageSize size, Pointee*... pointers) {
    if (anyNull(pointers...)) return vogErrNullPointer;
    if (hasNoPixels(size)) return vogErrBadSize;
    return vogOk;
}

template <class Pixel>
struct PixelRows {
    Pixel* first;
    int step;

    Pixel* operator[](ptrdiff_t y) const { return rowAt(first, step, y); }

    // The bytes between rows of that width; negative when the step is too short for them.
    [[nodiscard]] ptrdiff_t padding(ptrdiff_t width) const { return step - width * ptrdiff_t{sizeof(Pixel)}; }
};

template <class Pixel>
PixelRows(Pixel*, int) -> PixelRows<Pixel>;

// Calls visit(a row of each image..., width) from the top down. Images without padding are visited as one long row, so
// that a vector loop runs on across the ends of theirs.
template <class Visit, class... Pixel>
void forEachPixelRun(vogImageSize size, Visit visit, PixelRows<Pixel>... images) {
    const bool contiguous = (... && (images.padding(size.width) == 0));
    const ptrdiff_t runs = contiguous ? 1 : size.height;
    const ptrdiff_t length = contiguous ? ptrdiff_t{size.width} * size.height : size.width;
    for (ptrdiff_t y = 0; y < runs; ++y) visit(images[y]..., length);
}

// A pass that moves as much as the largest cache holds would only push everything else out of it.
inline Stores storesForImage(vogImageSize size, size_t bytesMovedPerPixel) {
    constexpr size_t streamingAbove = size_t{512} << 10;
    const size_t bytes = bytesMovedPerPixel * size.width * size.height;
    return bytes > streamingAbove && exceedsLargestCache(bytes + 1) ? Stores::streaming : Stores::cached;
}

}  // namespace teskvog::TESKVOG_BUILD
