/*
 * Fills the tables through which a transform of length 1 to 16 finds its kernel. The powers of two
 * come from the FFT kernels, and the eleven other lengths are instances of two templates, one for
 * real and one for complex data. The tables differ in the kind of data, the direction and whether
 * a factor is taken. A caller picks an entry by length and calls it directly, so the position is
 * the only link between a length and its kernel. All entries of a table have the same type: two
 * that were swapped would still compile, and give wrong transforms.
 */
#include "signal/dft/small_lengths.h"

#include "signal/dft/small_kernels.h"
#include "signal/fft/kernels.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// With no factor the parameter pack is empty, and the folds over it leave a value as it is, so
// these do not even multiply by 1. A prime length is one real butterfly. The others transform real
// rows and then only the columns up to the middle, and store an upper bin as its mirror image: bin
// 7 of length 9 goes, conjugated, to bin 2, at floats 3 and 4.
constexpr auto& ownvogsRDFTFwd_Len3_32f = smallRealKernel<3>;
constexpr auto& ownvogsRDFTFwd_Len5_32f = smallRealKernel<5>;
constexpr auto& ownvogsRDFTFwd_Len6_32f = smallRealKernel<6>;
constexpr auto& ownvogsRDFTFwd_Len7_32f = smallRealKernel<7>;
constexpr auto& ownvogsRDFTFwd_Len9_32f = smallRealKernel<9>;
constexpr auto& ownvogsRDFTFwd_Len10_32f = smallRealKernel<10>;
constexpr auto& ownvogsRDFTFwd_Len11_32f = smallRealKernel<11>;
constexpr auto& ownvogsRDFTFwd_Len12_32f = smallRealKernel<12>;
constexpr auto& ownvogsRDFTFwd_Len13_32f = smallRealKernel<13>;
constexpr auto& ownvogsRDFTFwd_Len14_32f = smallRealKernel<14>;
constexpr auto& ownvogsRDFTFwd_Len15_32f = smallRealKernel<15>;

// The explicit `float` makes the pack one factor long, which gives the third parameter that
// ScaledSmallTable asks for. In a composite length only the row pass gets the factor. Passing it
// to the columns too would scale by its square.
constexpr auto& ownvogsRDFTFwdScale_Len3_32f = smallRealKernel<3, float>;
constexpr auto& ownvogsRDFTFwdScale_Len5_32f = smallRealKernel<5, float>;
constexpr auto& ownvogsRDFTFwdScale_Len6_32f = smallRealKernel<6, float>;
constexpr auto& ownvogsRDFTFwdScale_Len7_32f = smallRealKernel<7, float>;
constexpr auto& ownvogsRDFTFwdScale_Len9_32f = smallRealKernel<9, float>;
constexpr auto& ownvogsRDFTFwdScale_Len10_32f = smallRealKernel<10, float>;
constexpr auto& ownvogsRDFTFwdScale_Len11_32f = smallRealKernel<11, float>;
constexpr auto& ownvogsRDFTFwdScale_Len12_32f = smallRealKernel<12, float>;
constexpr auto& ownvogsRDFTFwdScale_Len13_32f = smallRealKernel<13, float>;
constexpr auto& ownvogsRDFTFwdScale_Len14_32f = smallRealKernel<14, float>;
constexpr auto& ownvogsRDFTFwdScale_Len15_32f = smallRealKernel<15, float>;

// Here a prime length is summed directly over its symmetric pairs. A composite one, 9 included,
// goes through two passes of shorter transforms, with roots of unity between them.
constexpr auto& ownvogsCDFTFwd_Len3_32fc = smallComplexKernel<3, Direction::forward>;
constexpr auto& ownvogsCDFTFwd_Len5_32fc = smallComplexKernel<5, Direction::forward>;
constexpr auto& ownvogsCDFTFwd_Len6_32fc = smallComplexKernel<6, Direction::forward>;
constexpr auto& ownvogsCDFTFwd_Len7_32fc = smallComplexKernel<7, Direction::forward>;
constexpr auto& ownvogsCDFTFwd_Len9_32fc = smallComplexKernel<9, Direction::forward>;
constexpr auto& ownvogsCDFTFwd_Len10_32fc = smallComplexKernel<10, Direction::forward>;
constexpr auto& ownvogsCDFTFwd_Len11_32fc = smallComplexKernel<11, Direction::forward>;
constexpr auto& ownvogsCDFTFwd_Len12_32fc = smallComplexKernel<12, Direction::forward>;
constexpr auto& ownvogsCDFTFwd_Len13_32fc = smallComplexKernel<13, Direction::forward>;
constexpr auto& ownvogsCDFTFwd_Len14_32fc = smallComplexKernel<14, Direction::forward>;
constexpr auto& ownvogsCDFTFwd_Len15_32fc = smallComplexKernel<15, Direction::forward>;

