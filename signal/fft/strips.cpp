/*
 * Moves rows between widely spaced data and a compact piece, and runs radix-4 and radix-8 passes
 * in place on such a piece. A strip is gathered, passed through and scattered back, and the
 * section pointer that one pass returns is the one the next pass reads from. Full passes go
 * through joinRuns, while the last radix-4 pass has a loop of its own because its section of the
 * table is shorter.
 */
#include "signal/fft/strips.h"

#include "signal/fft/passes.h"
#include "signal/fft/schedule.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Strides count complex values of two Reals each, hence the doubling. Whole blocks of splitWidth
// values are moved, so tileSide has to be a multiple of splitWidth.
template <Form form, class Real>
void copyRows(const Real* src, size_t srcStride, Real* dst, size_t dstStride, size_t rows) {
    for (size_t row = 0; row < rows; ++row, src += 2 * srcStride, dst += 2 * dstStride) {
        for (size_t at = 0; at < 2 * tileSide<Real>; at += 2 * splitWidth<Real>) {
            storeAs<form>(dst + at, loadSplit(src + at));
        }
    }
}

// A radix-4 butterfly as two steps of radix 2, which need only the twiddles w and its square.
template <Direction direction, class Real>
[[gnu::always_inline]] inline void factoredButterfly(Real* p, size_t leg, SplitBlock<Real> w, SplitBlock<Real> square) {
    // The second leg holds z2 and the third z1, as bit-reversed input leaves them. In all, z1 is
    // turned by w, z2 by its square, and z3 by the square and then w, which makes the cube.
    // Everything is loaded before the first store, since the results overwrite the inputs.
    const auto z0 = loadSplit(p), z2 = twiddled<direction>(loadSplit(p + leg), square);
    const auto z1 = loadSplit(p + 2 * leg), z3 = twiddled<direction>(loadSplit(p + 3 * leg), square);
    const auto evenSum = z0 + z2, evenDifference = z0 - z2;
    const auto oddSum = twiddled<direction>(z1 + z3, w);
    const auto oddDifference = quarterTurn<direction>(twiddled<direction>(z1 - z3, w));
    storeAs<Form::split>(p, evenSum + oddSum);
    storeAs<Form::split>(p + leg, evenDifference + oddDifference);
    storeAs<Form::split>(p + 2 * leg, evenSum - oddSum);
    storeAs<Form::split>(p + 3 * leg, evenDifference - oddDifference);
}

// The second half of a leg lies an eighth of the circle further on, so its twiddles follow from those of the first.
template <Direction direction, class Real>
const Real* lastPass(Real* strip, size_t run, const Real* section) {
    constexpr size_t block = 2 * splitWidth<Real>;
    const size_t leg = 2 * run;
    // A leg is 2 * run Reals, so this visits half of its positions and reads two blocks, w and its
    // square, for each block of them.
    for (size_t at = 0; at < leg / 2; at += block, section += 2 * block) {
        const auto w = loadSplit(section), square = loadSplit(section + block);
        factoredButterfly<direction>(strip + at, leg, w, square);
        // Turning w by an eighth turns its square by a quarter. Both turns are forward even in an
        // inverse pass, because the table holds forward twiddles and the butterfly applies the
        // direction itself.
        factoredButterfly<direction>(strip + at + leg / 2, leg,
                                     eighthTurn<Direction::forward>(w, nearestRootHalf<Real>),
                                     quarterTurn<Direction::forward>(square));
    }
    return section;
}

template <size_t radix, Direction direction, class Real>
const Real* fullPass(Real* strip, size_t run, size_t groups, const Real* section) {
    joinRuns<radix, direction, Form::split>(strip, strip, run, groups * radix * run, section, nearestRootHalf<Real>);
    // All groups share one section, with radix - 1 twiddles for each position of a run: radix 8
    // with runs of 64 takes 7 * 64 = 448 complex values, or 896 Reals.
    return section + 2 * (radix - 1) * run;
}

}  // namespace

template <class Real>
void gatherRows(const Real* data, Real* piece, size_t stride, size_t rows) {
    copyRows<Form::split>(data, stride, piece, tileSide<Real>, rows);
}

template <class Real>
void scatterRows(Real* data, const Real* piece, size_t stride, size_t rows, bool interleave) {
    if (interleave) return copyRows<Form::interleaved>(piece, tileSide<Real>, data, stride, rows);
    copyRows<Form::split>(piece, tileSide<Real>, data, stride, rows);
}

template <class Real, Direction direction>
const Real* StripPasses<Real, direction>::radix4(Real* strip, size_t run, size_t groups, const Real* section) {
    return groups == 1 ? lastPass<direction>(strip, run, section) : fullPass<4, direction>(strip, run, groups, section);
}

// There is no short form here for a single group. The tables keep just two residues for a strip's
// last pass, so that pass has to go through radix4.
template <class Real, Direction direction>
const Real* StripPasses<Real, direction>::radix8(Real* strip, size_t run, size_t groups, const Real* section) {
    return fullPass<8, direction>(strip, run, groups, section);
}

template void gatherRows(const float*, float*, size_t, size_t);
template void gatherRows(const double*, double*, size_t, size_t);
template void scatterRows(float*, const float*, size_t, size_t, bool);
template void scatterRows(double*, const double*, size_t, size_t, bool);
template struct StripPasses<float, Direction::forward>;
template struct StripPasses<float, Direction::inverse>;
template struct StripPasses<double, Direction::forward>;
template struct StripPasses<double, Direction::inverse>;

}  // namespace teskvog::TESKVOG_BUILD
