// The stages of the mixed-radix complex DFT for prime radices from 17 on. Their twiddle tables include row 0.
#include "signal/dft/direct_sums.h"
#include "signal/dft/stages.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Computes one butterfly at a time by direct sums. With radix 17, count 3 and stride 2, butterfly
// 1 reads src at 2, 8, 14 and so on, and writes its bins to dst at 17 to 33.
template <Direction direction>
void genericFirstStage(const vogComplex32f* src, int stride, vogComplex32f* dst, int radix, int count,
                       const vogsDFTDirectTable* table, void* scratch) {
    for (ptrdiff_t q = 0; q < count; ++q) {
        directSums<direction>(
            table, radix, [=](ptrdiff_t t) { return load<OneComplex>(src + (q + t * count) * stride); },
            [=](ptrdiff_t r, OneComplex bin) { store(dst + q * radix + r, bin); }, scratch);
    }
}

// Four columns of quad-split data.
template <Direction direction>
void combineQuad(const vogComplex32f* src, vogComplex32f* dst, ptrdiff_t radix, ptrdiff_t count,
                 const DirectTwiddles& roots, const vogComplex32f* twiddles, void* scratch) {
    struct Pair {
        QuadUnit sum, difference;
    };
    // The pairs take radix - 1 quad units of the scratch, which is why the plan reserves four
    // complex values per unit of radix when the count is divisible by four.
    auto* pairs = static_cast<Pair*>(scratch);
    const ptrdiff_t pairCount = radix / 2;
    const auto input = [=](ptrdiff_t row) {
        return twiddled<direction>(load<QuadUnit>(src + row * count), load<QuadUnit>(twiddles + 4 * row));
    };

    const auto first = load<QuadUnit>(src);
    QuadUnit total = first;
    // Inputs t and radix - t meet roots with equal cosines and opposite sines. Their sum and
    // difference therefore suffice for all bins, with half the multiplications.
    for (ptrdiff_t t = 1; t <= pairCount; ++t) {
        const QuadUnit a = input(t);
        const QuadUnit b = input(radix - t);
        pairs[t - 1] = {a + b, a - b};
        total = total + (a + b);
    }
    // The driver runs this stage in place. No store may come before this point, where all rows
    // have been read into the pairs and `first`.
    store(dst, total);

    // Bins r and radix - r share both sums and differ in the sign of the turned one. Pair t needs
    // root t * r modulo the radix: for radix 17 and r = 3, pair 6 takes root 18, which is root 1.
    for (ptrdiff_t r = 1; r <= pairCount; ++r) {
        auto nextRoot = roots.multiplesOf(r);
        QuadUnit cosines = first;
        QuadUnit negatedSines{};
        for (ptrdiff_t t = 0; t < pairCount; ++t) {
            const FloatPair root = nextRoot();
            cosines = cosines + pairs[t].sum * root[0];
            negatedSines = negatedSines + pairs[t].difference * root[1];
        }
        store(dst + r * count, cosines - quarterTurn<direction>(negatedSines));
        store(dst + (radix - r) * count, cosines + quarterTurn<direction>(negatedSines));
    }
}

template <Direction direction>
void genericTwiddleStage(const vogComplex32f* src, vogComplex32f* dst, int radix, int count,
                         const vogsDFTDirectTable* table, const vogComplex32f* twiddles, void* scratch) {
    // The count decides the form of data and twiddles alike. As row 0 is stored, column j starts
    // at j * radix in both forms.
    if (count % 4 == 0) {
        for (ptrdiff_t j = 0; j < count; j += 4) {
            combineQuad<direction>(src + j, dst + j, radix, count, {table, radix}, twiddles + j * radix, scratch);
        }
        return;
    }
    for (ptrdiff_t j = 0; j < count; ++j) {
        const auto input = [=](ptrdiff_t row) {
            const auto x = load<OneComplex>(src + j + row * count);
            // The twiddles of column 0 and of row 0 are 1, so the product is skipped. With radix
            // 17, column 2 of row 5 takes entry 39.
            return j == 0 || row == 0 ? x : twiddled<direction>(x, load<OneComplex>(twiddles + j * radix + row));
        };
        const auto output = [=](ptrdiff_t row, OneComplex bin) { store(dst + j + row * count, bin); };
        directSums<direction>(table, radix, input, output, scratch);
    }
}

constexpr auto& ownvogsDFTFwdFirst_RadAny_32fc = genericFirstStage<Direction::forward>;
constexpr auto& ownvogsDFTInvFirst_RadAny_32fc = genericFirstStage<Direction::inverse>;
constexpr auto& ownvogsDFTFwdTwd_RadAny_32fc = genericTwiddleStage<Direction::forward>;
constexpr auto& ownvogsDFTInvTwd_RadAny_32fc = genericTwiddleStage<Direction::inverse>;

}  // namespace

GenericFirstStage* genericFirstStageOf(Direction direction) {
    return direction == Direction::forward ? ownvogsDFTFwdFirst_RadAny_32fc : ownvogsDFTInvFirst_RadAny_32fc;
}

GenericTwiddleStage* genericTwiddleStageOf(Direction direction) {
    return direction == Direction::forward ? ownvogsDFTFwdTwd_RadAny_32fc : ownvogsDFTInvTwd_RadAny_32fc;
}

}  // namespace teskvog::TESKVOG_BUILD
