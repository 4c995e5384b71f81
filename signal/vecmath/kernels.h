// The kernels of the elementary functions. Each checks its arguments and looks after the control register.
#pragma once

#include "teskvog/types.h"

namespace teskvog::TESKVOG_BUILD {

using UnaryKernel = vogResult(const float* pSrc, float* pDst, int len);
using BinaryKernel = vogResult(const float* pSrc1, const float* pSrc2, float* pDst, int len);
using ScalarKernel = vogResult(const float* pSrc, float value, float* pDst, int len);

// Each name declares a function, not a pointer. A definition must repeat the alias's parameter
// types exactly, or it becomes a separate overload and callers of this one fail to link.
UnaryKernel ownvogsCeil_32f, ownvogsFloor_32f;
UnaryKernel ownvogsExp_32f_A11, ownvogsExp_32f_A21;
UnaryKernel ownvogsLn_32f_A11, ownvogsLn_32f_A21, ownvogsLog10_32f_A11, ownvogsLog10_32f_A21;
BinaryKernel ownvogsPow_32f_A11, ownvogsPow_32f_A24;
// One exponent serves the whole array. Exponents 1 and 2, and in A11 also 3 and 4, are computed as
// repeated products.
ScalarKernel ownvogsPowx_32f_A11, ownvogsPowx_32f_A24;
UnaryKernel ownvogsSin_32f_A11, ownvogsCos_32f_A11, ownvogsTan_32f_A11;
UnaryKernel ownvogsSinh_32f_A11, ownvogsCosh_32f_A11, ownvogsTanh_32f_A11;
UnaryKernel ownvogsAsin_32f_A11, ownvogsAcos_32f_A11, ownvogsAtan_32f_A11;
BinaryKernel ownvogsAtan2_32f_A11;

}  // namespace teskvog::TESKVOG_BUILD
