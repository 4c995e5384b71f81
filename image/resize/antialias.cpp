// Antialiased resizing: each source row that the band reaches is filtered across into a ring, and the ring down.
//
// Inner pixels read contiguous taps and sum in the precision of the weights. The few at the edges clamp each tap and
// sum in double.
#include "core/blocks.h"
#include "core/map_lanes.h"
#include "image/resize/antialias_taps.h"
#include "image/resize/engines.h"
#include "image/resize/gather.h"
#include "image/resize/row_ring.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD::resize {
namespace {

// ---- Across ----

template <class T, int channels, class Real>
Vec<Real, channels> edgeColumn(const T* row, const Axis& axis, const AntialiasTable<Real>& table, ptrdiff_t x) {
    // One channel of bytes keeps apart the sums of its even taps, its odd taps and the last tap of the slot.
    constexpr bool inThreeSums = std::is_same_v<T, uint8_t> && channels == 1;
    const WeightSlot<Real> slot = table.slot(x);
    Vec<double, channels> even{}, odd{}, last{};
    for (ptrdiff_t k = 0; k < table.lengths[x]; ++k) {
        const auto term = loadPixel<double, channels>(row, axis.clamped(table.first[x] + k)) * double{slot[k]};
        if (inThreeSums && k == table.taps - 1) {
            last = term;
        } else if (inThreeSums && k % 2) {
            odd += term;
        } else {
            even += term;
        }
    }
    return convert<Real>(inThreeSums ? (even + odd) + last : even);
}

// Where the runs of a group's columns end. A tap past a column's run has weight 0, but 0 times an infinity or a NaN is
// a NaN. So a sample there keeps only its sign, and its term is the zero of that sign, as a finite sample's always was:
// finite sums keep their bits.
template <class T, class Real>
struct RunEnds {
    using Mask = MaskOf<Wide<Real>>;

    Wide<Real> lengths;   // of the group's runs
    ptrdiff_t firstPast;  // the taps before it lie in every run of the table

