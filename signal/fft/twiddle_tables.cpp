/*
 * Sizes and fills the twiddle tables of the large and huge complex transforms. For a huge order
 * the memory holds the bit reversal table, then the twiddles of the innermost rows, then one table
 * for each level, from the deepest out to depth 0. The size functions and the builders recurse in
 * the same way and must stay in step, since the builders write without checking any bound. The
 * builders also record the tables and the work size in the plan.
 */
#include "signal/fft/twiddle_tables.h"

#include <algorithm>

#include "signal/fft/bit_reversal.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// The part of a section for `count` positions from `first` on, with r = 1 .. residues. Returns its end.
template <size_t width, class Real>
Real* writeTwiddles(SineTable<Real> sines, int periodOrder, size_t first, size_t count, size_t residues, Real* dst) {
    // Each r is written in a sweep of its own, with gaps that the other residues fill. With width
    // 8 and 3 residues, r = 2 starts 16 Reals in and moves on by 48. The count has to be a
    // multiple of width, or the stores would run past the returned end.
    for (size_t r = 1; r <= residues; ++r) {
        Real* block = dst + 2 * width * (r - 1);
        sines.template forRoots<width>(r * first, r, count, periodOrder, [&](auto w) {
            store(block, w.re);
            store(block + width, w.im);
            block += 2 * width * residues;
        });
    }
    return dst + 2 * count * residues;
}

template <class Real>
Real* writeStripSections(SineTable<Real> sines, int order, size_t column, Real* dst) {
    const int rowOrder = order - rowBits<Real>(order);
    // Follows the passes that join the rows, from runs of one row up to the full length. The
    // positions come from the run length before a pass, but the period is the length after it, so
    // done must advance between the two.
    for (int done = rowOrder; done < order;) {
        const int bits = stripPassBits(order - done);
        const bool last = done + bits == order;
        const size_t positions = last ? lengthOf(done) / 2 : lengthOf(done);
        const size_t residues = last ? 2 : lengthOf(bits) - 1;
        done += bits;
        // A strip holds tileSide neighbouring columns of each row, so its positions within a run
        // are one row length apart. With rows of 1024 and runs of 4096, the strip at column 0
        // needs the positions from 0, 1024, 2048 and 3072 on.
        for (size_t j = column; j < positions; j += lengthOf(rowOrder)) {
            dst = writeTwiddles<splitWidth<Real>>(sines, done, j, tileSide<Real>, residues, dst);
        }
    }
    return dst;
}

template <class Real>
int stripBytes(int order) {
    return complexBytes<Real>(rowBits<Real>(order) + Schedule<Real>::tileOrder);
}

// The bit reversal holds two tiles at a time.
template <class Real>
constexpr int tilePairBytes = 2 * complexBytes<Real>(2 * Schedule<Real>::tileOrder);

// One level, and all that its rows need.
template <class Real>
FFTSizes levelSizes(int order);

template <class Real>
void* buildLevel(FFTPlan<Real>& plan, int order, SineTable<Real> sines, int depth, Real* dst);

constexpr auto& ownvogsFFTGetSizeLargeRec_32f = levelSizes<float>;
constexpr auto& ownvogsFFTGetSizeLargeRec_64f = levelSizes<double>;
constexpr auto& ownvogsFFTInitLargeRec_32f = buildLevel<float>;
constexpr auto& ownvogsFFTInitLargeRec_64f = buildLevel<double>;

template <class Real>
FFTSizes levelSizes(int order) {
    const int rowOrder = order - rowBits<Real>(order);
    const FFTSizes rows = rowOrder > Schedule<Real>::maxLargeOrder
                              ? levelSizes<Real>(rowOrder)
                              : FFTSizes{twiddleTableBytes<Real>(rowOrder), 0, complexBytes<Real>(rowOrder)};
    // Plan bytes add up over the levels, but the work buffer is reused, so only the largest need
    // counts.
    return {rows.plan + complexBytes<Real>(order - 1), 0, std::max(rows.work, stripBytes<Real>(order))};
}