// Each value is scaled once, but the place depends on the length: a prime scales its outputs, a
// composite scales between the passes if it has two rows and after the second pass if it has more.
// Moving the multiplication could change the rounding.
constexpr auto& ownvogsCDFTFwdScale_Len3_32fc = smallComplexKernel<3, Direction::forward, float>;
constexpr auto& ownvogsCDFTFwdScale_Len5_32fc = smallComplexKernel<5, Direction::forward, float>;
constexpr auto& ownvogsCDFTFwdScale_Len6_32fc = smallComplexKernel<6, Direction::forward, float>;
constexpr auto& ownvogsCDFTFwdScale_Len7_32fc = smallComplexKernel<7, Direction::forward, float>;
constexpr auto& ownvogsCDFTFwdScale_Len9_32fc = smallComplexKernel<9, Direction::forward, float>;
constexpr auto& ownvogsCDFTFwdScale_Len10_32fc = smallComplexKernel<10, Direction::forward, float>;
constexpr auto& ownvogsCDFTFwdScale_Len11_32fc = smallComplexKernel<11, Direction::forward, float>;
constexpr auto& ownvogsCDFTFwdScale_Len12_32fc = smallComplexKernel<12, Direction::forward, float>;
constexpr auto& ownvogsCDFTFwdScale_Len13_32fc = smallComplexKernel<13, Direction::forward, float>;
constexpr auto& ownvogsCDFTFwdScale_Len14_32fc = smallComplexKernel<14, Direction::forward, float>;
constexpr auto& ownvogsCDFTFwdScale_Len15_32fc = smallComplexKernel<15, Direction::forward, float>;

// The same code as forward with the opposite sign of the quarter turns and roots of unity. Nothing
// divides by the length: forward and then inverse at length 5 gives 5 times the input.
constexpr auto& ownvogsCDFTInv_Len3_32fc = smallComplexKernel<3, Direction::inverse>;
constexpr auto& ownvogsCDFTInv_Len5_32fc = smallComplexKernel<5, Direction::inverse>;
constexpr auto& ownvogsCDFTInv_Len6_32fc = smallComplexKernel<6, Direction::inverse>;
constexpr auto& ownvogsCDFTInv_Len7_32fc = smallComplexKernel<7, Direction::inverse>;
constexpr auto& ownvogsCDFTInv_Len9_32fc = smallComplexKernel<9, Direction::inverse>;
constexpr auto& ownvogsCDFTInv_Len10_32fc = smallComplexKernel<10, Direction::inverse>;
constexpr auto& ownvogsCDFTInv_Len11_32fc = smallComplexKernel<11, Direction::inverse>;
constexpr auto& ownvogsCDFTInv_Len12_32fc = smallComplexKernel<12, Direction::inverse>;
constexpr auto& ownvogsCDFTInv_Len13_32fc = smallComplexKernel<13, Direction::inverse>;
constexpr auto& ownvogsCDFTInv_Len14_32fc = smallComplexKernel<14, Direction::inverse>;
constexpr auto& ownvogsCDFTInv_Len15_32fc = smallComplexKernel<15, Direction::inverse>;