    [[nodiscard]] Wide<Real> within(Wide<Real> samples, ptrdiff_t tap) const {
        if (!std::is_floating_point_v<T> || tap < firstPast) return samples;
        const Mask keep = (splat<Wide<Real>>(static_cast<Real>(tap)) < lengths) | bitCast<Mask>(-Wide<Real>{});
        return bitCast<Wide<Real>>(bitCast<Mask>(samples) & keep);
    }
};

// Adds the last `used` of the `width` taps from tap k on to the sums of a group of columns.
template <int width, int used = width, class T, class Real>
[[gnu::always_inline]] inline void addTaps(Wide<Real>& sums, const T* row, const int32_t* first, const Real* weights,
                                           ptrdiff_t k, const RunEnds<T, Real>& ends) {
    const auto samples = gatherTaps<width>(row + k, first);
    unrolled<used>([&](int i) {
        const int tap = width - used + i;
        sums += ends.within(samples[tap], k + tap) * load<Wide<Real>>(weights + (k + tap) * lanesOf<Wide<Real>>);
    });
}

// How many taps each column of a group takes: as many as the longest run has, or four where the slot has room for them,
// since one load of four is cheaper than two of two.
template <class Real>
ptrdiff_t groupTaps(const AntialiasTable<Real>& table) {
    return table.longestRun == 3 && table.taps > 3 ? 4 : table.longestRun;
}

// Of the taps that a group takes, the last `knownPast` may lie past a column's own run. With a knownTaps of 0 the table
// says how many taps there are and where its shortest run ends. Those that are left after the whole loads come from one
// that ends with the last tap, so nothing beyond it is read.
template <int knownTaps, int knownPast, class T, class Real>
void filterGroups(const T* row, const AntialiasTable<Real>& table, Real* out) {
    constexpr int width = knownTaps == 2 || knownTaps == 3 ? 2 : 4;
    const ptrdiff_t taps = knownTaps ? knownTaps : groupTaps(table);
    const ptrdiff_t firstPast = knownTaps ? knownTaps - knownPast : table.shortestRun;
    const ptrdiff_t groupWeights = table.groupSize * table.taps;
    const int32_t* first = table.first + table.grouped.begin;
    const int32_t* lengths = table.lengths + table.grouped.begin;
    const Real* weights = table.weights + table.grouped.begin * table.taps;
    for (ptrdiff_t x = 0, end = table.grouped.count; x < end; x += table.groupSize, weights += groupWeights) {
        const RunEnds<T, Real> ends{convert<Real>(load<Vec<int32_t, lanesOf<Wide<Real>>>>(lengths + x)), firstPast};
        Wide<Real> sums{};
        if constexpr (knownTaps > 0) {
            unrolled<knownTaps / width>([&](int i) { addTaps<width>(sums, row, first + x, weights, i * width, ends); });
        } else {
            for (ptrdiff_t k = 0; k + width <= taps; k += width) addTaps<width>(sums, row, first + x, weights, k, ends);
        }
        unrolled<width - 1>([&](auto i) {
            constexpr int left = i + 1;
            if (taps % width == left) addTaps<width, left>(sums, row, first + x, weights, taps - width, ends);
        });
        store(out + x, sums);
    }
}

// The runs of a table differ by a tap, or rarely by more, and the load of four can add one: so there are filters for up
// to two taps past a run. Any other table takes the general filter, which reads where its shortest run ends. As every
// run has a tap, such a table takes four taps or more, as that filter needs. Bytes are always finite, and so never
// need a tap cut short.
template <class T, class Real>
auto groupFilterFor(const AntialiasTable<Real>& table) {
    constexpr int fewestTaps = 2, mostKnownTaps = 13, mostKnownPast = std::is_floating_point_v<T> ? 2 : 0;
    static constexpr auto filters = []<int... i>(std::integer_sequence<int, i...>) {
        constexpr int pasts = mostKnownPast + 1;
        return std::array{filterGroups<fewestTaps + i / pasts, i % pasts, T, Real>...};
    }(std::make_integer_sequence<int, (mostKnownTaps - fewestTaps + 1) * (mostKnownPast + 1)>{});
    const ptrdiff_t taps = groupTaps(table);
    const ptrdiff_t past = std::is_floating_point_v<T> ? taps - table.shortestRun : 0;
    if (taps > mostKnownTaps || past > mostKnownPast) return filterGroups<0, 0, T, Real>;
    return filters[(taps - fewestTaps) * (mostKnownPast + 1) + past];
}

template <class T, int channels, class Real = RealFor<T>>
void innerColumns(const T* row, const AntialiasTable<Real>& table, Real* out) {
    if constexpr (channels == 1) groupFilterFor<T>(table)(row, table, out);
    const ptrdiff_t stride = table.taps;
    const int32_t* first = table.first + table.inner.begin;
    const int32_t* lengths = table.lengths + table.inner.begin;
    const Real* weights = table.weights + table.inner.begin * stride;
    for (ptrdiff_t x = table.grouped.count, end = table.inner.count; x < end; ++x) {
        const T* run = row + ptrdiff_t{first[x]} * channels;
        const auto term = [&](ptrdiff_t k) { return loadPixel<Real, channels>(run, k) * weights[x * stride + k]; };
        auto sum = term(0);
        ptrdiff_t k = 1;
        for (; k + 1 < lengths[x]; k += 2) sum = sum + term(k) + term(k + 1);
        store(out + x * channels, k < lengths[x] ? sum + term(k) : sum);
    }
}

// ---- Down ----

template <class T, int channels, class Real = RealFor<T>>
void innerRow(const RowRing<Real> ring, const AntialiasTable<Real>& rows, ptrdiff_t y, T* dst, ptrdiff_t width) {
    const ptrdiff_t taps = rows.lengths[y];
    const Real* weights = rows.slot(y).weights;
    const Real* top = ring.row(rows.first[y]);
    coverWithBlocks<Real>(0, width * channels, [&]<class V>(ptrdiff_t i) {
        const Real* line = top;
        V sums = load<V>(line + i) * weights[0];
        for (ptrdiff_t k = 1; k < taps; ++k) {
            line = ring.below(line);
            sums += load<V>(line + i) * weights[k];
        }
        store(dst + i, roundToElements<T>(sums));
    });
}

// The sums are rounded to Real after every tap.
template <class Real>
void accumulate(Real* sums, const Real* line, double weight, ptrdiff_t count) {
    const auto add = [=](auto sum, auto value) {
        return convert<Real>(convert<double>(sum) + weight * convert<double>(value));
    };
    mapLanes(sums, count, add, sums, line);
}

template <class T, int channels, class Real = RealFor<T>>
void storeAndClear(Real* sums, T* dst, ptrdiff_t width) {
    mapLanes<lanesOf<U8x16>>(dst, width * channels, [](auto values) { return roundToElements<T>(values); }, sums);
    zeroElements(sums, width * channels);
}

// ---- The pass ----

template <class T, int channels, auto& horzInner, auto& vertInner, auto& storeRow>
void antialiasPass(const Band& band) {
    using Real = RealFor<T>;
    const auto& buildTable = byPrecision<Real>(ownvogiResizeAACoef_32f, ownvogiResizeAACoef_64f);
    WorkArea work(band.pWork);
    const AntialiasTable<Real> columns = buildTable(band.mode, band.x, columnOrder(channels), work);
    const AntialiasTable<Real> rows = buildTable(band.mode, band.y, WeightOrder::byPixel, work);
    const ptrdiff_t rowLength = columns.count * channels;
    Real* sums = work.take<Real>(rowLength);
    zeroElements(sums, rowLength);
    RowRing<Real> ring(std::min(rows.taps, band.y.srcCount), rowLength, work);

    const auto filterAcross = [&](ptrdiff_t y, Real* out) {
        const T* row = band.srcRow<T>(y);
        horzInner(row, columns, out + columns.inner.begin * channels);
        columns.forEachOuter(
            [&](ptrdiff_t x) { store(out + x * channels, edgeColumn<T, channels>(row, band.x, columns, x)); });
    };
    for (ptrdiff_t y = 0; y < rows.count; ++y) {
        const auto rowOfTap = [&](ptrdiff_t k) { return band.y.clamped(rows.first[y] + k); };
        ring.cover(rowOfTap(0), rowOfTap(rows.lengths[y] - 1), filterAcross);
        if (rows.isInner(y)) {
            vertInner(ring, rows, y, band.dstRow<T>(y), columns.count);
            continue;
        }
        for (ptrdiff_t k = 0; k < rows.lengths[y]; ++k) {
            accumulate(sums, ring.row(rowOfTap(k)), rows.slot(y)[k], rowLength);
        }
        storeRow(sums, band.dstRow<T>(y), columns.count);
    }
}

constexpr auto& ownvogiResizeAAHorz_8u_C1R = innerColumns<uint8_t, 1>;
constexpr auto& ownvogiResizeAAHorz_8u_C4R = innerColumns<uint8_t, 4>;
constexpr auto& ownvogiResizeAAHorzInner_32f_C1R = innerColumns<float, 1>;
constexpr auto& ownvogiResizeAAHorzInner_64f_C1R = innerColumns<double, 1>;

constexpr auto& ownvogiResizeAAVert_8u_C1R = innerRow<uint8_t, 1>;
constexpr auto& ownvogiResizeAAVertInner_8u_C4R = innerRow<uint8_t, 4>;
constexpr auto& ownvogiResizeAAVert_32f_C1R = innerRow<float, 1>;
constexpr auto& ownvogiResizeAAVertInner_64f_C1R = innerRow<double, 1>;

constexpr auto& ownvogiResizeAAStoreRow_8u_C1R = storeAndClear<uint8_t, 1>;
constexpr auto& ownvogiResizeAAStoreRow_8u_C4R = storeAndClear<uint8_t, 4>;
constexpr auto& ownvogiResizeAAStoreRow_32f_C1R = storeAndClear<float, 1>;
constexpr auto& ownvogiResizeAAStoreRow_64f_C1R = storeAndClear<double, 1>;

constexpr auto& ownvogiResizeAA_8u_C1R =
    antialiasPass<uint8_t, 1, ownvogiResizeAAHorz_8u_C1R, ownvogiResizeAAVert_8u_C1R, ownvogiResizeAAStoreRow_8u_C1R>;
constexpr auto& ownvogiResizeAA_8u_C4R = antialiasPass<uint8_t, 4, ownvogiResizeAAHorz_8u_C4R,
                                                       ownvogiResizeAAVertInner_8u_C4R, ownvogiResizeAAStoreRow_8u_C4R>;
constexpr auto& ownvogiResizeAA_32f_C1R = antialiasPass<float, 1, ownvogiResizeAAHorzInner_32f_C1R,
                                                        ownvogiResizeAAVert_32f_C1R, ownvogiResizeAAStoreRow_32f_C1R>;
constexpr auto& ownvogiResizeAA_64f_C1R =
    antialiasPass<double, 1, ownvogiResizeAAHorzInner_64f_C1R, ownvogiResizeAAVertInner_64f_C1R,
                  ownvogiResizeAAStoreRow_64f_C1R>;

constexpr PerFormat<BandKernel> antialiasPasses{ownvogiResizeAA_8u_C1R, ownvogiResizeAA_8u_C4R, ownvogiResizeAA_32f_C1R,
                                                ownvogiResizeAA_64f_C1R};

}  // namespace

double antialiasingBytes(const Band& band) {
    const auto realBytes = static_cast<double>(band.format.realBytes());
    const auto tableBytes = [&](const Axis& axis) {
        const auto count = static_cast<double>(axis.dstCount);
        const double firsts = count * sizeof(int32_t), lengths = firsts;
        const double lead = WorkArea::alignment;
        return WorkArea::bytesFor(firsts, lengths, lead + count * Stretch(band.mode, axis).taps * realBytes);
    };
    const double row = static_cast<double>(band.x.dstCount * band.format.channels) * realBytes + WorkArea::alignment;
    const double ringRows = std::min(Stretch(band.mode, band.y).taps, static_cast<double>(band.y.srcCount));
    return tableBytes(band.x) + tableBytes(band.y) + WorkArea::bytesFor(row, ringRows * row);
}

void ownvogiResizeSqrPixelAA(const Band& band) { antialiasPasses[band.format](band); }

}  // namespace teskvog::TESKVOG_BUILD::resize
