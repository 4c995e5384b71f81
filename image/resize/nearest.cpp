// Nearest-neighbour resizing.
#include <algorithm>

#include "image/resize/engines.h"

namespace teskvog::TESKVOG_BUILD::resize {
namespace {

// Finds the source index for each destination line once, so that the copy loop needs no arithmetic
// on positions.
const int32_t* nearestPixels(const Axis& axis, WorkArea& work) {
    int32_t* nearest = work.take<int32_t>(axis.dstCount);
    const auto last = static_cast<double>(axis.srcCount - 1);
    for (ptrdiff_t i = 0; i < axis.dstCount; ++i) {
        const double centre = axis.srcOffset + axis.toCentre(i);
        // A centre exactly on the boundary between two pixels takes the lower one: 3.0 drops just
        // below 3 and truncates to 2. Clamping comes before the cast, so the value fits int32_t
        // and stays inside the image.
        nearest[i] = static_cast<int32_t>(std::clamp(centre - boundaryTolerance, 0.0, last));
    }
    return nearest;
}

// Bits is an integer of a pixel's size.
template <class Bits>
void copyNearest(const Band& band, const int32_t* rows, const int32_t* columns) {
    const ptrdiff_t width = band.x.dstCount;
    for (ptrdiff_t y = 0; y < band.y.dstCount; ++y) {
        const Bits* src = band.srcRow<Bits>(rows[y]);
        Bits* dst = band.dstRow<Bits>(y);
        for (ptrdiff_t x = 0; x < width; ++x) storeOne(dst + x, loadOne(src + columns[x]));
    }
}

constexpr auto& ownvogiResizeRowNN_8u_C1R = copyNearest<uint8_t>;
// Four byte channels and one float are both 32 bits wide, so both move as a uint32_t, and column
// indices count whole pixels.
constexpr auto& ownvogiResizeRowNN_8u_C4R = copyNearest<uint32_t>;
constexpr auto& ownvogiResizeRowNN_32f_C1R = copyNearest<uint32_t>;
constexpr auto& ownvogiResizeRowNN_64f_C1R = copyNearest<uint64_t>;

constexpr PerFormat<void(const Band&, const int32_t*, const int32_t*)> nearestKernels{
    ownvogiResizeRowNN_8u_C1R, ownvogiResizeRowNN_8u_C4R, ownvogiResizeRowNN_32f_C1R, ownvogiResizeRowNN_64f_C1R};

}  // namespace

void resizeNearest(const Band& band) {
    WorkArea work(band.pWork);
    const int32_t* columns = nearestPixels(band.x, work);
    const int32_t* rows = nearestPixels(band.y, work);
    // Rows go before columns. Both have the same type, so the compiler would not notice a swap.
    nearestKernels[band.format](band, rows, columns);
}

}  // namespace teskvog::TESKVOG_BUILD::resize
