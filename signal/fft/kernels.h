// The smallest transforms, each one straight line of code with its constants built in.
//
// A kernel checks nothing and takes arrays at any address; dst may be src. Orders 0 and 1 are their own inverses.
#pragma once

#include "signal/fft/family.h"
#include "signal/fft/schedule.h"

namespace teskvog::TESKVOG_BUILD {

// Between 2^order real values and their spectrum in the EndsFirst layout.
template <class Real, int order, Direction direction>
struct RealKernel {
    // Being static, this is an ordinary function whose address fits a KernelTable entry. The
    // length is fixed by the template argument alone, so a caller that picks the wrong order gets
    // no error, only the wrong number of values read and written.
    static void plain(const Real* src, Real* dst);
    // The factor is a run-time argument, so one instance per order and direction serves whatever
    // scaling is wanted.
    static void scaled(const Real* src, Real* dst, Real factor);
};

// 2^order interleaved complex values, in natural order on both sides.
template <class Real, int order, Direction direction>
struct ComplexKernel {
    // Counts complex values, not Reals: order 6 covers 64 complex values, so src and dst each hold
    // 128 Reals, the real part of every pair first.
    static void plain(const Real* src, Real* dst);
    // Unlike the complex values, the factor is a single real number, so it changes the magnitude
    // of a bin but leaves its phase alone, apart from a half turn if it is negative.
    static void scaled(const Real* src, Real* dst, Real factor);
};

// Each name below is a reference bound to a static member, not a wrapper, so calling through it is
// calling the kernel itself. The order in the name and the one in the template arguments have to
// be kept equal by hand: kernels of different orders have the same function type, and a mismatch
// would compile.
inline constexpr auto& ownvogsRFFT_Ord0_32f = RealKernel<float, 0, Direction::forward>::plain;
inline constexpr auto& ownvogsRFFTScale_Ord0_32f = RealKernel<float, 0, Direction::forward>::scaled;
// One name serves both directions here, since two values a and b become a + b and a - b either
// way. Doing it twice doubles the input: 3 and 1 give 4 and 2, and these give 6 and 2.
inline constexpr auto& ownvogsRFFT_Ord1_32f = RealKernel<float, 1, Direction::forward>::plain;
inline constexpr auto& ownvogsRFFTScale_Ord1_32f = RealKernel<float, 1, Direction::forward>::scaled;
// From four values on the directions part, and the names say which is which. Forward, 1, 2, 3, 4
// has the bins 10, -2 + 2i and -2. Bins 0 and 2 of a real input have no imaginary part, so four
// numbers carry the whole spectrum.
inline constexpr auto& ownvogsRFFTFwd_Ord2_32f = RealKernel<float, 2, Direction::forward>::plain;
inline constexpr auto& ownvogsRFFTFwdScale_Ord2_32f = RealKernel<float, 2, Direction::forward>::scaled;
inline constexpr auto& ownvogsRFFTInv_Ord2_32f = RealKernel<float, 2, Direction::inverse>::plain;
// A forward transform followed by an inverse one multiplies by the length, so at this order a
// factor of 1/4 in one of the two brings the input back.
inline constexpr auto& ownvogsRFFTInvScale_Ord2_32f = RealKernel<float, 2, Direction::inverse>::scaled;
// The first order that needs a constant other than 0, 1 and -1: an eighth of a turn has a sine and
// cosine of sqrt(1/2).
inline constexpr auto& ownvogsRFFTFwd_Ord3_32f = RealKernel<float, 3, Direction::forward>::plain;
inline constexpr auto& ownvogsRFFTFwdScale_Ord3_32f = RealKernel<float, 3, Direction::forward>::scaled;
inline constexpr auto& ownvogsRFFTInv_Ord3_32f = RealKernel<float, 3, Direction::inverse>::plain;
inline constexpr auto& ownvogsRFFTInvScale_Ord3_32f = RealKernel<float, 3, Direction::inverse>::scaled;
inline constexpr auto& ownvogsRFFTFwd_Ord4_32f = RealKernel<float, 4, Direction::forward>::plain;
inline constexpr auto& ownvogsRFFTFwdScale_Ord4_32f = RealKernel<float, 4, Direction::forward>::scaled;
inline constexpr auto& ownvogsRFFTInv_Ord4_32f = RealKernel<float, 4, Direction::inverse>::plain;
inline constexpr auto& ownvogsRFFTInvScale_Ord4_32f = RealKernel<float, 4, Direction::inverse>::scaled;
// Real order 5 is the last index of the real tables, so these four names fill their final entries.
inline constexpr auto& ownvogsRFFTFwd_Ord5_32f = RealKernel<float, 5, Direction::forward>::plain;
inline constexpr auto& ownvogsRFFTFwdScale_Ord5_32f = RealKernel<float, 5, Direction::forward>::scaled;
inline constexpr auto& ownvogsRFFTInv_Ord5_32f = RealKernel<float, 5, Direction::inverse>::plain;
inline constexpr auto& ownvogsRFFTInvScale_Ord5_32f = RealKernel<float, 5, Direction::inverse>::scaled;

// The same set for double. Its function types differ from those for float, so a kernel of the
// wrong precision cannot get into a table unnoticed, while one of the wrong order or direction
// can.
inline constexpr auto& ownvogsRFFT_Ord0_64f = RealKernel<double, 0, Direction::forward>::plain;
inline constexpr auto& ownvogsRFFTScale_Ord0_64f = RealKernel<double, 0, Direction::forward>::scaled;
inline constexpr auto& ownvogsRFFT_Ord1_64f = RealKernel<double, 1, Direction::forward>::plain;
inline constexpr auto& ownvogsRFFTScale_Ord1_64f = RealKernel<double, 1, Direction::forward>::scaled;
inline constexpr auto& ownvogsRFFTFwd_Ord2_64f = RealKernel<double, 2, Direction::forward>::plain;
inline constexpr auto& ownvogsRFFTFwdScale_Ord2_64f = RealKernel<double, 2, Direction::forward>::scaled;
inline constexpr auto& ownvogsRFFTInv_Ord2_64f = RealKernel<double, 2, Direction::inverse>::plain;
inline constexpr auto& ownvogsRFFTInvScale_Ord2_64f = RealKernel<double, 2, Direction::inverse>::scaled;
inline constexpr auto& ownvogsRFFTFwd_Ord3_64f = RealKernel<double, 3, Direction::forward>::plain;
inline constexpr auto& ownvogsRFFTFwdScale_Ord3_64f = RealKernel<double, 3, Direction::forward>::scaled;
inline constexpr auto& ownvogsRFFTInv_Ord3_64f = RealKernel<double, 3, Direction::inverse>::plain;
inline constexpr auto& ownvogsRFFTInvScale_Ord3_64f = RealKernel<double, 3, Direction::inverse>::scaled;
inline constexpr auto& ownvogsRFFTFwd_Ord4_64f = RealKernel<double, 4, Direction::forward>::plain;
inline constexpr auto& ownvogsRFFTFwdScale_Ord4_64f = RealKernel<double, 4, Direction::forward>::scaled;
inline constexpr auto& ownvogsRFFTInv_Ord4_64f = RealKernel<double, 4, Direction::inverse>::plain;
inline constexpr auto& ownvogsRFFTInvScale_Ord4_64f = RealKernel<double, 4, Direction::inverse>::scaled;
inline constexpr auto& ownvogsRFFTFwd_Ord5_64f = RealKernel<double, 5, Direction::forward>::plain;
inline constexpr auto& ownvogsRFFTFwdScale_Ord5_64f = RealKernel<double, 5, Direction::forward>::scaled;
inline constexpr auto& ownvogsRFFTInv_Ord5_64f = RealKernel<double, 5, Direction::inverse>::plain;
inline constexpr auto& ownvogsRFFTInvScale_Ord5_64f = RealKernel<double, 5, Direction::inverse>::scaled;

// A transform of one value is the value itself, so order 0 comes down to a copy, or to a product
// with the factor when scaled.
inline constexpr auto& ownvogsCFFT_Ord0_32fc = ComplexKernel<float, 0, Direction::forward>::plain;
inline constexpr auto& ownvogsCFFTScale_Ord0_32fc = ComplexKernel<float, 0, Direction::forward>::scaled;
inline constexpr auto& ownvogsCFFT_Ord1_32fc = ComplexKernel<float, 1, Direction::forward>::plain;
inline constexpr auto& ownvogsCFFTScale_Ord1_32fc = ComplexKernel<float, 1, Direction::forward>::scaled;
// The directions differ in the sign of i. The input 0, 1, 0, 0 gives 1, -i, -1, i forward and 1,
// i, -1, -i inverse.
inline constexpr auto& ownvogsCFFTFwd_Ord2_32fc = ComplexKernel<float, 2, Direction::forward>::plain;
inline constexpr auto& ownvogsCFFTFwdScale_Ord2_32fc = ComplexKernel<float, 2, Direction::forward>::scaled;
inline constexpr auto& ownvogsCFFTInv_Ord2_32fc = ComplexKernel<float, 2, Direction::inverse>::plain;
inline constexpr auto& ownvogsCFFTInvScale_Ord2_32fc = ComplexKernel<float, 2, Direction::inverse>::scaled;
inline constexpr auto& ownvogsCFFTFwd_Ord3_32fc = ComplexKernel<float, 3, Direction::forward>::plain;
inline constexpr auto& ownvogsCFFTFwdScale_Ord3_32fc = ComplexKernel<float, 3, Direction::forward>::scaled;
inline constexpr auto& ownvogsCFFTInv_Ord3_32fc = ComplexKernel<float, 3, Direction::inverse>::plain;
inline constexpr auto& ownvogsCFFTInvScale_Ord3_32fc = ComplexKernel<float, 3, Direction::inverse>::scaled;
inline constexpr auto& ownvogsCFFTFwd_Ord4_32fc = ComplexKernel<float, 4, Direction::forward>::plain;
inline constexpr auto& ownvogsCFFTFwdScale_Ord4_32fc = ComplexKernel<float, 4, Direction::forward>::scaled;
inline constexpr auto& ownvogsCFFTInv_Ord4_32fc = ComplexKernel<float, 4, Direction::inverse>::plain;
inline constexpr auto& ownvogsCFFTInvScale_Ord4_32fc = ComplexKernel<float, 4, Direction::inverse>::scaled;
inline constexpr auto& ownvogsCFFTFwd_Ord5_32fc = ComplexKernel<float, 5, Direction::forward>::plain;
inline constexpr auto& ownvogsCFFTFwdScale_Ord5_32fc = ComplexKernel<float, 5, Direction::forward>::scaled;
inline constexpr auto& ownvogsCFFTInv_Ord5_32fc = ComplexKernel<float, 5, Direction::inverse>::plain;
inline constexpr auto& ownvogsCFFTInvScale_Ord5_32fc = ComplexKernel<float, 5, Direction::inverse>::scaled;
// The largest complex order, and the one that needs the finest roots. kernelRoot scales its index
// by 64 / n, so a 128-point kernel would need maxComplexKernelOrder raised first: with k = 1 and n
// = 128 the index 64 / 128 would come out as 0.
inline constexpr auto& ownvogsCFFTFwd_Ord6_32fc = ComplexKernel<float, 6, Direction::forward>::plain;
inline constexpr auto& ownvogsCFFTFwdScale_Ord6_32fc = ComplexKernel<float, 6, Direction::forward>::scaled;
inline constexpr auto& ownvogsCFFTInv_Ord6_32fc = ComplexKernel<float, 6, Direction::inverse>::plain;
inline constexpr auto& ownvogsCFFTInvScale_Ord6_32fc = ComplexKernel<float, 6, Direction::inverse>::scaled;

inline constexpr auto& ownvogsCFFT_Ord0_64fc = ComplexKernel<double, 0, Direction::forward>::plain;
inline constexpr auto& ownvogsCFFTScale_Ord0_64fc = ComplexKernel<double, 0, Direction::forward>::scaled;
inline constexpr auto& ownvogsCFFT_Ord1_64fc = ComplexKernel<double, 1, Direction::forward>::plain;
inline constexpr auto& ownvogsCFFTScale_Ord1_64fc = ComplexKernel<double, 1, Direction::forward>::scaled;
inline constexpr auto& ownvogsCFFTFwd_Ord2_64fc = ComplexKernel<double, 2, Direction::forward>::plain;
inline constexpr auto& ownvogsCFFTFwdScale_Ord2_64fc = ComplexKernel<double, 2, Direction::forward>::scaled;
inline constexpr auto& ownvogsCFFTInv_Ord2_64fc = ComplexKernel<double, 2, Direction::inverse>::plain;
inline constexpr auto& ownvogsCFFTInvScale_Ord2_64fc = ComplexKernel<double, 2, Direction::inverse>::scaled;
inline constexpr auto& ownvogsCFFTFwd_Ord3_64fc = ComplexKernel<double, 3, Direction::forward>::plain;
inline constexpr auto& ownvogsCFFTFwdScale_Ord3_64fc = ComplexKernel<double, 3, Direction::forward>::scaled;
inline constexpr auto& ownvogsCFFTInv_Ord3_64fc = ComplexKernel<double, 3, Direction::inverse>::plain;
inline constexpr auto& ownvogsCFFTInvScale_Ord3_64fc = ComplexKernel<double, 3, Direction::inverse>::scaled;
inline constexpr auto& ownvogsCFFTFwd_Ord4_64fc = ComplexKernel<double, 4, Direction::forward>::plain;
inline constexpr auto& ownvogsCFFTFwdScale_Ord4_64fc = ComplexKernel<double, 4, Direction::forward>::scaled;
inline constexpr auto& ownvogsCFFTInv_Ord4_64fc = ComplexKernel<double, 4, Direction::inverse>::plain;
inline constexpr auto& ownvogsCFFTInvScale_Ord4_64fc = ComplexKernel<double, 4, Direction::inverse>::scaled;
// kernelSines<double> replaces the nearest double at index 2, the sine of 2 pi / 32. A root of 32
// or more points is the first to reach that entry, so from this order on the last bits of a result
// can depend on it.
inline constexpr auto& ownvogsCFFTFwd_Ord5_64fc = ComplexKernel<double, 5, Direction::forward>::plain;
inline constexpr auto& ownvogsCFFTFwdScale_Ord5_64fc = ComplexKernel<double, 5, Direction::forward>::scaled;
inline constexpr auto& ownvogsCFFTInv_Ord5_64fc = ComplexKernel<double, 5, Direction::inverse>::plain;
inline constexpr auto& ownvogsCFFTInvScale_Ord5_64fc = ComplexKernel<double, 5, Direction::inverse>::scaled;
// Index 3 of kernelSines<double>, the other replaced sine, is odd, so only 64-point roots reach
// it.
inline constexpr auto& ownvogsCFFTFwd_Ord6_64fc = ComplexKernel<double, 6, Direction::forward>::plain;
inline constexpr auto& ownvogsCFFTFwdScale_Ord6_64fc = ComplexKernel<double, 6, Direction::forward>::scaled;
inline constexpr auto& ownvogsCFFTInv_Ord6_64fc = ComplexKernel<double, 6, Direction::inverse>::plain;
inline constexpr auto& ownvogsCFFTInvScale_Ord6_64fc = ComplexKernel<double, 6, Direction::inverse>::scaled;

// ---- The kernels by order ----
//
// The tables are complete, though no transform selects real order 5 or, in double precision, complex orders 0 to 3.

template <class Real, int maxOrder>
struct KernelTable {
    // Indexed by order, so entry k has to be the kernel for 2^k values. The extra entry is for
    // order 0.
    void (*plain[maxOrder + 1])(const Real* src, Real* dst);
    // Has to list the same orders in the same places as plain, since run uses one index for both.
    void (*scaled[maxOrder + 1])(const Real* src, Real* dst, Real factor);