// The division by the length can come in through the factor. At length 5, a factor of 0.2 undoes
// an unscaled forward transform, up to rounding.
constexpr auto& ownvogsCDFTInvScale_Len3_32fc = smallComplexKernel<3, Direction::inverse, float>;
constexpr auto& ownvogsCDFTInvScale_Len5_32fc = smallComplexKernel<5, Direction::inverse, float>;
constexpr auto& ownvogsCDFTInvScale_Len6_32fc = smallComplexKernel<6, Direction::inverse, float>;
constexpr auto& ownvogsCDFTInvScale_Len7_32fc = smallComplexKernel<7, Direction::inverse, float>;
constexpr auto& ownvogsCDFTInvScale_Len9_32fc = smallComplexKernel<9, Direction::inverse, float>;
constexpr auto& ownvogsCDFTInvScale_Len10_32fc = smallComplexKernel<10, Direction::inverse, float>;
constexpr auto& ownvogsCDFTInvScale_Len11_32fc = smallComplexKernel<11, Direction::inverse, float>;
constexpr auto& ownvogsCDFTInvScale_Len12_32fc = smallComplexKernel<12, Direction::inverse, float>;
constexpr auto& ownvogsCDFTInvScale_Len13_32fc = smallComplexKernel<13, Direction::inverse, float>;
constexpr auto& ownvogsCDFTInvScale_Len14_32fc = smallComplexKernel<14, Direction::inverse, float>;
constexpr auto& ownvogsCDFTInvScale_Len15_32fc = smallComplexKernel<15, Direction::inverse, float>;

}  // namespace

// Length 6 is at entry 5, and order n at entry 2^n - 1, so Ord3, of length 8, is at entry 7. The
// `extern` declarations in the header give these tables external linkage. Without them a constexpr
// variable would be local to this file, and users elsewhere would not link.
constexpr SmallTable ownvogsRDFTFwd_SmallTab_32f = {
    ownvogsRFFT_Ord0_32f,     ownvogsRFFT_Ord1_32f,     ownvogsRDFTFwd_Len3_32f,  ownvogsRFFTFwd_Ord2_32f,
    ownvogsRDFTFwd_Len5_32f,  ownvogsRDFTFwd_Len6_32f,  ownvogsRDFTFwd_Len7_32f,  ownvogsRFFTFwd_Ord3_32f,
    ownvogsRDFTFwd_Len9_32f,  ownvogsRDFTFwd_Len10_32f, ownvogsRDFTFwd_Len11_32f, ownvogsRDFTFwd_Len12_32f,
    ownvogsRDFTFwd_Len13_32f, ownvogsRDFTFwd_Len14_32f, ownvogsRDFTFwd_Len15_32f, ownvogsRFFTFwd_Ord4_32f};

// Must keep the order of the unscaled table, so that one index serves both. An initializer with
// too few entries would still compile and leave null pointers at the end, while one with too many
// would not.
constexpr ScaledSmallTable ownvogsRDFTFwdScale_SmallTab_32f = {
    ownvogsRFFTScale_Ord0_32f,     ownvogsRFFTScale_Ord1_32f,     ownvogsRDFTFwdScale_Len3_32f,
    ownvogsRFFTFwdScale_Ord2_32f,  ownvogsRDFTFwdScale_Len5_32f,  ownvogsRDFTFwdScale_Len6_32f,
    ownvogsRDFTFwdScale_Len7_32f,  ownvogsRFFTFwdScale_Ord3_32f,  ownvogsRDFTFwdScale_Len9_32f,
    ownvogsRDFTFwdScale_Len10_32f, ownvogsRDFTFwdScale_Len11_32f, ownvogsRDFTFwdScale_Len12_32f,
    ownvogsRDFTFwdScale_Len13_32f, ownvogsRDFTFwdScale_Len14_32f, ownvogsRDFTFwdScale_Len15_32f,
    ownvogsRFFTFwdScale_Ord4_32f};

// Entries 0 and 1 are shared with the inverse table: the roots of unity of lengths 1 and 2 are 1
// and -1, which are the same in both directions.
constexpr SmallTable ownvogsCDFTFwd_SmallTab_32fc = {
    ownvogsCFFT_Ord0_32fc,     ownvogsCFFT_Ord1_32fc,     ownvogsCDFTFwd_Len3_32fc,  ownvogsCFFTFwd_Ord2_32fc,
    ownvogsCDFTFwd_Len5_32fc,  ownvogsCDFTFwd_Len6_32fc,  ownvogsCDFTFwd_Len7_32fc,  ownvogsCFFTFwd_Ord3_32fc,
    ownvogsCDFTFwd_Len9_32fc,  ownvogsCDFTFwd_Len10_32fc, ownvogsCDFTFwd_Len11_32fc, ownvogsCDFTFwd_Len12_32fc,
    ownvogsCDFTFwd_Len13_32fc, ownvogsCDFTFwd_Len14_32fc, ownvogsCDFTFwd_Len15_32fc, ownvogsCFFTFwd_Ord4_32fc};

