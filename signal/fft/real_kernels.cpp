// Radix 2 in scalar code. The first stage splits the even bins, or the even samples, from the odd ones, and is where
// the factor of a scaled kernel enters.
#include "signal/fft/butterflies.h"
#include "signal/fft/kernel_constants.h"
#include "signal/fft/kernels.h"

// Left to itself, the compiler packs sums and products of the same values into one vector and works both in every lane,
// so that lanes meant for sums multiply data by data, which can overflow or underflow where the transform does not.
// Where an exception may trap, it computes only what is asked.
#pragma clang fp exceptions(maytrap)

namespace teskvog::TESKVOG_BUILD {
namespace {

template <class Real, size_t n>
using Values = std::array<Real, n>;

// The first stage of a transform of n values.
template <class Real, size_t n>
struct Stage {
    Values<Real, n / 2> sums, differences;

    Stage scaledBy(auto... factor) const {
        return {arrayOf<n / 2>([&](int j) { return (sums[j] * ... * factor); }),
                arrayOf<n / 2>([&](int j) { return (differences[j] * ... * factor); })};
    }
};

template <class Real, size_t n>
Split<Real> binOf(const Values<Real, n>& spectrum, size_t k) {
    return {spectrum[2 * k], spectrum[2 * k + 1]};
}

template <class Real, size_t n>
void setBin(Values<Real, n>& spectrum, size_t k, Split<Real> value) {
    spectrum[2 * k] = value.re;
    spectrum[2 * k + 1] = value.im;
}

// Times exp(-2 pi i k / n) forward, times its conjugate inverse.
template <Direction direction, size_t k, size_t n, class Real>
Split<Real> rotated(Split<Real> z) {
    if constexpr (k == 0) {
        return z;
    } else if constexpr (8 * k == n) {
        return eighthTurn<direction>(z, nearestRootHalf<Real>);
    } else {
        constexpr Split<Real> root = kernelRoot<Real>(k, n);
        return twiddled<direction>(z, root);
    }
}

// ---- Forward ----

template <class Real, size_t n>
[[gnu::always_inline]] inline Stage<Real, n> foldSignal(const Values<Real, n>& x) {
    return {arrayOf<n / 2>([&](int j) { return x[j] + x[j + n / 2]; }),
            arrayOf<n / 2>([&](int j) { return x[j] - x[j + n / 2]; })};
}

// The sums give the even bins. The differences, paired and rotated, give bins 1, 5, 9, ..., and those beyond the middle
// are the conjugates of the remaining odd ones.
template <class Real, size_t n>
[[gnu::always_inline]] inline Values<Real, n> spectrumFrom(const Stage<Real, n>& stage) {
    if constexpr (n == 2) {
        return {stage.sums[0], stage.differences[0]};
    } else {
        const auto even = spectrumFrom(foldSignal(stage.sums));
        const auto paired = arrayOf<n / 4>([&](auto j) {
            return rotated<Direction::forward, j, n>(Split<Real>{stage.differences[j], -stage.differences[j + n / 4]});
        });
        const auto odd = butterfly<Direction::forward>(paired, nearestRootHalf<Real>);
        Values<Real, n> spectrum;
        unrolled<n / 4>([&](size_t l) {
            const size_t k = 4 * l + 1;
            setBin(spectrum, 2 * l, binOf(even, l));
            k < n / 2 ? setBin(spectrum, k, odd[l]) : setBin(spectrum, n - k, conjugate(odd[l]));
        });
        return spectrum;
    }
}

// ---- Inverse. Sums and differences are laid out as spectra, with the middle bin's one part in value 1. ----

template <class Real, size_t n>
[[gnu::always_inline]] inline Stage<Real, n> foldSpectrum(const Values<Real, n>& x) {
    Stage<Real, n> stage{{x[0] + x[1]}, {x[0] - x[1]}};
    if constexpr (n >= 4) {
        const Split<Real> middle = binOf(x, n / 4) + binOf(x, n / 4);
        stage.sums[1] = middle.re;
        stage.differences[1] = middle.im;
        for (size_t k = 1; k < n / 4; ++k) {
            const Split<Real> partner = conjugate(binOf(x, n / 2 - k));
            setBin(stage.sums, k, binOf(x, k) + partner);
            setBin(stage.differences, k, binOf(x, k) - partner);
        }
    }
    return stage;
}

// The same for differences d, whose bin k is first to be rotated by k steps of a circle of 2n.
template <class Real, size_t n>
[[gnu::always_inline]] inline Stage<Real, n> foldRotated(const Values<Real, n>& d) {
    Stage<Real, n> stage{{d[0] - d[1]}, {d[0] + d[1]}};
    if constexpr (n >= 4) {
        const Split<Real> middle = eighthTurn<Direction::inverse>(binOf(d, n / 4), 2 * nearestRootHalf<Real>);
        stage.sums[1] = middle.re;
        stage.differences[1] = middle.im;
        unrolled<n / 4 - 1>([&](auto i) {
            constexpr size_t k = i + 1;
            // Bin n / 2 - k is rotated by a quarter turn less k steps, so its conjugate shares the rotation of bin k.
            const Split<Real> partner = quarterTurn<Direction::forward>(conjugate(binOf(d, n / 2 - k)));
            setBin(stage.sums, k, rotated<Direction::inverse, k, 2 * n>(binOf(d, k) + partner));
            setBin(stage.differences, k, rotated<Direction::inverse, k, 2 * n>(binOf(d, k) - partner));
        });
    }
    return stage;
}

template <class Real, size_t n>
[[gnu::always_inline]] inline Values<Real, n> signalFrom(const Stage<Real, n>& stage) {
    if constexpr (n == 2) {
        return {stage.sums[0], stage.differences[0]};
    } else {
        const auto even = signalFrom(foldSpectrum(stage.sums));
        const auto odd = signalFrom(foldRotated(stage.differences));
        return arrayOf<n>([&](int j) { return j % 2 ? odd[j / 2] : even[j / 2]; });
    }
}

template <size_t n, Direction direction, class Real>
void transform(const Real* src, Real* dst, auto... factor) {
    const auto input = load<Values<Real, n>>(src);
    if constexpr (n == 1) {
        storeOne(dst, (input[0] * ... * factor));
    } else if constexpr (direction == Direction::forward) {
        store(dst, spectrumFrom(foldSignal(input).scaledBy(factor...)));
    } else {
        store(dst, signalFrom(foldSpectrum(input).scaledBy(factor...)));
    }
}

}  // namespace

template <class Real, int order, Direction direction>
void RealKernel<Real, order, direction>::plain(const Real* src, Real* dst) {
    transform<lengthOf(order), direction>(src, dst);
}

template <class Real, int order, Direction direction>
void RealKernel<Real, order, direction>::scaled(const Real* src, Real* dst, Real factor) {
    transform<lengthOf(order), direction>(src, dst, factor);
}

template struct RealKernel<float, 0, Direction::forward>;
template struct RealKernel<float, 1, Direction::forward>;
template struct RealKernel<float, 2, Direction::forward>;
template struct RealKernel<float, 2, Direction::inverse>;
template struct RealKernel<float, 3, Direction::forward>;
template struct RealKernel<float, 3, Direction::inverse>;
template struct RealKernel<float, 4, Direction::forward>;
template struct RealKernel<float, 4, Direction::inverse>;
template struct RealKernel<float, 5, Direction::forward>;
template struct RealKernel<float, 5, Direction::inverse>;
template struct RealKernel<double, 0, Direction::forward>;
template struct RealKernel<double, 1, Direction::forward>;
template struct RealKernel<double, 2, Direction::forward>;
template struct RealKernel<double, 2, Direction::inverse>;
template struct RealKernel<double, 3, Direction::forward>;
template struct RealKernel<double, 3, Direction::inverse>;
template struct RealKernel<double, 4, Direction::forward>;
template struct RealKernel<double, 4, Direction::inverse>;
template struct RealKernel<double, 5, Direction::forward>;
template struct RealKernel<double, 5, Direction::inverse>;

}  // namespace teskvog::TESKVOG_BUILD