    // The order is not checked and has to lie between 0 and maxOrder. Without isScaled the factor
    // is ignored and may hold anything, and no multiplication by 1 is spent on it.
    void run(int order, const Real* src, Real* dst, bool isScaled, Real factor) const {
        isScaled ? scaled[order](src, dst, factor) : plain[order](src, dst);
    }
};

// Six entries per list match a maxRealKernelOrder of 5. Raising that constant without adding
// kernels would still compile and leave null pointers at the end, which run would then call;
// lowering it would not compile.
inline constexpr KernelTable<float, maxRealKernelOrder> realForwardKernels32f{
    {ownvogsRFFT_Ord0_32f, ownvogsRFFT_Ord1_32f, ownvogsRFFTFwd_Ord2_32f, ownvogsRFFTFwd_Ord3_32f,
     ownvogsRFFTFwd_Ord4_32f, ownvogsRFFTFwd_Ord5_32f},
    {ownvogsRFFTScale_Ord0_32f, ownvogsRFFTScale_Ord1_32f, ownvogsRFFTFwdScale_Ord2_32f, ownvogsRFFTFwdScale_Ord3_32f,
     ownvogsRFFTFwdScale_Ord4_32f, ownvogsRFFTFwdScale_Ord5_32f}};

// Entries 0 and 1 are the very functions of the forward table. From entry 2 on the two tables must
// not share any.
inline constexpr KernelTable<float, maxRealKernelOrder> realInverseKernels32f{
    {ownvogsRFFT_Ord0_32f, ownvogsRFFT_Ord1_32f, ownvogsRFFTInv_Ord2_32f, ownvogsRFFTInv_Ord3_32f,
     ownvogsRFFTInv_Ord4_32f, ownvogsRFFTInv_Ord5_32f},
    {ownvogsRFFTScale_Ord0_32f, ownvogsRFFTScale_Ord1_32f, ownvogsRFFTInvScale_Ord2_32f, ownvogsRFFTInvScale_Ord3_32f,
     ownvogsRFFTInvScale_Ord4_32f, ownvogsRFFTInvScale_Ord5_32f}};

// The index is the order of the real length, so entry 4 takes 16 doubles, not 16 complex values.
inline constexpr KernelTable<double, maxRealKernelOrder> realForwardKernels64f{
    {ownvogsRFFT_Ord0_64f, ownvogsRFFT_Ord1_64f, ownvogsRFFTFwd_Ord2_64f, ownvogsRFFTFwd_Ord3_64f,
     ownvogsRFFTFwd_Ord4_64f, ownvogsRFFTFwd_Ord5_64f},
    {ownvogsRFFTScale_Ord0_64f, ownvogsRFFTScale_Ord1_64f, ownvogsRFFTFwdScale_Ord2_64f, ownvogsRFFTFwdScale_Ord3_64f,
     ownvogsRFFTFwdScale_Ord4_64f, ownvogsRFFTFwdScale_Ord5_64f}};

inline constexpr KernelTable<double, maxRealKernelOrder> realInverseKernels64f{
    {ownvogsRFFT_Ord0_64f, ownvogsRFFT_Ord1_64f, ownvogsRFFTInv_Ord2_64f, ownvogsRFFTInv_Ord3_64f,
     ownvogsRFFTInv_Ord4_64f, ownvogsRFFTInv_Ord5_64f},
    {ownvogsRFFTScale_Ord0_64f, ownvogsRFFTScale_Ord1_64f, ownvogsRFFTInvScale_Ord2_64f, ownvogsRFFTInvScale_Ord3_64f,
     ownvogsRFFTInvScale_Ord4_64f, ownvogsRFFTInvScale_Ord5_64f}};

// Seven entries, since the complex kernels go one order further than the real ones. The index
// counts complex values: entry 3 takes 8 of them, or 16 floats.
inline constexpr KernelTable<float, maxComplexKernelOrder> complexForwardKernels32f{
    {ownvogsCFFT_Ord0_32fc, ownvogsCFFT_Ord1_32fc, ownvogsCFFTFwd_Ord2_32fc, ownvogsCFFTFwd_Ord3_32fc,
     ownvogsCFFTFwd_Ord4_32fc, ownvogsCFFTFwd_Ord5_32fc, ownvogsCFFTFwd_Ord6_32fc},
    {ownvogsCFFTScale_Ord0_32fc, ownvogsCFFTScale_Ord1_32fc, ownvogsCFFTFwdScale_Ord2_32fc,
     ownvogsCFFTFwdScale_Ord3_32fc, ownvogsCFFTFwdScale_Ord4_32fc, ownvogsCFFTFwdScale_Ord5_32fc,
     ownvogsCFFTFwdScale_Ord6_32fc}};

// Has the same type as the forward table, so the choice of direction rests entirely on which table
// the caller names.
inline constexpr KernelTable<float, maxComplexKernelOrder> complexInverseKernels32f{
    {ownvogsCFFT_Ord0_32fc, ownvogsCFFT_Ord1_32fc, ownvogsCFFTInv_Ord2_32fc, ownvogsCFFTInv_Ord3_32fc,
     ownvogsCFFTInv_Ord4_32fc, ownvogsCFFTInv_Ord5_32fc, ownvogsCFFTInv_Ord6_32fc},
    {ownvogsCFFTScale_Ord0_32fc, ownvogsCFFTScale_Ord1_32fc, ownvogsCFFTInvScale_Ord2_32fc,
     ownvogsCFFTInvScale_Ord3_32fc, ownvogsCFFTInvScale_Ord4_32fc, ownvogsCFFTInvScale_Ord5_32fc,
     ownvogsCFFTInvScale_Ord6_32fc}};

// A kernel put in the wrong one of the two lists is caught at compile time, because only the
// scaled ones take a factor.
inline constexpr KernelTable<double, maxComplexKernelOrder> complexForwardKernels64f{
    {ownvogsCFFT_Ord0_64fc, ownvogsCFFT_Ord1_64fc, ownvogsCFFTFwd_Ord2_64fc, ownvogsCFFTFwd_Ord3_64fc,
     ownvogsCFFTFwd_Ord4_64fc, ownvogsCFFTFwd_Ord5_64fc, ownvogsCFFTFwd_Ord6_64fc},
    {ownvogsCFFTScale_Ord0_64fc, ownvogsCFFTScale_Ord1_64fc, ownvogsCFFTFwdScale_Ord2_64fc,
     ownvogsCFFTFwdScale_Ord3_64fc, ownvogsCFFTFwdScale_Ord4_64fc, ownvogsCFFTFwdScale_Ord5_64fc,
     ownvogsCFFTFwdScale_Ord6_64fc}};

// A new complex order has to be added to all four complex tables together, in both lists of each,
// since they share maxComplexKernelOrder as their size.
inline constexpr KernelTable<double, maxComplexKernelOrder> complexInverseKernels64f{
    {ownvogsCFFT_Ord0_64fc, ownvogsCFFT_Ord1_64fc, ownvogsCFFTInv_Ord2_64fc, ownvogsCFFTInv_Ord3_64fc,
     ownvogsCFFTInv_Ord4_64fc, ownvogsCFFTInv_Ord5_64fc, ownvogsCFFTInv_Ord6_64fc},
    {ownvogsCFFTScale_Ord0_64fc, ownvogsCFFTScale_Ord1_64fc, ownvogsCFFTInvScale_Ord2_64fc,
     ownvogsCFFTInvScale_Ord3_64fc, ownvogsCFFTInvScale_Ord4_64fc, ownvogsCFFTInvScale_Ord5_64fc,
     ownvogsCFFTInvScale_Ord6_64fc}};

}  // namespace teskvog::TESKVOG_BUILD
