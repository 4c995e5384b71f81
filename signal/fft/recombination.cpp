// A table has an entry for each bin k = 1 .. M / 2, with t = 2 pi k / N: (cos t, -sin t) for the inverse, and
// (cos t / 2, (1 - sin t) / 2) for the forward step. Entries lie two bins at a time; see storeEntries.
//
// For a long signal both tables have two levels instead: (cos t, -sin t) for the first few bins, the fine entries, and
// then a coarse entry for every multiple of their count. A bin's factor is the product of one of each.
#include "signal/fft/recombination.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

template <class Real>
constexpr size_t fineEntries = 8192 / (2 * sizeof(Real));

template <class Real>
constexpr bool hasTwoLevels(size_t m) {
    return m >= (std::is_same_v<Real, float> ? 262144 : 65536);
}

// The entries of splitWidth consecutive bins. Floats lie as pairs, with each two neighbouring bins exchanged; doubles
// as the first parts of two bins and then their second parts.
void storeEntries(float* p, Split<F32x8> w) {
    const auto swapped = [](F32x8 v) { return F32x8(swapPairs(F64x4(v))); };
    store(p, swapped(interleaveLow(w.re, w.im)));
    store(p + 8, swapped(interleaveHigh(w.re, w.im)));
}

void storeEntries(double* p, Split<F64x4> w) {
    store(p, lowHalves(w.re, w.im));
    store(p + 4, highHalves(w.re, w.im));
}

// Halving is exact, so the sum is rounded once.
template <class Real>
SplitBlock<Real> withHalvingFolded(SplitBlock<Real> root) {
    constexpr Real half = 0.5;
    return {half * root.re, half + half * root.im};
}

// A step takes splitWidth bins from each end. Its lanes hold them in the order that needs the fewest shuffles:
// 0 1 4 5 2 3 6 7 for floats and 0 2 1 3 for doubles, counted from the end inwards.
template <int part, bool backwards, class V>
V pickParts(V a, V b) {
    return shuffle<lanesOf<V>>(a, b, [](int i) {
        constexpr int half = lanesOf<V> / 2, values = half / 2;
        const int value = backwards ? values - 1 - i % values : i % values;
        return i % half / values * lanesOf<V> + i / half * half + 2 * value + part;
    });
}

template <bool backwards, class V>
Split<V> separate(V a, V b) {
    return {pickParts<0, backwards>(a, b), pickParts<1, backwards>(a, b)};
}

Split<F32x8> loadEntries(const float* p) { return separate<true>(load<F32x8>(p), load<F32x8>(p + 8)); }

Split<F64x4> loadEntries(const double* p) {
    const F64x4 first = load<F64x4>(p), second = load<F64x4>(p + 4);
    const F64x4 even = zip<0>(first, second), odd = zip<1>(first, second);
    return {lowHalves(even, odd), highHalves(even, odd)};
}

template <class Real>
struct Partners {
    static constexpr ptrdiff_t width = splitWidth<Real>;

    SplitBlock<Real> front, back;

    // The step's bins start at `first` and end before `last`.
    static Partners loadFrom(const Real* first, const Real* last) {
        return {separate<false>(load<Wide<Real>>(first), load<Wide<Real>>(first + width)),
                separate<true>(loadHalves(last - width / 2, last - width),
                               loadHalves(last - 3 * width / 2, last - 2 * width))};
    }

    void storeFront(Real* first) const {
        store(first, zip<0>(front.re, front.im));
        store(first + width, zip<1>(front.re, front.im));
    }

    // The last step meets the middle bin from both sides, and this is to have the last word.
    void storeBack(Real* last) const {
        const auto backwards = [](Wide<Real> v) {
            return shuffle<width>(v, v, [](int i) { return i ^ (width / 2 - 2); });
        };
        storeHalves(last - width / 2, last - width, backwards(zip<0>(back.re, back.im)));
        storeHalves(last - 3 * width / 2, last - 2 * width, backwards(zip<1>(back.re, back.im)));
    }
};

// The forward step on entries that have the halving folded in.
template <class Real>
Partners<Real> combineFolded(Partners<Real> z, SplitBlock<Real> entry) {
    const auto turned = twiddled<Direction::inverse>(z.front - conjugate(z.back), {entry.im, entry.re});
    return {conjugate(z.back) + turned, conjugate(z.front) - conjugate(turned)};
}

// Either step on plain roots of unity, without any halving.
template <Direction direction, class Real>
Partners<Real> combine(Partners<Real> z, SplitBlock<Real> root) {
    const auto sum = z.front + conjugate(z.back);
    const auto turned = quarterTurn<direction>(twiddled<direction>(z.front - conjugate(z.back), root));
    return {sum + turned, conjugate(sum) - conjugate(turned)};
}

