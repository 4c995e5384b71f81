// Element-wise operations on complex arrays. They check their arguments as the exported vector operations do.
#pragma once

#include "teskvog/types.h"

namespace teskvog::TESKVOG_BUILD {

vogResult ownvogsZero_32fc(vogComplex32f* pDst, int len);
vogResult ownvogsConj_32fc(const vogComplex32f* pSrc, vogComplex32f* pDst, int len);
vogResult ownvogsMul_32fc(const vogComplex32f* pSrc1, const vogComplex32f* pSrc2, vogComplex32f* pDst, int len);
vogResult ownvogsMul_32fc_I(const vogComplex32f* pSrc, vogComplex32f* pSrcDst, int len);

}  // namespace teskvog::TESKVOG_BUILD
