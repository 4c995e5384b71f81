// The twiddle stages of the mixed-radix complex DFT.
//
// Butterfly j of a block takes column j of its `radix` rows. The columns come in units that fill half a vector, and the
// twiddle table holds, for one unit of columns after another, a unit of twiddles for each row but the first.
#include <algorithm>

#include "signal/dft/butterfly.h"
#include "signal/dft/stages.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Each form reads and writes two units that lie `gap` values apart.
struct Pairs {
    static constexpr ptrdiff_t width = 2;

    static F32x8 read(const vogComplex32f* p, ptrdiff_t gap) { return loadHalves(partsOf(p), partsOf(p + gap)); }
    static void write(vogComplex32f* p, ptrdiff_t gap, F32x8 x) { storeHalves(partsOf(p), partsOf(p + gap), x); }
};

struct Quads {
    static constexpr ptrdiff_t width = 4;

    static Split<F32x8> read(const vogComplex32f* p, ptrdiff_t gap) {
        return {Pairs::read(p, gap), Pairs::read(p + 2, gap)};
    }
    static void write(vogComplex32f* p, ptrdiff_t gap, Split<F32x8> x) {
        Pairs::write(p, gap, x.re);
        Pairs::write(p + 2, gap, x.im);
    }
};

struct QuadsToInterleaved : Quads {
    static void write(vogComplex32f* p, ptrdiff_t gap, Split<F32x8> x) {
        Quads::write(p, gap, {zip<0>(x.re, x.im), zip<1>(x.re, x.im)});
    }
};

template <int radix, Direction direction, class Form>
[[gnu::always_inline, gnu::flatten]] inline void combineTwoUnits(const vogComplex32f* src, vogComplex32f* dst,
                                                                 ptrdiff_t gap, ptrdiff_t count,
                                                                 const vogComplex32f* twiddles, ptrdiff_t twiddleGap) {
    decltype(Form::read(src, gap)) x[radix];
    x[0] = Form::read(src, gap);
#pragma unroll
    for (int row = 1; row < radix; ++row) {
        const auto twiddle = Form::read(twiddles + (row - 1) * Form::width, twiddleGap);
        x[row] = twiddled<direction>(Form::read(src + row * count, gap), twiddle);
    }
    butterfly<direction>(x);
#pragma unroll
    for (int row = 0; row < radix; ++row) Form::write(dst + row * count, gap, x[row]);
}

// Every column but the first of an odd count.
template <int radix, Direction direction, class Form>
void combineUnits(const vogComplex32f* src, vogComplex32f* dst, ptrdiff_t count, ptrdiff_t blocks,
                  const vogComplex32f* twiddles) {
    constexpr ptrdiff_t width = Form::width;
    const ptrdiff_t size = radix * count;
    const ptrdiff_t end = blocks * size;
    for (ptrdiff_t block = 0; block < end; block += size) {
        for (ptrdiff_t j = count % 2; j + 2 * width <= count; j += 2 * width) {
            combineTwoUnits<radix, direction, Form>(src + block + j, dst + block + j, width, count,
                                                    twiddles + j * (radix - 1), width * (radix - 1));
        }
    }

    // A unit that is left over shares a vector with that of the next block, or else with itself. The radix 4 is always
    // preceded by an 8 or a 16, and has none.
    if (radix == 4 || !(count & width)) return;
    const ptrdiff_t j = count - width;
    for (ptrdiff_t at = j; at < end; at += 2 * size) {
        combineTwoUnits<radix, direction, Form>(src + at, dst + at, at + size < end ? size : 0, count,
                                                twiddles + j * (radix - 1), 0);
    }
}

// The first column needs no twiddles. Those of four blocks share a vector.
template <int radix, Direction direction>
void combineFirstColumns(const vogComplex32f* src, vogComplex32f* dst, ptrdiff_t count, ptrdiff_t blocks) {
    for (ptrdiff_t block = 0; block < blocks; block += 4) {
        const auto start = [=](int lane) { return std::min(block + lane, blocks - 1) * radix * count; };
        const ptrdiff_t at[] = {start(0), start(1), start(2), start(3)};
        FourComplex x[radix];
#pragma unroll
        for (int row = 0; row < radix; ++row) x[row] = gather(src + row * count, at);
        butterfly<direction>(x);
#pragma unroll
        for (int row = 0; row < radix; ++row) scatter(dst + row * count, at, x[row]);
    }
}

template <int radix, Direction direction>
void twiddleStage(const vogComplex32f* src, vogComplex32f* dst, int count, int blocks, const vogComplex32f* twiddles) {
    if (blocks == oneBlockToInterleaved) {
        combineUnits<radix, direction, QuadsToInterleaved>(src, dst, count, 1, twiddles);
    } else if (count % 4 == 0) {
        combineUnits<radix, direction, Quads>(src, dst, count, blocks, twiddles);
    } else if constexpr (radix != 4) {
        if (count % 2) combineFirstColumns<radix, direction>(src, dst, count, blocks);
        combineUnits<radix, direction, Pairs>(src, dst, count, blocks, twiddles);
    }
}

constexpr auto& ownvogsDFTFwdTwd_Rad3_32fc = twiddleStage<3, Direction::forward>;
constexpr auto& ownvogsDFTInvTwd_Rad3_32fc = twiddleStage<3, Direction::inverse>;
constexpr auto& ownvogsDFTFwdTwd_Rad4_32fc = twiddleStage<4, Direction::forward>;
constexpr auto& ownvogsDFTInvTwd_Rad4_32fc = twiddleStage<4, Direction::inverse>;
constexpr auto& ownvogsDFTFwdTwd_Rad5_32fc = twiddleStage<5, Direction::forward>;
constexpr auto& ownvogsDFTInvTwd_Rad5_32fc = twiddleStage<5, Direction::inverse>;
constexpr auto& ownvogsDFTFwdTwd_Rad7_32fc = twiddleStage<7, Direction::forward>;
constexpr auto& ownvogsDFTInvTwd_Rad7_32fc = twiddleStage<7, Direction::inverse>;
constexpr auto& ownvogsDFTFwdTwd_Rad11_32fc = twiddleStage<11, Direction::forward>;
constexpr auto& ownvogsDFTInvTwd_Rad11_32fc = twiddleStage<11, Direction::inverse>;
constexpr auto& ownvogsDFTFwdTwd_Rad13_32fc = twiddleStage<13, Direction::forward>;
constexpr auto& ownvogsDFTInvTwd_Rad13_32fc = twiddleStage<13, Direction::inverse>;

}  // namespace

TwiddleStage* twiddleStageOf(int radix, Direction direction) {
    const bool forward = direction == Direction::forward;
    switch (radix) {
        case 3: return forward ? ownvogsDFTFwdTwd_Rad3_32fc : ownvogsDFTInvTwd_Rad3_32fc;
        case 4: return forward ? ownvogsDFTFwdTwd_Rad4_32fc : ownvogsDFTInvTwd_Rad4_32fc;
        case 5: return forward ? ownvogsDFTFwdTwd_Rad5_32fc : ownvogsDFTInvTwd_Rad5_32fc;
        case 7: return forward ? ownvogsDFTFwdTwd_Rad7_32fc : ownvogsDFTInvTwd_Rad7_32fc;
        case 11: return forward ? ownvogsDFTFwdTwd_Rad11_32fc : ownvogsDFTInvTwd_Rad11_32fc;
        case 13: return forward ? ownvogsDFTFwdTwd_Rad13_32fc : ownvogsDFTInvTwd_Rad13_32fc;
        default: return nullptr;
    }
}

}  // namespace teskvog::TESKVOG_BUILD
