// Up to 8 points a kernel is one butterfly. A larger one sees its input as a matrix: it transforms the columns,
// multiplies by twiddles, and transforms the rows, on interleaved vectors of 32 bytes.
#include "signal/fft/butterflies.h"
#include "signal/fft/kernel_constants.h"
#include "signal/fft/kernels.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// The twiddles of a matrix, in the shape in which they multiply an interleaved vector and its swapped twin.
template <class Real, int rows, int columns>
struct MatrixTwiddles {
    // Holds w.re twice for each value, once under its real and once under its imaginary part, so
    // one plain lane-by-lane product scales both.
    alignas(32) Real straight[rows][2 * columns]{};
    alignas(32) Real crossed[rows][2 * columns]{};

    // Runs in the compiler, so the table is a constant with no start-up order to mind. The root's
    // index is row times column: in an 8 by 8 table it reaches 7 * 7 = 49 out of 64.
    consteval MatrixTwiddles() {
        for (int row = 0; row < rows; ++row) {
            for (int part = 0; part < 2 * columns; ++part) {
                const Split<Real> w = kernelRoot<Real>(row * (part / 2), rows * columns);
                straight[row][part] = w.re;
                // The real part of a product needs -z.im * w.im and the imaginary part z.re *
                // w.im, hence the minus under the even lanes only.
                crossed[row][part] = part % 2 ? w.im : -w.im;
            }
        }
    }

    // `column` is the first of the adjacent columns that z holds. Subtracting the crossed product
    // instead of adding it multiplies by the conjugate, so both directions share one table.
    template <Direction direction>
    [[nodiscard]] Wide<Real> applyTo(Wide<Real> z, int row, int column) const {
        // Row 0 has only twiddles of 1, so its values pass through untouched.
        if (row == 0) return z;
        const auto along = z * load<Wide<Real>>(&straight[row][2 * column]);
        const auto across = swapPairs(z) * load<Wide<Real>>(&crossed[row][2 * column]);
        const auto product = direction == Direction::forward ? along + across : along - across;
        if constexpr (std::is_same_v<Real, float> && columns == 4) {
            // Here column 0 is spared its product with 1 + 0i, which would turn -0 into 0 and an infinity into a NaN.
            return shuffle<8>(z, product, [](int i) { return i < 2 ? i : 8 + i; });
        } else {
            return product;
        }
    }
};

template <class Real, int rows, int columns>
constexpr MatrixTwiddles<Real, rows, columns> matrixTwiddles;

// The double-precision kernels take 8 points by decimation in frequency, which rounds differently.
template <Direction direction, class V, size_t points>
[[gnu::always_inline]] inline std::array<V, points> kernelButterfly(const std::array<V, points>& z) {
    constexpr auto rootHalf = nearestRootHalf<LaneOf<V>>;
    // Only interleaved doubles come this way. The 8-point kernel itself works on split values and
    // calls the shared butterfly directly.
    if constexpr (points == 8 && std::is_same_v<V, F64x4>) {
        const auto even = fourPoint<direction>(z[0] + z[4], z[1] + z[5], z[2] + z[6], z[3] + z[7]);
        // Differences 1 and 3 need the eighth turn and its cube. Forward, (1 - i) / sqrt(2) is
        // first plus its quarter turn, and (-1 - i) / sqrt(2) is the quarter turn of third minus
        // third.
        const V first = (z[1] - z[5]) * rootHalf, third = (z[3] - z[7]) * rootHalf;
        const auto odd =
            fourPoint<direction>(z[0] - z[4], first + quarterTurn<direction>(first),
                                 quarterTurn<direction>(z[2] - z[6]), quarterTurn<direction>(third) - third);
        // The sums gave outputs 0, 2, 4, 6 and the differences 1, 3, 5, 7, so the two are
        // interleaved back into natural order.
        return {even[0], odd[0], even[1], odd[1], even[2], odd[2], even[3], odd[3]};
    } else {
        return butterfly<direction>(z, rootHalf);
    }
}

// A square of complex values: as many vectors as each has values.
[[gnu::always_inline]] inline void transposeValues(const F32x8* from, F32x8* to) {
    // Seen as doubles, each lane is a whole complex float, so the transposition keeps re and im
    // together.
    const auto square = transposed(F64x4(from[0]), F64x4(from[1]), F64x4(from[2]), F64x4(from[3]));
    unrolled<4>([&](int i) { to[i] = F32x8(square[i]); });
}

[[gnu::always_inline]] inline void transposeValues(const F64x4* from, F64x4* to) {
    to[0] = lowHalves(from[0], from[1]);
    to[1] = highHalves(from[0], from[1]);
}