// Runs `step` on `count` bins after bin `done` and on their partners.
template <class Real, class Step>
[[gnu::always_inline]] inline void forPartners(const Real* src, Real* dst, size_t m, size_t done, size_t count,
                                               const Real* entries, Step step) {
    for (size_t k = done; k < done + count; k += splitWidth<Real>, entries += 2 * splitWidth<Real>) {
        const size_t first = 2 * (k + 1), last = 2 * (m - k);
        const Partners<Real> z = step(Partners<Real>::loadFrom(src + first, src + last), loadEntries(entries));
        z.storeFront(dst + first);
        z.storeBack(dst + last);
    }
}

// The front bins lie one value past a vector boundary, and a load that spans two stores waits until both have reached
// the cache. The shortest kernels have nothing to do meanwhile, so for them the stores are moved back by one value.
constexpr size_t maxRealignedLength = 32;

template <class Real>
void recombineInverseRealigned(const Real* src, Real* dst, size_t m, const Real* table) {
    constexpr size_t width = splitWidth<Real>;
    const auto delayed = [](Wide<Real> earlier, Wide<Real> v) {
        return shuffle<width>(earlier, v, [](int i) { return int{width} - 2 + i; });
    };
    const auto ends = load<Vec<Real, 2>>(dst);
    Wide<Real> previous = shuffle<width>(ends, ends, [](int i) { return i % 2; });
    for (size_t at = 0; at < m; at += 2 * width) {
        const auto x = Partners<Real>::loadFrom(src + at + 2, src + 2 * m - at);
        const Partners<Real> z = combine<Direction::inverse>(x, loadEntries(table + at));
        const Wide<Real> low = zip<0>(z.front.re, z.front.im), high = zip<1>(z.front.re, z.front.im);
        store(dst + at, delayed(previous, low));
        store(dst + at + width, delayed(low, high));
        z.storeBack(dst + 2 * m - at);
        previous = high;
    }
}

template <Direction direction, class Real>
void recombineByTwoLevels(const Real* src, Real* dst, size_t m, const Real* fine) {
    const Real* coarse = fine + 2 * fineEntries<Real>;
    for (size_t done = 0; done < m / 2; done += fineEntries<Real>, coarse += 2) {
        const SplitBlock<Real> start{splat<Wide<Real>>(coarse[0]), splat<Wide<Real>>(coarse[1])};
        forPartners(src, dst, m, done, fineEntries<Real>, fine, [start](Partners<Real> z, SplitBlock<Real> entry) {
            if (direction == Direction::forward) z = {z.front * Real{0.5}, z.back * Real{0.5}};
            return combine<direction>(z, twiddled<Direction::forward>(entry, start));
        });
    }
}

}  // namespace

template <class Real>
int recombinationTableBytes(int order) {
    const size_t m = lengthOf(order - 1);
    const size_t entries = hasTwoLevels<Real>(m) ? fineEntries<Real> + m / 2 / fineEntries<Real> : m / 2;
    return static_cast<int>(roundUp(entries * 2 * sizeof(Real), blockAlignment));
}

template <class Real, Direction direction>
void* buildRecombinationTable(int order, SineTable<Real> sines, Real* dst) {
    const size_t m = lengthOf(order - 1);
    const bool twoLevels = hasTwoLevels<Real>(m);
    const bool folded = direction == Direction::forward && !twoLevels;
    const size_t bins = twoLevels ? fineEntries<Real> : m / 2;
    sines.template forRoots<splitWidth<Real>>(1, 1, bins, order, [&](SplitBlock<Real> roots) {
        storeEntries(dst, folded ? withHalvingFolded<Real>(roots) : roots);
        dst += 2 * splitWidth<Real>;
    });
    if (twoLevels) {
        for (size_t k = 0; k < m / 2; k += fineEntries<Real>, dst += 2) store(dst, sines.root(k, order));
    }
    return nextTable(dst);
}

template <class Real>
void recombineForward(Real* data, size_t m, const Real* table) {
    if (hasTwoLevels<Real>(m)) return recombineByTwoLevels<Direction::forward>(data, data, m, table);
    forPartners(data, data, m, 0, m / 2, table, combineFolded<Real>);
}

template <class Real>
void recombineInverse(const Real* src, Real* dst, size_t m, const Real* table) {
    if (m <= maxRealignedLength) return recombineInverseRealigned(src, dst, m, table);
    if (hasTwoLevels<Real>(m)) return recombineByTwoLevels<Direction::inverse>(src, dst, m, table);
    forPartners(src, dst, m, 0, m / 2, table, combine<Direction::inverse, Real>);
}

template int recombinationTableBytes<float>(int);
template int recombinationTableBytes<double>(int);
template void* buildRecombinationTable<float, Direction::forward>(int, SineTable<float>, float*);
template void* buildRecombinationTable<float, Direction::inverse>(int, SineTable<float>, float*);
template void* buildRecombinationTable<double, Direction::forward>(int, SineTable<double>, double*);
template void* buildRecombinationTable<double, Direction::inverse>(int, SineTable<double>, double*);
template void recombineForward(float*, size_t, const float*);
template void recombineForward(double*, size_t, const double*);
template void recombineInverse(const float*, float*, size_t, const float*);
template void recombineInverse(const double*, double*, size_t, const double*);

}  // namespace teskvog::TESKVOG_BUILD