// Builds the tables of the rows first, by recursion while the rows are themselves too long, and
// then this level's strips behind them. The innermost call assigns plan.workBytes and the outer
// ones only raise it, so the recursion has to come before the std::max.
template <class Real>
void* buildLevel(FFTPlan<Real>& plan, int order, SineTable<Real> sines, int depth, Real* dst) {
    const int rowOrder = order - rowBits<Real>(order);
    void* afterRows = nullptr;
    if (rowOrder > Schedule<Real>::maxLargeOrder) {
        afterRows = buildLevel(plan, rowOrder, sines, depth + 1, dst);
    } else {
        plan.twiddles = dst;
        plan.workBytes = complexBytes<Real>(rowOrder);
        afterRows = byPrecision<Real>(ownvogsFFTInitTables_32f, ownvogsFFTInitTwd_64f)(rowOrder, sines, dst);
    }

    Real* sections = static_cast<Real*>(afterRows);
    plan.levels[depth] = sections;
    for (size_t column = 0; column < lengthOf(rowOrder); column += tileSide<Real>) {
        sections = writeStripSections(sines, order, column, sections);
    }
    plan.workBytes = std::max(plan.workBytes, stripBytes<Real>(order));
    // Half of the level's length is room enough, because the last pass stores only two residues
    // for half of its positions. With order 16, rows of 2048, a radix-8 pass and then a radix-4
    // one, the sections take 7 * 2048 + 2 * 8192 = 30720 of the 32768 complex values.
    return offsetBytes(afterRows, complexBytes<Real>(order - 1));
}

}  // namespace

template <class Real>
void* buildTwiddles(int order, SineTable<Real> sines, Real* dst) {
    Real* section = dst;
    // The first pass needs no section. The others take (R - 1) * L values for input runs of length
    // L, which telescopes to the full length less the first run length, so the table fits in
    // 2^order complex values.
    for (int done = Schedule<Real>::firstPassBits(order); done < order;) {
        const int bits = Schedule<Real>::passBits(order, done);
        // Runs of 4 floats fill only half a block.
        const auto write = done == 2 ? writeTwiddles<4, Real> : writeTwiddles<splitWidth<Real>, Real>;
        section = write(sines, done + bits, 0, lengthOf(done), lengthOf(bits) - 1, section);
        done += bits;
    }
    return nextTable(dst + 2 * lengthOf(order));
}

template <class Real>
FFTSizes hugeTableSizes(int order) {
    constexpr int tileBits = 2 * Schedule<Real>::tileOrder;
    constexpr int entryBytes = sizeof(int32_t);
    // The order must be at least tileBits, or the first shift would be negative. With a tileOrder
    // of 3 and order 18, this is 16384 + 64 + 4 = 16452 bytes, which the return below rounds up to
    // 16512.
    const int bitReversalBytes = (entryBytes << (order - tileBits)) + (entryBytes << (tileBits - 2)) + entryBytes;
    const FFTSizes levels = byPrecision<Real>(ownvogsFFTGetSizeLargeRec_32f, ownvogsFFTGetSizeLargeRec_64f)(order);
    return {levels.plan + roundUp(bitReversalBytes, blockAlignment), 0, std::max(levels.work, tilePairBytes<Real>)};
}

template <class Real>
void* buildHugeTables(FFTPlan<Real>& plan, int order, SineTable<Real> sines, int32_t* dst) {
    auto* const levels = static_cast<Real*>(ownvogsFFTInitBitRevLarge_32f(order, Schedule<Real>::tileOrder, dst));
    void* const end =
        byPrecision<Real>(ownvogsFFTInitLargeRec_32f, ownvogsFFTInitLargeRec_64f)(plan, order, sines, 0, levels);
    // This has to follow the building of the levels, which assigns workBytes afresh.
    plan.workBytes = std::max(plan.workBytes, tilePairBytes<Real>);
    return end;
}

template void* buildTwiddles(int, SineTable<float>, float*);
template void* buildTwiddles(int, SineTable<double>, double*);
template FFTSizes hugeTableSizes<float>(int);
template FFTSizes hugeTableSizes<double>(int);
template void* buildHugeTables(FFTPlan<float>&, int, SineTable<float>, int32_t*);
template void* buildHugeTables(FFTPlan<double>&, int, SineTable<double>, int32_t*);

}  // namespace teskvog::TESKVOG_BUILD
