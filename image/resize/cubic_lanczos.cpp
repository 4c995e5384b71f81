// Interpolation with four taps (the cubic modes) and with six (Lanczos).
#include <tuple>

#include "core/map_lanes.h"
#include "image/resize/border_kernel.h"
#include "image/resize/engines.h"
#include "image/resize/gather.h"
#include "image/resize/inner_kernel.h"
#include "image/resize/weights.h"

namespace teskvog::TESKVOG_BUILD::resize {
namespace {

// Resamples a band in two passes: source rows are first filtered across into lines of Real, then
// four or six of those lines are combined down into one destination row. The weights for both
// passes come from tables built once per band in its work memory. The border kernel handles pixels
// with taps outside the image, the inner kernel the rest, with the two passes plugged in as
// template arguments. The order in which terms are added is part of the result, since
// floating-point sums depend on it.
template <int taps, class T, class Real>
[[gnu::always_inline]] inline Wide<Real> filterGroup(const T* row, const int32_t* first, const Real* weights) {
    using V = Wide<Real>;
    // A group stores its weights tap by tap: with 8 lanes, elements 0 to 7 are tap 0 of eight
    // columns and elements 8 to 15 are tap 1.
    const auto weight = [&](int k) { return load<V>(weights + k * lanesOf<V>); };
    const auto samples = gatherTaps<4>(row, first);
    V sum = sumInPairs<4>([&](int k) { return samples[k] * weight(k); });
    if constexpr (taps == 6) {
        const auto [fifth, sixth] = gatherTaps<2>(row + 4, first);
        // Adding the last pair as one sum keeps the order of sumInPairs<6>, so a column gets the
        // same sum here as in the loop for single columns.
        sum += fifth * weight(4) + sixth * weight(5);
    }
    return sum;
}

// In single precision a cubic pairs its terms differently for four channels, and for the columns that follow the last
// whole four.
template <class T, int channels, int taps, class Real = RealFor<T>>
void filterAcross(const T* row, const TapTable<Real>& table, Real* out) {
    constexpr bool singleCubic = taps == 4 && std::is_same_v<Real, float>;
    // From here on x counts from the first inner column, and so does out. The columns before it
    // belong to the border kernel.
    const int32_t* first = table.first + table.inner.begin;
    const Real* weights = table.weights + table.inner.begin * taps;
    const ptrdiff_t count = table.inner.count;
    ptrdiff_t x = 0;
    // Each group uses groupSize * taps weights, so x * taps finds the weights in both loops
    // although their order differs. With more channels no group is taken, and the table must hold
    // all its weights pixel by pixel; columnOrder is given the channel count for this.
    if constexpr (channels == 1) {
        for (const ptrdiff_t end = table.grouped.count; x < end; x += table.groupSize) {
            store(out + x, filterGroup<taps>(row, first + x, weights + x * taps));
        }
    }
    for (; x < count; ++x) {
        // The table counts in pixels and row in elements. The index is widened first, so that the
        // product is not computed in 32 bits.
        const T* run = row + ptrdiff_t{first[x]} * channels;
        const auto term = [&](int k) { return loadPixel<Real, channels>(run, k) * weights[x * taps + k]; };
        if (singleCubic && channels == 4) {
            store(out + x * channels, (term(0) + term(3)) + (term(1) + term(2)));
        } else if (singleCubic && x >= count / 4 * 4) {
            // With 14 inner columns the limit is 14 / 4 * 4 = 12, so columns 12 and 13 add tap 0
            // to tap 2 and tap 1 to tap 3. Another pairing would change the last bits.
            store(out + x * channels, (term(0) + term(2)) + (term(1) + term(3)));
        } else {
            store(out + x * channels, sumInPairs<taps>(term));
        }
    }
}

template <class T, int taps, class Real = RealFor<T>>
void filterDown(T* dst, ptrdiff_t count, const TapTable<Real>& rows, ptrdiff_t y, RowWindow<Real, taps> window) {
    // This reads the weights of row y as one contiguous run, which holds only for a table ordered
    // by pixel.
    const auto weights = load<std::array<Real, taps>>(rows.slot(y).weights);
    const auto combine = [=](auto... lines) {
        const std::array values{lines...};
        // The conversion to T happens only here. The lines from the first pass stay in Real, so
        // 8-bit results are rounded once and not twice.
        return roundToElements<T>(sumInPairs<taps>([&](int k) { return values[k] * weights[k]; }));
    };
    constexpr int block = std::is_floating_point_v<T> ? lanesOf<Wide<Real>> : lanesOf<U8x16>;
    std::apply([&](auto... lines) { mapLanes<block>(dst, count, combine, lines...); }, window);
}

constexpr auto& ownvogiResizeCubicHorz_8u32f_C1 = filterAcross<uint8_t, 1, 4>;
constexpr auto& ownvogiResizeCubicHorz_8u32f_C4 = filterAcross<uint8_t, 4, 4>;
constexpr auto& ownvogiResizeCubicHorz_32f_C1 = filterAcross<float, 1, 4>;
constexpr auto& ownvogiResizeCubicHorz_64f = filterAcross<double, 1, 4>;
constexpr auto& ownvogiResizeLanczosHorz_8u32f_C1 = filterAcross<uint8_t, 1, 6>;
constexpr auto& ownvogiResizeLanczosHorz_8u32f_C4 = filterAcross<uint8_t, 4, 6>;
constexpr auto& ownvogiResizeLanczosHorz_32f_C1 = filterAcross<float, 1, 6>;
constexpr auto& ownvogiResizeLanczosHorz_64f_C1 = filterAcross<double, 1, 6>;

// The channel count is absent because this pass combines the lines element by element, whatever
// pixel an element belongs to.
constexpr auto& ownvogiResizeCubicVert_32f8u = filterDown<uint8_t, 4>;
constexpr auto& ownvogiResizeCubicVert_32f = filterDown<float, 4>;
constexpr auto& ownvogiResizeCubicVert_64f = filterDown<double, 4>;
constexpr auto& ownvogiResizeLanczosVert_32f8u = filterDown<uint8_t, 6>;
constexpr auto& ownvogiResizeLanczosVert_32f = filterDown<float, 6>;
constexpr auto& ownvogiResizeLanczosVert_64f = filterDown<double, 6>;

// Fixes what follows from T, so that the two passes and the inner kernel cannot disagree about
// Real or the table type.
template <class T, int channels, int taps, auto& across, auto& down>
constexpr auto& inner = innerKernel<T, channels, RealFor<T>, taps, across, down, TapTable<RealFor<T>>>;

constexpr auto& ownvogiResizeRowCubic_8u_C1R =
    inner<uint8_t, 1, 4, ownvogiResizeCubicHorz_8u32f_C1, ownvogiResizeCubicVert_32f8u>;
constexpr auto& ownvogiResizeRowCubic_8u_C4R =
    inner<uint8_t, 4, 4, ownvogiResizeCubicHorz_8u32f_C4, ownvogiResizeCubicVert_32f8u>;
constexpr auto& ownvogiResizeRowCubic_32f_C1R =
    inner<float, 1, 4, ownvogiResizeCubicHorz_32f_C1, ownvogiResizeCubicVert_32f>;
constexpr auto& ownvogiResizeRowCubic_64f_C1R =
    inner<double, 1, 4, ownvogiResizeCubicHorz_64f, ownvogiResizeCubicVert_64f>;
constexpr auto& ownvogiResizeRowLanczos_8u_C1R =
    inner<uint8_t, 1, 6, ownvogiResizeLanczosHorz_8u32f_C1, ownvogiResizeLanczosVert_32f8u>;
constexpr auto& ownvogiResizeRowLanczos_8u_C4R =
    inner<uint8_t, 4, 6, ownvogiResizeLanczosHorz_8u32f_C4, ownvogiResizeLanczosVert_32f8u>;
constexpr auto& ownvogiResizeRowLanczos_32f_C1R =
    inner<float, 1, 6, ownvogiResizeLanczosHorz_32f_C1, ownvogiResizeLanczosVert_32f>;
constexpr auto& ownvogiResizeRowLanczos_64f_C1R =
    inner<double, 1, 6, ownvogiResizeLanczosHorz_64f_C1, ownvogiResizeLanczosVert_64f>;

constexpr auto& ownvogiResizeCubic_8u_C1R = borderKernel<uint8_t, 1, 4>;
constexpr auto& ownvogiResizeCubic_8u_C4R = borderKernel<uint8_t, 4, 4>;
constexpr auto& ownvogiResizeCubic_32f_C1R = borderKernel<float, 1, 4>;
constexpr auto& ownvogiResizeCubic_64f_C1R = borderKernel<double, 1, 4>;
constexpr auto& ownvogiResizeLanczos_8u_C1R = borderKernel<uint8_t, 1, 6>;
constexpr auto& ownvogiResizeLanczos_8u_C4R = borderKernel<uint8_t, 4, 6>;
constexpr auto& ownvogiResizeLanczos_32f_C1R = borderKernel<float, 1, 6>;
constexpr auto& ownvogiResizeLanczos_64f_C1R = borderKernel<double, 1, 6>;

template <class Real, auto& border, auto& interior>
void interpolate(const Band& band) {
    WorkArea work(band.pWork);
    // The order of these steps matters: both tables take their parts from the work area first, and
    // the interior then gets what remains. The border needs none of it, as its tiles keep their
    // lines on the stack.
    const auto columns = interpolationTable<Real>(band.mode, band.x, columnOrder(band.format.channels), work);
    // The row table is by pixel for every format, because filterDown needs the weights of one row
    // side by side.
    const auto rows = interpolationTable<Real>(band.mode, band.y, WeightOrder::byPixel, work);
    border(band, columns, rows);
    interior(band, columns, rows, work);
}

// The entries are matched by position: 8-bit with one channel, 8-bit with four, float, double. The
// Real named here must be the one that the kernels beside it were built with.
constexpr PerFormat<BandKernel> cubicKernels{
    interpolate<float, ownvogiResizeCubic_8u_C1R, ownvogiResizeRowCubic_8u_C1R>,
    interpolate<float, ownvogiResizeCubic_8u_C4R, ownvogiResizeRowCubic_8u_C4R>,
    interpolate<float, ownvogiResizeCubic_32f_C1R, ownvogiResizeRowCubic_32f_C1R>,
    interpolate<double, ownvogiResizeCubic_64f_C1R, ownvogiResizeRowCubic_64f_C1R>,
};

constexpr PerFormat<BandKernel> lanczosKernels{
    interpolate<float, ownvogiResizeLanczos_8u_C1R, ownvogiResizeRowLanczos_8u_C1R>,
    interpolate<float, ownvogiResizeLanczos_8u_C4R, ownvogiResizeRowLanczos_8u_C4R>,
    interpolate<float, ownvogiResizeLanczos_32f_C1R, ownvogiResizeRowLanczos_32f_C1R>,
    interpolate<double, ownvogiResizeLanczos_64f_C1R, ownvogiResizeRowLanczos_64f_C1R>,
};

}  // namespace

// The cubic modes share these kernels. They differ only in the weights that interpolationTable
// derives from band.mode.
void resizeCubic(const Band& band) { cubicKernels[band.format](band); }
void resizeLanczos(const Band& band) { lanczosKernels[band.format](band); }

}  // namespace teskvog::TESKVOG_BUILD::resize
