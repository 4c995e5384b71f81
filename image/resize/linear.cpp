// Linear interpolation: in fixed point for bytes, and in their own precision for floats.
#include "core/map_lanes.h"
#include "image/resize/engines.h"
#include "image/resize/gather.h"
#include "image/resize/inner_kernel.h"

namespace teskvog::TESKVOG_BUILD::resize {
namespace {

// A weight of 1 is 16384, which still fits int16_t.
constexpr int weightBits = 14;
// A filtered byte is at most 255 * 64 = 16320, so it fits int16_t too.
constexpr int filteredBits = 6;  // the fraction bits of a row of bytes that has been filtered across

// The weights of two neighbouring bytes, which add up to 1 << weightBits.
struct WeightPair {
    // The order matters: pairs are loaded straight from memory as 16-bit lanes, and `near` must
    // meet the left or upper sample.
    int16_t near, far;

    explicit WeightPair(double fraction) {
        // The cast truncates, and the small addend rescues products that rounding left just below
        // a whole number. A fraction of 0.25 gives far = 4096 and near = 12288. Taking near by
        // subtraction keeps the sum exact, so flat areas keep their value.
        far = static_cast<int16_t>(fraction * (1 << weightBits) + 1e-7);
        near = static_cast<int16_t>((1 << weightBits) - far);
    }

