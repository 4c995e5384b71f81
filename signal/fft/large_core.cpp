#include "signal/fft/large_core.h"

#include <algorithm>
#include <bit>

#include "signal/fft/first_passes.h"
#include "signal/fft/passes.h"
#include "signal/fft/sine_table.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// One unit above the nearest float. The last bits of the results depend on which root each core takes.
constexpr float singleRootHalf = 0.70710683F;

// The twiddled passes of one transform.
template <class Real, Direction direction>
struct Passes {
    int order;
    const Real* twiddles;
    Real rootHalf;

    [[nodiscard]] int bitsAfter(int done) const { return done + Schedule<Real>::passBits(order, done); }

    template <Form output>
    void runOne(const Real* src, Real* dst, size_t length, int done) const {
        // Each section is as long as its pass adds to the runs.
        const size_t run = lengthOf(done);
        const Real* const section = twiddles + 2 * (run - lengthOf(Schedule<Real>::firstPassBits(order)));
        if (Schedule<Real>::passBits(order, done) == 3) {
            joinRuns<8, direction, output>(src, dst, run, length, section, rootHalf);
        } else {
            joinRuns<4, direction, output>(src, dst, run, length, section, rootHalf);
        }
    }

    // Those passes, short of the last, whose runs fit into `length` values. Returns the order of the runs.
    int runWithin(Real* data, size_t length, int done) const {
        for (; bitsAfter(done) < order && lengthOf(bitsAfter(done)) <= length; done = bitsAfter(done)) {
            runOne<Form::split>(data, data, length, done);
        }
        return done;
    }

    // startBlock(offset, length) sees to it that a block of the data has had its first passes.
    template <Form output>
    void runAll(Real* data, Real* dst, auto startBlock) const {
        const size_t length = lengthOf(order);
        const size_t blockLength = std::min(length, cacheBlockLength<Real>);
        int done = 0;
        for (size_t at = 0; at < 2 * length; at += 2 * blockLength) {
            startBlock(at, blockLength);
            done = runWithin(data + at, blockLength, FirstPasses<Real, direction>::runOrder(order));
        }
        runOne<output>(data, dst, length, runWithin(data, length, done));
    }
};

}  // namespace

template <class Real, Direction direction>
void LargeCore<Real, direction>::transform(const Real* src, Real* dst, size_t length, const Real* twiddles,
                                           const int32_t* bitReversal, Real* work) {
    const Passes<Real, direction> passes{std::countr_zero(length), twiddles,
                                         byPrecision<Real>(singleRootHalf, tabulatedRootHalf)};
    Real* const data = dst != src && isAligned(dst, sizeof(Wide<Real>)) ? dst : work;
    FirstPasses<Real, direction>::fromNatural(src, data, passes.order, twiddles, bitReversal);
    passes.template runAll<Form::interleaved>(data, dst, [](size_t, size_t) {});
}

template <class Real, Direction direction>
void LargeCore<Real, direction>::transformRow(Real* row, size_t length, const Real* twiddles, Real* work) {
    const Passes<Real, direction> passes{std::countr_zero(length), twiddles,
                                         byPrecision<Real>(singleRootHalf, nearestRootHalf<double>)};
    Real* const data = isAligned(row, sizeof(Wide<Real>)) ? row : work;
    passes.template runAll<Form::split>(data, row, [=](size_t at, size_t blockLength) {
        FirstPasses<Real, direction>::fromReversed(row + at, data + at, blockLength, twiddles);
    });
}

template struct LargeCore<float, Direction::forward>;
template struct LargeCore<float, Direction::inverse>;
template struct LargeCore<double, Direction::forward>;
template struct LargeCore<double, Direction::inverse>;

}  // namespace teskvog::TESKVOG_BUILD
