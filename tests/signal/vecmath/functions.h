// The elementary functions behind one signature, each with its witness from the C library.
#pragma once

#include <cmath>
#include <ostream>
#include <vector>

#include "teskvog.h"

namespace teskvog::test {

// A function of one argument ignores y; one with a scalar exponent takes y[0].
using Call = vogResult (*)(const float* x, const float* y, float* dst, int len);

// Tells how much y must hold for a call of len elements: nothing for one, len floats for two, a
// single float for scalar.
enum class Operands { one, two, scalar };

struct Function {
    const char* name;
    Operands operands;
    Call call;
    // Works in double, so that its own error is negligible beside that of a float result.
    double (*witness)(double x, double y);
    double bound;        // on the relative error
    // Element i lies in block i / pathBlock: with 32, elements 32 to 63 form block 1. Zero stands
    // for a function without such blocks.
    int pathBlock = 0;   // how many elements share the choice of a path, if there is one to make
    bool plain = false;  // checks its pointers first
};

inline std::ostream& operator<<(std::ostream& out, const Function& function) { return out << function.name; }

// Routine and witness are template arguments, so the two lambdas capture nothing and convert to
// the plain function pointers that Function holds. The type of the witness parameter also picks
// the double overload of names such as std::ceil.
template <auto routine, double (*witness)(double)>
constexpr Function unary(const char* name, double bound, int pathBlock = 0, bool plain = false) {
    return {name,
            Operands::one,
            [](const float* x, const float*, float* dst, int len) { return routine(x, dst, len); },
            [](double x, double) { return witness(x); },
            bound,
            pathBlock,
            plain};
}

// Each routine gets an instantiation of its own, so the address in Function::call tells the two
// scalar powers apart.
template <auto routine>
vogResult withScalar(const float* x, const float* y, float* dst, int len) {
    float exponent = 0;
    // Runs before the routine has checked anything, so y must point to a float even in a call with
    // a bad x, dst or len.
    __builtin_memcpy(&exponent, y, sizeof exponent);
    return routine(x, exponent, dst, len);
}

inline constexpr double a11 = 0x1p-11;
inline constexpr double a21 = 0x1p-21;
// A relative 2^-22 is two to four units in the last place of a normal float.
inline constexpr double a24 = 0x1p-22;

inline constexpr Function ceiling = unary<Tesk_vogsCeil_32f, std::ceil>("Ceil", 0);
inline constexpr Function flooring = unary<Tesk_vogsFloor_32f, std::floor>("Floor", 0);
inline constexpr Function exp11 = unary<Tesk_vogsExp_32f_A11, std::exp>("Exp_A11", a11);
inline constexpr Function exp21 = unary<Tesk_vogsExp_32f, std::exp>("Exp", a21, 0, true);
inline constexpr Function ln11 = unary<Tesk_vogsLn_32f_A11, std::log>("Ln_A11", 2 * a11);
inline constexpr Function ln21 = unary<Tesk_vogsLn_32f, std::log>("Ln", a21, 0, true);
inline constexpr Function decimalLog11 = unary<Tesk_vogsLog10_32f_A11, std::log10>("Log10_A11", a11);
inline constexpr Function decimalLog21 = unary<Tesk_vogsLog10_32f_A21, std::log10>("Log10_A21", a21);
inline constexpr Function sin11 = unary<Tesk_vogsSin_32f_A11, std::sin>("Sin_A11", a11, 32);
inline constexpr Function cos11 = unary<Tesk_vogsCos_32f_A11, std::cos>("Cos_A11", a11, 32);
inline constexpr Function tan11 = unary<Tesk_vogsTan_32f_A11, std::tan>("Tan_A11", a11, 16);
inline constexpr Function sinh11 = unary<Tesk_vogsSinh_32f_A11, std::sinh>("Sinh_A11", a11);
inline constexpr Function cosh11 = unary<Tesk_vogsCosh_32f_A11, std::cosh>("Cosh_A11", a11);
inline constexpr Function tanh11 = unary<Tesk_vogsTanh_32f_A11, std::tanh>("Tanh_A11", a11);
inline constexpr Function asin11 = unary<Tesk_vogsAsin_32f_A11, std::asin>("Asin_A11", a11);
inline constexpr Function acos11 = unary<Tesk_vogsAcos_32f_A11, std::acos>("Acos_A11", a11);
inline constexpr Function atan11 = unary<Tesk_vogsAtan_32f_A11, std::atan>("Atan_A11", a11);
// The witness is called as atan2(x, y), so here x is the ordinate and y the abscissa.
inline constexpr Function angle11{"Atan2_A11", Operands::two, Tesk_vogsAtan2_32f_A11, std::atan2, a11};
inline constexpr Function pow11{"Pow_A11", Operands::two, Tesk_vogsPow_32f_A11, std::pow, a11};
inline constexpr Function pow24{"Pow_A24", Operands::two, Tesk_vogsPow_32f_A24, std::pow, a24};
inline constexpr Function powx11{"Powx_A11", Operands::scalar, withScalar<Tesk_vogsPowx_32f_A11>, std::pow, a11};
inline constexpr Function powx24{"Powx_A24", Operands::scalar, withScalar<Tesk_vogsPowx_32f_A24>, std::pow, a24};

// Holds copies: a constant defined above reaches allFunctions only once it is listed here or in
// binaryFunctions.
inline constexpr Function unaryFunctions[] = {ceiling,      flooring,     exp11,  exp21,  ln11,  ln21,
                                              decimalLog11, decimalLog21, sin11,  cos11,  tan11, sinh11,
                                              cosh11,       tanh11,       asin11, acos11, atan11};
inline constexpr Function binaryFunctions[] = {angle11, pow11, pow24, powx11, powx24};

inline std::vector<Function> allFunctions() {
    std::vector<Function> all(std::begin(unaryFunctions), std::end(unaryFunctions));
    all.insert(all.end(), std::begin(binaryFunctions), std::end(binaryFunctions));
    return all;
}

struct Results {
    std::vector<float> values;
    vogResult status;
};

// The length comes from x alone, so y must be as long as x for Operands::two and hold one element
// for Operands::scalar; the empty default suits only functions of one argument.
inline Results evaluate(const Function& function, const std::vector<float>& x, const std::vector<float>& y = {}) {
    Results results{std::vector<float>(x.size()), vogOk};
    results.status = function.call(x.data(), y.data(), results.values.data(), static_cast<int>(x.size()));
    return results;
}

}  // namespace teskvog::test
