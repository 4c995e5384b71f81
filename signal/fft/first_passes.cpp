#include "signal/fft/first_passes.h"

#include "signal/fft/butterflies.h"
#include "signal/fft/sine_table.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// The input in natural order is a matrix whose columns each become one run. This calls visit(first value of the input,
// first value of the output) for every `width` adjacent columns. The column at `lane` among them belongs
// rev(lane) / width of the whole length further on in the output.
template <size_t rows, size_t width>
[[gnu::always_inline]] inline void forColumns(size_t length, const int32_t* bitReversal, auto visit) {
    // The table's first entries reverse a smaller range too, with this many zeros shifted in.
    constexpr size_t excess = rows * width / 2;
    for (size_t i = 0; i < length / (rows * width); ++i) {
        visit(static_cast<size_t>(bitReversal[i]) / excess * width, i * rows);
    }
}

// Turns four consecutive outputs of interleaved butterflies into split runs of four: one for each of the two values in
// a vector of doubles, or in each half of a vector of floats.
template <class V>
[[gnu::always_inline]] inline std::array<Split<V>, 2> runsOfFour(const V* outputs) {
    const auto parts = transposed(outputs[0], outputs[1], outputs[2], outputs[3]);
    return {{{parts[0], parts[1]}, {parts[2], parts[3]}}};
}

// ---- Single precision: the two halves of a vector work on two different runs ----

// The second pass, from runs of 4 in the order of their residues to a run of 16 for each half.
template <Direction direction>
[[gnu::always_inline]] inline void joinRunsOfFour(std::array<Split<F32x8>, 4> z, const float* section, float* low,
                                                  float* high) {
    unrolled<3>([&](size_t i) {
        const float* const w = section + 8 * i;
        z[i + 1] = twiddled<direction>(z[i + 1], {loadHalves(w, w), loadHalves(w + 4, w + 4)});
    });
    z = fourPoint<direction>(z[0], z[1], z[2], z[3]);
    unrolled<2>([&](size_t block) {
        const Split<F32x8> first = z[2 * block], second = z[2 * block + 1];
        storeAs<Form::split>(low + 16 * block, {lowHalves(first.re, second.re), lowHalves(first.im, second.im)});
        storeAs<Form::split>(high + 16 * block, {highHalves(first.re, second.re), highHalves(first.im, second.im)});
    });
}

template <Direction direction>
void startNatural(const float* src, float* dst, int order, const float* twiddles, const int32_t* bitReversal) {
    const size_t length = lengthOf(order);
    const size_t row = 2 * length / 16, eighth = 2 * length / 8;
    forColumns<16, 8>(length, bitReversal, [&](size_t from, size_t to) {
        unrolled<2>([&](size_t side) {
            const auto runs = arrayOf<4>([&](size_t residue) {
                const auto at = [&](size_t i) {
                    return load<F32x8>(src + 2 * from + 8 * side + (residue + 4 * i) * row);
                };
                return runsOfFour(fourPoint<direction>(at(0), at(1), at(2), at(3)).data());
            });
            unrolled<2>([&](size_t odd) {
                float* const low = dst + 2 * to + (side + 4 * odd) * eighth;
                joinRunsOfFour<direction>({runs[0][odd], runs[1][odd], runs[2][odd], runs[3][odd]}, twiddles, low,
                                          low + 2 * eighth);
            });
        });
    });
}

template <Direction direction>
void startReversed(const float* src, float* dst, size_t length, const float* twiddles) {
    for (size_t at = 0; at < 2 * length; at += 64) {
        const auto runs = arrayOf<2>([&](size_t half) {
            const auto pair = arrayOf<4>([&](size_t i) {
                const float* const low = src + at + 16 * half + 4 * i;
                return loadHalves(low, low + 32);
            });
            return runsOfFour(fourPoint<direction>(zip<0, 2>(pair[0], pair[2]), zip<0, 2>(pair[1], pair[3]),
                                                   zip<1, 2>(pair[0], pair[2]), zip<1, 2>(pair[1], pair[3]))
                                  .data());
        });
        joinRunsOfFour<direction>({runs[0][0], runs[1][0], runs[0][1], runs[1][1]}, twiddles, dst + at, dst + at + 32);
    }
}

// ---- Double precision ----

template <int radix, Direction direction>
void startNaturalBy(const double* src, double* dst, size_t length, const int32_t* bitReversal) {
    const size_t row = 2 * length / radix, quarter = 2 * length / 4;
    forColumns<radix, 4>(length, bitReversal, [&](size_t from, size_t to) {
        unrolled<2>([&](size_t side) {
            const auto inputs =
                arrayOf<radix>([&](size_t i) { return load<F64x4>(src + 2 * from + 4 * side + i * row); });
            const auto outputs = butterfly<direction>(inputs, tabulatedRootHalf);
            unrolled<radix / 4>([&](size_t block) {
                const auto runs = runsOfFour(&outputs[4 * block]);
                double* const even = dst + 2 * to + side * quarter + 8 * block;
                storeAs<Form::split>(even, runs[0]);
                storeAs<Form::split>(even + 2 * quarter, runs[1]);
            });
        });
    });
}

template <Direction direction>
void startNatural(const double* src, double* dst, int order, const double* /*twiddles*/, const int32_t* bitReversal) {
    if (Schedule<double>::firstPassBits(order) == 3) {
        startNaturalBy<8, direction>(src, dst, lengthOf(order), bitReversal);
    } else {
        startNaturalBy<4, direction>(src, dst, lengthOf(order), bitReversal);
    }
}

template <Direction direction>
void startReversed(const double* src, double* dst, size_t length, const double* /*twiddles*/) {
    for (size_t at = 0; at < 2 * length; at += 16) {
        const auto value = [&](size_t i) { return loadHalves(src + at + 2 * i, src + at + 8 + 2 * i); };
        const auto runs = runsOfFour(fourPoint<direction>(value(0), value(2), value(1), value(3)).data());
        storeAs<Form::split>(dst + at, runs[0]);
        storeAs<Form::split>(dst + at + 8, runs[1]);
    }
}

}  // namespace

template <class Real, Direction direction>
TESKVOG_ALIGNED_SPILLS void FirstPasses<Real, direction>::fromNatural(const Real* src, Real* dst, int order,
                                                                      const Real* twiddles,
                                                                      const int32_t* bitReversal) {
    startNatural<direction>(src, dst, order, twiddles, bitReversal);
}

template <class Real, Direction direction>
void FirstPasses<Real, direction>::fromReversed(const Real* src, Real* dst, size_t length, const Real* twiddles) {
    startReversed<direction>(src, dst, length, twiddles);
}

template struct FirstPasses<float, Direction::forward>;
template struct FirstPasses<float, Direction::inverse>;
template struct FirstPasses<double, Direction::forward>;
template struct FirstPasses<double, Direction::inverse>;

}  // namespace teskvog::TESKVOG_BUILD