    // Near and far alternate through all eight lanes, to match samples interleaved in the same
    // way.
    [[nodiscard]] I16x8 repeated() const { return I16x8(splat<I32x4>(bitCast<int32_t>(*this))); }
};

template <class T>
using FractionFor = std::conditional_t<std::is_floating_point_v<T>, T, WeightPair>;

// Both arrays are indexed by the destination line within the band, not within the inner run.
// `fractions` points into the work area and is not owned.
template <class T>
struct LinearTable : TapRuns {
    const FractionFor<T>* fractions;
};

// Takes its memory from the caller's work area by reference, so whatever is taken later lies
// behind it.
template <class T>
LinearTable<T> linearTable(const Axis& axis, WorkArea& work) {
    auto* fractions = work.take<FractionFor<T>>(axis.dstCount);
    const auto keep = [&](ptrdiff_t i, double fraction) { fractions[i] = static_cast<FractionFor<T>>(fraction); };
    return {interpolationRuns(axis, 2, work, keep), fractions};
}

// Adds half a unit before the shift, so halves round up: with 8 bits, 384 stands for 1.5 and
// becomes (384 + 128) >> 8 = 2.
template <int bits, class V>
V shiftRounding(V v) {
    return (v + (1 << (bits - 1))) >> bits;
}

// Gives exactly `a` for a fraction of 0. It rounds differently from (1 - f) * a + f * b, so the
// two forms are not interchangeable where results must match to the bit.
template <class V, class Fraction>
V between(V a, V b, Fraction fraction) {
    return a + (b - a) * fraction;
}

// The sum keeps all 14 fraction bits, for the caller to round. At most it is 255 * 16384, far
// inside int32_t.
template <int channels>
Vec<int32_t, channels> weighPair(const uint8_t* a, const uint8_t* b, WeightPair weights) {
    return loadPixel<int32_t, channels>(a, 0) * int32_t{weights.near} +
           loadPixel<int32_t, channels>(b, 0) * int32_t{weights.far};
}

// ---- The border, where one of the two directions has a single source line ----

template <class T, int channels>
void linearBorder(const Band& band, const LinearTable<T>& columns, const LinearTable<T>& rows) {
    // Only one direction is interpolated here, so bytes are rounded once, from 14 bits straight to
    // the result. The weights add up to 1, so the result cannot pass 255 and needs no saturation.
    const auto mix = [](T* dst, const T* a, const T* b, FractionFor<T> fraction) {
        if constexpr (std::is_floating_point_v<T>) {
            storeOne(dst, between(loadOne(a), loadOne(b), fraction));
        } else {
            store(dst, convert<T>(shiftRounding<weightBits>(weighPair<channels>(a, b, fraction))));
        }
    };
    // Clamping can bring both taps onto the same edge pixel, and mixing it with itself returns it
    // unchanged.
    const auto offsetOf = [&](ptrdiff_t x, int tap) {
        return band.x.clamped(ptrdiff_t{columns.first[x]} + tap) * channels;
    };

    // These rows are written over their full width, corners included, from a single source row.
    rows.forEachOuter([&](ptrdiff_t y) {
        const T* src = band.srcRow<T>(band.y.clamped(rows.first[y]));
        T* dst = band.dstRow<T>(y);
        for (ptrdiff_t x = 0; x < columns.count; ++x) {
            mix(dst + x * channels, src + offsetOf(x, 0), src + offsetOf(x, 1), columns.fractions[x]);
        }
    });
    // In the remaining rows only the outer columns are written. Both taps use the same clamped
    // column, and the blend runs from the upper to the lower row.
    for (ptrdiff_t y = rows.inner.begin; y < rows.inner.end(); ++y) {
        const T* upper = band.srcRow<T>(rows.first[y]);
        const T* lower = band.srcRow<T>(rows.first[y] + 1);
        T* dst = band.dstRow<T>(y);
        columns.forEachOuter([&](ptrdiff_t x) {
            mix(dst + x * channels, upper + offsetOf(x, 0), lower + offsetOf(x, 0), rows.fractions[y]);
        });
    }
}

// ---- The inner rectangle ----

template <class Real>
void floatsAcross(const Real* row, const LinearTable<Real>& columns, Real* out) {
    using V = Wide<Real>;
    // `out` starts at the first inner column, while the tables start at the first column of the
    // band.
    const int32_t* first = columns.first + columns.inner.begin;
    const Real* fractions = columns.fractions + columns.inner.begin;
    const ptrdiff_t count = columns.inner.count;
    ptrdiff_t x = 0;
    for (; x + lanesOf<V> <= count; x += lanesOf<V>) {
        const auto [left, right] = gatherTaps<2>(row, first + x);
        store(out + x, between(left, right, load<V>(fractions + x)));
    }
    // The tail uses the same formula as the vectors. Reading one element past first[x] is within
    // the row, because inner columns have both taps inside the image.
    for (; x < count; ++x) out[x] = between(loadOne(row + first[x]), loadOne(row + first[x] + 1), fractions[x]);
}

template <int channels>
void bytesAcross(const uint8_t* row, const LinearTable<uint8_t>& columns, int16_t* out) {
    constexpr int dropped = weightBits - filteredBits;
    // Each step fills eight 16-bit lanes: eight pixels of one channel, or two of four.
    constexpr int pixelsPerStep = 8 / channels;
    const int32_t* first = columns.first + columns.inner.begin;
    const WeightPair* weights = columns.fractions + columns.inner.begin;
    const ptrdiff_t count = columns.inner.count;
    const auto pixelAt = [&](ptrdiff_t x) { return row + ptrdiff_t{first[x]} * channels; };

    ptrdiff_t x = 0;
    for (; x + pixelsPerStep <= count; x += pixelsPerStep) {
        U8x16 pairs;
        I16x8 lowWeights, highWeights;
        if constexpr (channels == 1) {
            // Neighbouring bytes already lie side by side, near one first. A WeightPair takes four
            // bytes, so one load brings the weights of four pixels.
            pairs = U8x16(gatherWords<uint16_t, 8>(row, first + x));
            lowWeights = load<I16x8>(weights + x), highWeights = load<I16x8>(weights + x + 4);
        } else {
            // Eight bytes hold a pixel and its right neighbour.
            const auto pixels = U8x16(U64x2{load<uint64_t>(pixelAt(x)), load<uint64_t>(pixelAt(x + 1))});
            // Brings equal channels together: bytes 0 to 7 are taken in the order 0, 4, 1, 5, 2,
            // 6, 3, 7, and the upper half likewise.
            pairs = shuffle<16>(pixels, pixels, [](int i) { return i / 8 * 8 + i % 8 / 2 + i % 2 * 4; });
            lowWeights = weights[x].repeated(), highWeights = weights[x + 1].repeated();
        }
        // Interleaving with zeros widens the bytes to 16 bits, and each near and far product pair
        // is then summed into a 32-bit lane.
        const I32x4 low = multiplyAddPairs(I16x8(interleaveLow(pairs, U8x16{})), lowWeights);
        const I32x4 high = multiplyAddPairs(I16x8(interleaveHigh(pairs, U8x16{})), highWeights);
        store(out + x * channels, packSigned(shiftRounding<dropped>(low), shiftRounding<dropped>(high)));
    }
    // Rounds by the same shift as the vectors, so a pixel's value does not depend on which loop
    // handles it.
    for (; x < count; ++x) {
        const auto sum = weighPair<channels>(pixelAt(x), pixelAt(x) + channels, weights[x]);
        store(out + x * channels, convert<int16_t>(shiftRounding<dropped>(sum)));
    }
}

void ownvogiResizeLinearVert_16s8u(uint8_t* dst, ptrdiff_t count, const LinearTable<uint8_t>& rows, ptrdiff_t y,
                                   RowWindow<int16_t, 2> window) {
    const I16x8 weights = rows.fractions[y].repeated();
    // Both passes' fraction bits, 20 in all, go in one shift. Filtered values 6400 and 12800,
    // bytes 100 and 200, with weights 12288 and 4096 add up to 131072000, which gives 125.
    const auto weigh = [=](I16x8 pairs) {
        return shiftRounding<weightBits + filteredBits>(multiplyAddPairs(pairs, weights));
    };
    const auto mix = [=](I16x8 upper, I16x8 lower) {
        return packSigned(weigh(interleaveLow(upper, lower)), weigh(interleaveHigh(upper, lower)));
    };
    // Takes sixteen columns at a time, since two vectors of eight 16-bit results pack into one of
    // bytes.
    const auto mixBlock = [=](auto upper, auto lower) {
        return packUnsigned(mix(lowHalf(upper), lowHalf(lower)), mix(highHalf(upper), highHalf(lower)));
    };
    mapLanes(dst, count, mixBlock, window[0], window[1]);
}

void ownvogiResizeLinearVert_32f(float* dst, ptrdiff_t count, const LinearTable<float>& rows, ptrdiff_t y,
                                 RowWindow<float, 2> window) {
    const float f = rows.fractions[y];
    // Weighs both rows, unlike the double version below, which uses between(). Unifying them could
    // change the last bit of results.
    mapLanes(dst, count, [=](auto upper, auto lower) { return (1 - f) * upper + f * lower; }, window[0], window[1]);
}

void ownvogiResizeLinearVert_64f(double* dst, ptrdiff_t count, const LinearTable<double>& rows, ptrdiff_t y,
                                 RowWindow<double, 2> window) {
    const double f = rows.fractions[y];
    mapLanes(dst, count, [=](auto upper, auto lower) { return between(upper, lower, f); }, window[0], window[1]);
}

constexpr auto& ownvogiResizeLinearHorz_8u16s_C1 = bytesAcross<1>;
constexpr auto& ownvogiResizeLinearHorz_8u16s_C4 = bytesAcross<4>;
constexpr auto& ownvogiResizeLinearHorz_32f_C1 = floatsAcross<float>;
constexpr auto& ownvogiResizeLinearHorz_64f_C1 = floatsAcross<double>;

template <class T, int channels, class Value, auto& across, auto& down>
constexpr auto& linearInner = innerKernel<T, channels, Value, 2, across, down, LinearTable<T>>;

constexpr auto& ownvogiResizeRowLinear_8u_C1R =
    linearInner<uint8_t, 1, int16_t, ownvogiResizeLinearHorz_8u16s_C1, ownvogiResizeLinearVert_16s8u>;
constexpr auto& ownvogiResizeRowLinear_8u_C4R =
    linearInner<uint8_t, 4, int16_t, ownvogiResizeLinearHorz_8u16s_C4, ownvogiResizeLinearVert_16s8u>;
constexpr auto& ownvogiResizeRowLinear_32f_C1R =
    linearInner<float, 1, float, ownvogiResizeLinearHorz_32f_C1, ownvogiResizeLinearVert_32f>;
constexpr auto& ownvogiResizeRowLinear_64f_C1R =
    linearInner<double, 1, double, ownvogiResizeLinearHorz_64f_C1, ownvogiResizeLinearVert_64f>;

constexpr auto& ownvogiResizeLinear_8u_C1R = linearBorder<uint8_t, 1>;
constexpr auto& ownvogiResizeLinear_8u_C4R = linearBorder<uint8_t, 4>;
constexpr auto& ownvogiResizeLinear_32f_C1R = linearBorder<float, 1>;
constexpr auto& ownvogiResizeLinear_64f_C1R = linearBorder<double, 1>;

// Both tables must be taken before `inner` runs, because it receives the work area by value and
// builds its row ring in what is left. Border and inner part write different pixels.
template <class T, auto& border, auto& inner>
void interpolate(const Band& band) {
    WorkArea work(band.pWork);
    const auto columns = linearTable<T>(band.x, work);
    const auto rows = linearTable<T>(band.y, work);
    border(band, columns, rows);
    inner(band, columns, rows, work);
}

// The order must follow the fields of PerFormat: bytes with one and four channels, then float,
// then double.
constexpr PerFormat<BandKernel> linearKernels{
    interpolate<uint8_t, ownvogiResizeLinear_8u_C1R, ownvogiResizeRowLinear_8u_C1R>,
    interpolate<uint8_t, ownvogiResizeLinear_8u_C4R, ownvogiResizeRowLinear_8u_C4R>,
    interpolate<float, ownvogiResizeLinear_32f_C1R, ownvogiResizeRowLinear_32f_C1R>,
    interpolate<double, ownvogiResizeLinear_64f_C1R, ownvogiResizeRowLinear_64f_C1R>,
};

}  // namespace

void resizeLinear(const Band& band) { linearKernels[band.format](band); }

}  // namespace teskvog::TESKVOG_BUILD::resize
