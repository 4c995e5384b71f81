// What the designs' helpers do with input that no design gives them.
#include "core/internal_status.h"
#include "signal/filters/design_curves.h"
#include "signal/filters/small_matrix.h"
#include "tests/signal/filters/reference.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

using namespace test;
using Values = std::vector<double>;

// The phase is carried through the pointer: the first call writes 7 values and leaves the phase
// from which the second must continue, so the 12 values have to form one unbroken cosine.
TEST(SineGenerator, ContinuesFromItsPhaseAndChecksIt) {
    Values got(12);
    Exact want;
    for (int k = 0; k < 12; ++k) want.push_back(3 * std::cos(twoPi * 0.3L * k + 1));
    double phase = 1;
    EXPECT_EQ(ownvogsSineGen_64f(got.data(), 7, &phase, 3, 0.3), vogOk);
    EXPECT_EQ(ownvogsSineGen_64f(&got[7], 5, &phase, 3, 0.3), vogOk);
    EXPECT_TRUE(within(got, want, 1e-13));

    // Each call mends one argument and meets the next check, which shows the order: magnitude,
    // frequency, phase. A frequency of 0 passes but 0.5 does not, and a phase of a full turn is
    // already too large.
    phase = twoPi;
    EXPECT_EQ(ownvogsSineGen_64f(nullptr, 0, &phase, 0, 0.5), vogErrSineMagnitude);
    EXPECT_EQ(ownvogsSineGen_64f(nullptr, 0, &phase, 1, 0.5), vogErrSineFrequency);
    EXPECT_EQ(ownvogsSineGen_64f(nullptr, 0, &phase, 1, 0), vogErrSinePhase);
}

TEST(MatrixInverse, FollowsStridesAndRefusesSingularMatrices) {
    const double regular[] = {2, 0, 0, 0, 1, -1, 1, 1, 2};
    const double singular[] = {1, 2, 2, 4};
    const double tiny = 1e-16;
    double work[9];
    const Guarded<double> dst(9);
    EXPECT_EQ(ownvogsMatInvert_64f(regular, 24, 8, nullptr, dst.data(), 24, 8, 0), vogErrNullPointer);
    EXPECT_EQ(ownvogsMatInvert_64f(regular, 24, 4, work, dst.data(), 24, 8, 0), vogErrBadSize);
    EXPECT_EQ(ownvogsMatInvert_64f(&tiny, 8, 4, work, dst.data(), 8, 8, 1), vogErrMatrixStride);
    // A pivot need not be exactly zero to be refused: 1e-16 counts as singular too.
    EXPECT_EQ(ownvogsMatInvert_64f(&tiny, 8, 8, work, dst.data(), 8, 8, 1), vogErrMatrixSingular);
    EXPECT_EQ(ownvogsMatInvert_64f(singular, 16, 8, work, dst.data(), 16, 8, 2), vogErrMatrixSingular);
    EXPECT_TRUE(dst.untouched());
    // Strides are in bytes, first between rows and then between elements. Swapping them for dst
    // stores the inverse transposed, so the expected values run down its columns: 1/2, -1/6, -1/6
    // is the first.
    EXPECT_EQ(ownvogsMatInvert_64f(regular, 24, 8, work, dst.data(), 8, 24, 3), vogOk);
    EXPECT_TRUE(within(dst.values(), Values{0.5, -1. / 6, -1. / 6, 0, 2. / 3, -1. / 3, 0, 1. / 3, 1. / 3}, 1e-15));
}

TEST(Eigenvalues, StayWhereTheySplitOffAndAlwaysEnd) {
    Values re(3);
    Values im(3);
    // The upper block has the eigenvalues 2 - i and 2 + i, and the 5 stands apart. Each value must
    // come out at its own place on the diagonal.
    Values matrix{2, -1, 0, 1, 2, 0, 0, 0, 5};
    ownvogsEigenValues_64f(matrix.data(), 3, re.data(), im.data());
    EXPECT_EQ(re, (Values{2, 2, 5}));
    EXPECT_EQ(im, (Values{-1, 1, 0}));

    // No comparison with NAN is true, so a search that waits for convergence alone would never
    // return.
    matrix.assign(9, NAN);
    ownvogsEigenValues_64f(matrix.data(), 3, re.data(), im.data());
    EXPECT_EQ(spoiled(re), indexRange(0, 3));
}

}  // namespace
}  // namespace teskvog::TESKVOG_BUILD