// Lengths 1 and 2 need kernels of their own here, since a factor has to be applied even where the
// transform is trivial, as at length 1.
constexpr ScaledSmallTable ownvogsCDFTFwdScale_SmallTab_32fc = {
    ownvogsCFFTScale_Ord0_32fc,     ownvogsCFFTScale_Ord1_32fc,     ownvogsCDFTFwdScale_Len3_32fc,
    ownvogsCFFTFwdScale_Ord2_32fc,  ownvogsCDFTFwdScale_Len5_32fc,  ownvogsCDFTFwdScale_Len6_32fc,
    ownvogsCDFTFwdScale_Len7_32fc,  ownvogsCFFTFwdScale_Ord3_32fc,  ownvogsCDFTFwdScale_Len9_32fc,
    ownvogsCDFTFwdScale_Len10_32fc, ownvogsCDFTFwdScale_Len11_32fc, ownvogsCDFTFwdScale_Len12_32fc,
    ownvogsCDFTFwdScale_Len13_32fc, ownvogsCDFTFwdScale_Len14_32fc, ownvogsCDFTFwdScale_Len15_32fc,
    ownvogsCFFTFwdScale_Ord4_32fc};

// From length 3 on each entry must be an inverse kernel. A forward one in its place would return
// the same values with bins k and length - k exchanged.
constexpr SmallTable ownvogsCDFTInv_SmallTab_32fc = {
    ownvogsCFFT_Ord0_32fc,     ownvogsCFFT_Ord1_32fc,     ownvogsCDFTInv_Len3_32fc,  ownvogsCFFTInv_Ord2_32fc,
    ownvogsCDFTInv_Len5_32fc,  ownvogsCDFTInv_Len6_32fc,  ownvogsCDFTInv_Len7_32fc,  ownvogsCFFTInv_Ord3_32fc,
    ownvogsCDFTInv_Len9_32fc,  ownvogsCDFTInv_Len10_32fc, ownvogsCDFTInv_Len11_32fc, ownvogsCDFTInv_Len12_32fc,
    ownvogsCDFTInv_Len13_32fc, ownvogsCDFTInv_Len14_32fc, ownvogsCDFTInv_Len15_32fc, ownvogsCFFTInv_Ord4_32fc};

// The factor is the caller's choice and need not be 1 / length; no kernel here derives it from its
// own length.
constexpr ScaledSmallTable ownvogsCDFTInvScale_SmallTab_32fc = {
    ownvogsCFFTScale_Ord0_32fc,     ownvogsCFFTScale_Ord1_32fc,     ownvogsCDFTInvScale_Len3_32fc,
    ownvogsCFFTInvScale_Ord2_32fc,  ownvogsCDFTInvScale_Len5_32fc,  ownvogsCDFTInvScale_Len6_32fc,
    ownvogsCDFTInvScale_Len7_32fc,  ownvogsCFFTInvScale_Ord3_32fc,  ownvogsCDFTInvScale_Len9_32fc,
    ownvogsCDFTInvScale_Len10_32fc, ownvogsCDFTInvScale_Len11_32fc, ownvogsCDFTInvScale_Len12_32fc,
    ownvogsCDFTInvScale_Len13_32fc, ownvogsCDFTInvScale_Len14_32fc, ownvogsCDFTInvScale_Len15_32fc,
    ownvogsCFFTInvScale_Ord4_32fc};

// A copy made at compile time, so it does not depend on the order in which static objects are
// initialized. A change to the forward table carries over to it. A real transform of length 24
// holds a complex one of length 12, which is entry 11.
constexpr SmallTable ownvogsCDFTHalf_SmallTab_32fc = ownvogsCDFTFwd_SmallTab_32fc;

}  // namespace teskvog::TESKVOG_BUILD
