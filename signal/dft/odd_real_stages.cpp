/*
 * Transforms real data of odd length by stages. A first stage turns the input into packed spectra
 * of `radix` floats, and each twiddle stage merges `radix` spectra of `count` floats into one of
 * radix * count, so the packing holds from stage to stage. Within a merge the real bins 0 of the
 * rows go one way and the complex bins another, and the outputs above the middle are stored as
 * their mirror images. `count` must be odd, as the packing has no place for a bin count / 2. The
 * RadAny kernels take the same steps with sums over a direct table.
 */
#include "signal/dft/odd_real_stages.h"

#include <algorithm>

#include "signal/dft/butterfly.h"
#include "signal/dft/direct_sums.h"
#include "signal/dft/stages.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Bin 3 lies at floats 5 and 6. k must be at least 1: bin 0 is a single float, and k = 0 would
// point before the spectrum.
template <class Float>
Float* binAt(Float* spectrum, ptrdiff_t k) {
    return spectrum + (2 * k - 1);
}

template <int radix>
void firstStage(const float* src, int stride, float* dst, int count, int blocks, const int32_t* offsets) {
    // The inputs of one butterfly lie `count` strided samples apart.
    const ptrdiff_t step = ptrdiff_t{stride} * count;
    forEachFourButterflies<radix>(stride, count, blocks, offsets, [=](const auto& from, const auto& to) {
        F32x4 x[radix];
#pragma unroll
        for (int t = 0; t < radix; ++t) {
            const float* row = src + t * step;
            x[t] =
                F32x4{loadOne(row + from[0]), loadOne(row + from[1]), loadOne(row + from[2]), loadOne(row + from[3])};
        }
        // Each lane is a butterfly of its own. Real input makes the bins above radix / 2
        // conjugates of those below, so they are not computed.
        const auto bins = realButterfly(SymmetricPairs(x));
        unrolled<4>([&](int lane) { storeOne(dst + to[lane], bins[0].re[lane]); });
#pragma unroll
        for (int k = 1; k <= radix / 2; ++k) scatter(binAt(dst, k), to, interleaved(bins[k]));
    });
}

// Output `row` of the butterflies from k on. The upper rows lie beyond the half of the spectrum that is kept, and
// supply the bins that mirror them.
template <class V>
[[gnu::always_inline]] inline void storeRow(float* dst, ptrdiff_t radix, ptrdiff_t count, ptrdiff_t k, ptrdiff_t row,
                                            V bins) {
    if (2 * row < radix) return store(binAt(dst, row * count + k), bins);
    // With radix 3, count 5 and row 2, the lanes k = 1 and 2 are bins 11 and 12 of 15, which
    // mirror bins 4 and 3. The store therefore begins at the bin of the last lane, and the lanes
    // are reversed.
    const ptrdiff_t lastK = k + valuesIn<V> - 1;
    store(binAt(dst, (radix - row) * count - lastK), backwards(conjugate(bins)));
}

// Gathers `width` values that lie `step` apart, by halves: the second half begins width / 2 steps
// on.
template <int width>
[[gnu::always_inline]] inline auto loadSpaced(const vogComplex32f* p, ptrdiff_t step) {
    if constexpr (width == 1) {
        return load<OneComplex>(p);
    } else {
        return concat(loadSpaced<width / 2>(p, step), loadSpaced<width / 2>(p + width / 2 * step, step));
    }
}

// The radix 3 rounds the bin that mirrors its last output in an order of its own: the imaginary part takes the sine
// term before the cosine term.
template <class V>
[[gnu::always_inline]] inline void butterflyOfThree(V (&x)[3]) {
    const SymmetricPairs pairs(x);
    const V sine = quarterTurn<Direction::forward>(pairs.template sineSum<1>());
    const V realParts = pairs.template cosineSum<1>() - sine;
    // The negative of the imaginary part of output 2. Both parts must be computed before the
    // butterfly overwrites x.
    const V mirroredImaginaryParts = (sine - x[0]) - pairs.sums[0] * unitCircle<3>[1].re;
    butterfly<Direction::forward>(x);
    // Even lanes take the real parts and odd lanes the negated imaginary ones. This conjugate
    // restores the sign of output 2, and the one in storeRow then brings back the value as it was
    // rounded here.
    x[2] =
        conjugate(shuffle<lanesOf<V>>(realParts, mirroredImaginaryParts, [](int i) { return i + i % 2 * lanesOf<V>; }));
}

// The complex bins of a block's rows, `width` at a time. The last step may repeat some, as src is not dst.
template <int radix, int width>
void combineBins(const float* src, float* dst, ptrdiff_t count, const vogComplex32f* twiddles) {
    using Complex = Vec<float, 2 * width>;
    const ptrdiff_t bins = count / 2;
    for (ptrdiff_t done = 0; done < bins; done += width) {
        // With count 11 and width 4 there are 5 bins: the first step takes bins 1 to 4, the second
        // bins 2 to 5. This needs at least `width` bins, or k would fall below 1.
        const ptrdiff_t k = 1 + std::min(done, bins - width);
        Complex x[radix];
        x[0] = load<Complex>(binAt(src, k));
#pragma unroll
        for (int row = 1; row < radix; ++row) {
            // The table holds radix - 1 factors for each k, from k = 0 on. Row 0 needs none.
            const Complex twiddle = loadSpaced<width>(twiddles + k * (radix - 1) + row - 1, radix - 1);
            x[row] = multiplyComplex(load<Complex>(binAt(src + row * count, k)), twiddle);
        }
        if constexpr (radix == 3) {
            butterflyOfThree(x);
        } else {
            butterfly<Direction::forward>(x);
        }
#pragma unroll
        for (int row = 0; row < radix; ++row) storeRow(dst, radix, count, k, row, x[row]);
    }
}

