// Three sweeps over the data: the bit reversal, tile by tile; the transform of each row; and the passes that join the
// rows, strip by strip. A row that is itself huge takes the last two sweeps one level further down.
#include "signal/fft/huge_core.h"

#include "signal/fft/bit_reversal.h"
#include "signal/fft/large_core.h"
#include "signal/fft/scaling.h"
#include "signal/fft/schedule.h"
#include "signal/fft/strips.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// From this order on, a separate source is copied and then permuted in place.
constexpr int copyFirstOrder = 23;

template <class Real>
constexpr auto& gather = byPrecision<Real>(ownvogsFFTBlockGather_32f, ownvogsFFTBlockGather_64f);

template <class Real>
constexpr auto& scatter = byPrecision<Real>(ownvogsFFTBlockScatter_32f, ownvogsFFTBlockScatter_64f);

// Seen as tileSide rows, the data is a line of square tiles. Reversing an index reverses the number of its tile, and
// its place within the tile.
template <class Real>
void reverseTiles(const Real* src, Real* dst, int order, const int32_t* partnerColumns, Real* work) {
    constexpr size_t side = tileSide<Real>;
    const size_t stride = lengthOf(order) / side;
    const size_t tiles = stride / side;
    const auto fetch = [=](size_t column, Real* tile) {
        gather<Real>(src + 2 * column, tile, stride, side);
        byPrecision<Real>(ownvogsFFTBlockBitRev_32f, ownvogsFFTBlockBitRev_64f)(tile, side * side,
                                                                                partnerColumns + tiles);
    };
    Real* const spare = work + 2 * side * side;
    for (size_t tile = 0; tile < tiles; ++tile) {
        const size_t column = tile * side;
        const size_t partner = partnerColumns[tile];
        if (src == dst && partner < column) continue;
        fetch(partner, work);
        if (src == dst && partner > column) {
            fetch(column, spare);
            scatter<Real>(dst + 2 * partner, spare, stride, side, false);
        }
        scatter<Real>(dst + 2 * column, work, stride, side, false);
    }
}

// Returns the end of the strip's sections.
template <Direction direction, class Real>
const Real* joinStrip(Real* strip, int bits, const Real* sections) {
    constexpr auto& radix4 = member<Real, direction>(ownvogsCFFTFwdRadix4_32fc, ownvogsCFFTInvRadix4_32fc,
                                                     ownvogsCFFTFwdRadix4_64fc, ownvogsCFFTInvRadix4_64fc);
    constexpr auto& radix8 = member<Real, direction>(ownvogsCFFTFwdRadix8_32fc, ownvogsCFFTInvColRadix8_32fc,
                                                     ownvogsCFFTFwdColRadix8_64fc, ownvogsCFFTInvColRadix8_64fc);
    for (int left = bits; left > 0; left -= stripPassBits(left)) {
        const size_t run = tileSide<Real> << (bits - left);
        const size_t groups = lengthOf(left - stripPassBits(left));
        sections = (stripPassBits(left) == 2 ? radix4 : radix8)(strip, run, groups, sections);
    }
    return sections;
}

// From bit-reversed to natural order, in place. The result is interleaved at depth 0 and split below it.
template <class Real, Direction direction>
void transformLevel(const FFTPlan<Real>& plan, Real* data, int order, int depth, Real* work) {
    constexpr auto& transformRow = member<Real, direction>(ownvogsCFFTFwdBlock_32fc, ownvogsCFFTInvBlock_32fc,
                                                           ownvogsCFFTFwdBlock_64fc, ownvogsCFFTInvBlock_64fc);
    const int bits = rowBits<Real>(order);
    const size_t rows = lengthOf(bits), rowLength = lengthOf(order - bits);
    for (Real* row = data; row < data + 2 * lengthOf(order); row += 2 * rowLength) {
        if (order - bits > Schedule<Real>::maxLargeOrder) {
            transformLevel<Real, direction>(plan, row, order - bits, depth + 1, work);
        } else {
            transformRow(row, rowLength, plan.twiddles, work);
            applyFactor<direction>(plan, row, rowLength);  // while the row is still in the cache
        }
    }

    const Real* sections = plan.levels[depth];
    for (size_t column = 0; column < rowLength; column += tileSide<Real>) {
        gather<Real>(data + 2 * column, work, rowLength, rows);
        sections = joinStrip<direction>(work, bits, sections);
        scatter<Real>(data + 2 * column, work, rowLength, rows, depth == 0);
    }
}

constexpr auto& ownvogsCFFTFwdHugeRec_32fc = transformLevel<float, Direction::forward>;
constexpr auto& ownvogsCFFTInvHugeRec_32fc = transformLevel<float, Direction::inverse>;
constexpr auto& ownvogsCFFTFwdHugeRec_64fc = transformLevel<double, Direction::forward>;
constexpr auto& ownvogsCFFTInvHugeRec_64fc = transformLevel<double, Direction::inverse>;

}  // namespace

template <class Real, Direction direction>
void transformHuge(const FFTPlan<Real>& plan, const Real* src, Real* dst, int order, Real* work) {
    if (src != dst && order >= copyFirstOrder) {
        copyElements(src, dst, 2 * lengthOf(order));
        src = dst;
    }
    reverseTiles(src, dst, order, plan.bitReversal, work);
    member<Real, direction>(ownvogsCFFTFwdHugeRec_32fc, ownvogsCFFTInvHugeRec_32fc, ownvogsCFFTFwdHugeRec_64fc,
                            ownvogsCFFTInvHugeRec_64fc)(plan, dst, order, 0, work);
}

template void transformHuge<float, Direction::forward>(const FFTPlan<float>&, const float*, float*, int, float*);
template void transformHuge<float, Direction::inverse>(const FFTPlan<float>&, const float*, float*, int, float*);
template void transformHuge<double, Direction::forward>(const FFTPlan<double>&, const double*, double*, int, double*);
template void transformHuge<double, Direction::inverse>(const FFTPlan<double>&, const double*, double*, int, double*);

}  // namespace teskvog::TESKVOG_BUILD