// Every input is read before the first output is written.
template <int rows, int columns, Direction direction, class Real>
[[gnu::always_inline]] inline void transformMatrix(const Real* src, Real* dst, auto scaleInput, auto scaleOutput) {
    constexpr int width = lanesOf<Wide<Real>> / 2;
    // rowGroups[i][c] holds column c of `width` adjacent rows, one row per value. Keeping the
    // whole matrix here until the row step is what lets dst be src.
    std::array<Wide<Real>, columns> rowGroups[rows / width];
    unrolled<columns / width>([&](int group) {
        const int column = group * width;
        auto z =
            arrayOf<rows>([&](int row) { return scaleInput(load<Wide<Real>>(src + 2 * (row * columns + column))); });
        z = kernelButterfly<direction>(z);
        // After the column transform, `row` counts its outputs. The twiddles depend on both that
        // index and the column, so they belong between the two transforms.
        unrolled<rows>([&](int row) {
            z[row] = matrixTwiddles<Real, rows, columns>.template applyTo<direction>(z[row], row, column);
        });
        unrolled<rows / width>([&](int i) { transposeValues(&z[i * width], &rowGroups[i][column]); });
    });
    unrolled<rows / width>([&](int group) {
        const auto z = kernelButterfly<direction>(rowGroups[group]);
        // Output t of row r lands at r + t * rows, which is natural order with no bit reversal.
        // With 4 rows, output 3 of row 2 goes to 2 + 3 * 4 = 14.
        unrolled<columns>([&](int t) { store(dst + 2 * (group * width + t * rows), scaleOutput(z[t])); });
    });
}

template <int order, Direction direction, class Real>
void transform(const Real* src, Real* dst, auto... factor) {
    constexpr int points = 1 << order;
    // The smaller kernels apply their factor last and the larger ones first, which rounds differently.
    constexpr bool factorLast = order <= (std::is_same_v<Real, float> ? 4 : 2);
    // With an empty pack the fold is just z, so the plain kernels do no multiplication.
    const auto scale = [=](auto z) { return (z * ... * factor); };
    const auto scaleInput = [=](auto z) { return factorLast ? z : scale(z); };
    const auto scaleOutput = [=](auto z) { return factorLast ? scale(z) : z; };
    if constexpr (order <= 3) {
        butterfly<points, direction>([&](int j) { return scaleInput(load<Split<Real>>(src + 2 * j)); },
                                     [&](int k, Split<Real> z) { store(dst + 2 * k, scaleOutput(z)); },
                                     nearestRootHalf<Real>);
    } else {
        // Order 4 is 4 by 4, order 5 is 4 rows by 8 columns, and order 6 is 8 by 8.
        constexpr int rows = order == 6 ? 8 : 4;
        transformMatrix<rows, points / rows, direction>(src, dst, scaleInput, scaleOutput);
    }
}

}  // namespace

template <class Real, int order, Direction direction>
TESKVOG_ALIGNED_SPILLS void ComplexKernel<Real, order, direction>::plain(const Real* src, Real* dst) {
    transform<order, direction>(src, dst);
}

template <class Real, int order, Direction direction>
TESKVOG_ALIGNED_SPILLS void ComplexKernel<Real, order, direction>::scaled(const Real* src, Real* dst, Real factor) {
    transform<order, direction>(src, dst, factor);
}

// The members are defined in this source, so a combination must be listed here to link. Orders 0
// and 1 have no inverse because sums and differences alone are the same in both directions.
template struct ComplexKernel<float, 0, Direction::forward>;
template struct ComplexKernel<float, 1, Direction::forward>;
template struct ComplexKernel<float, 2, Direction::forward>;
template struct ComplexKernel<float, 2, Direction::inverse>;
template struct ComplexKernel<float, 3, Direction::forward>;
template struct ComplexKernel<float, 3, Direction::inverse>;
template struct ComplexKernel<float, 4, Direction::forward>;
template struct ComplexKernel<float, 4, Direction::inverse>;
template struct ComplexKernel<float, 5, Direction::forward>;
template struct ComplexKernel<float, 5, Direction::inverse>;
template struct ComplexKernel<float, 6, Direction::forward>;
template struct ComplexKernel<float, 6, Direction::inverse>;
template struct ComplexKernel<double, 0, Direction::forward>;
template struct ComplexKernel<double, 1, Direction::forward>;
template struct ComplexKernel<double, 2, Direction::forward>;
template struct ComplexKernel<double, 2, Direction::inverse>;
template struct ComplexKernel<double, 3, Direction::forward>;
template struct ComplexKernel<double, 3, Direction::inverse>;
template struct ComplexKernel<double, 4, Direction::forward>;
template struct ComplexKernel<double, 4, Direction::inverse>;
template struct ComplexKernel<double, 5, Direction::forward>;
template struct ComplexKernel<double, 5, Direction::inverse>;
// Order 6 is the limit of a single matrix step, since neither side may exceed the 8 points of a
// butterfly.
template struct ComplexKernel<double, 6, Direction::forward>;
template struct ComplexKernel<double, 6, Direction::inverse>;

}  // namespace teskvog::TESKVOG_BUILD