// Bin 0 of each row is real and its twiddles are 1, so a real butterfly of the rows gives bins 0,
// count, 2 * count and so on up to the middle.
template <int radix>
void combineRealBins(const float* src, float* dst, ptrdiff_t count) {
    float x[radix];
#pragma unroll
    for (int row = 0; row < radix; ++row) x[row] = loadOne(src + row * count);
    const auto bins = realButterfly(SymmetricPairs(x));
    storeOne(dst, bins[0].re);
#pragma unroll
    for (int row = 1; row <= radix / 2; ++row) store(binAt(dst, row * count), bins[row]);
}

template <int radix>
void twiddleStage(const float* src, float* dst, int count, int blocks, const vogComplex32f* twiddles) {
    // An odd count above 8 has at least 4 complex bins, and one above 4 at least 2, which is what
    // combineBins needs for its width. A count of 1 has none, and its loop does not run.
    const auto combine = count > 8 ? combineBins<radix, 4> : count > 4 ? combineBins<radix, 2> : combineBins<radix, 1>;
    for (ptrdiff_t block = 0; block < blocks; ++block) {
        const ptrdiff_t at = block * radix * count;
        combineRealBins<radix>(src + at, dst + at, count);
        combine(src + at, dst + at, count, twiddles);
    }
}

constexpr auto& ownvogsRDFTFwdFirst_Rad3_32f = firstStage<3>;
constexpr auto& ownvogsRDFTFwdFirst_Rad5_32f = firstStage<5>;
constexpr auto& ownvogsRDFTFwdFirst_Rad7_32f = firstStage<7>;
constexpr auto& ownvogsRDFTFwdFirst_Rad11_32f = firstStage<11>;
constexpr auto& ownvogsRDFTFwdFirst_Rad13_32f = firstStage<13>;
constexpr auto& ownvogsRDFTFwdTwd_Rad3_32f = twiddleStage<3>;
constexpr auto& ownvogsRDFTFwdTwd_Rad5_32f = twiddleStage<5>;
constexpr auto& ownvogsRDFTFwdTwd_Rad7_32f = twiddleStage<7>;
constexpr auto& ownvogsRDFTFwdTwd_Rad11_32f = twiddleStage<11>;
constexpr auto& ownvogsRDFTFwdTwd_Rad13_32f = twiddleStage<13>;

}  // namespace

// Null for any other radix, be it 9 or 17, so the result must be tested unless the radix is known
// to be listed.
RealFirstStage* realFirstStageOf(int radix) {
    switch (radix) {
        case 3: return ownvogsRDFTFwdFirst_Rad3_32f;
        case 5: return ownvogsRDFTFwdFirst_Rad5_32f;
        case 7: return ownvogsRDFTFwdFirst_Rad7_32f;
        case 11: return ownvogsRDFTFwdFirst_Rad11_32f;
        case 13: return ownvogsRDFTFwdFirst_Rad13_32f;
        default: return nullptr;
    }
}

RealTwiddleStage* realTwiddleStageOf(int radix) {
    switch (radix) {
        case 3: return ownvogsRDFTFwdTwd_Rad3_32f;
        case 5: return ownvogsRDFTFwdTwd_Rad5_32f;
        case 7: return ownvogsRDFTFwdTwd_Rad7_32f;
        case 11: return ownvogsRDFTFwdTwd_Rad11_32f;
        case 13: return ownvogsRDFTFwdTwd_Rad13_32f;
        default: return nullptr;
    }
}

// Transform q reads every `count`-th strided sample from q on, and its packed spectrum fills the
// `radix` floats from q * radix on, as in firstStage.
void ownvogsRDFTFwdFirst_RadAny_32f(const float* src, int stride, float* dst, int radix, int count,
                                    const vogsDFTDirectTable* table, void* scratch) {
    for (ptrdiff_t q = 0; q < count; ++q) {
        directRealSums(table, radix, src + q * stride, ptrdiff_t{stride} * count, dst + q * radix, 1, scratch);
    }
}

void ownvogsRDFTFwdTwd_RadAny_32f(const float* src, float* dst, int radix, int count, const vogsDFTDirectTable* table,
                                  const vogComplex32f* twiddles, void* scratch) {
    // The real bins 0 of the rows, as in combineRealBins. The loop below leaves their outputs
    // alone.
    directRealSums(table, radix, src, count, dst, count, scratch);
    for (ptrdiff_t k = 1; k <= count / 2; ++k) {
        const auto input = [=](ptrdiff_t row) {
            const auto x = load<OneComplex>(binAt(src + row * count, k));
            // Unlike the table of the fixed radices, this one has a slot for row 0, which is
            // skipped. Row 3 of k = 2 is entry 37 for radix 17, where radix 5 has it at entry 2 *
            // 4 + 2 = 10.
            return row == 0 ? x : multiplyComplex(x, load<OneComplex>(twiddles + k * radix + row));
        };
        const auto output = [=](ptrdiff_t row, OneComplex bin) { storeRow(dst, radix, count, k, row, bin); };
        directSums<Direction::forward>(table, radix, input, output, scratch);
    }
}

}  // namespace teskvog::TESKVOG_BUILD
