/* Elementary functions over vectors. */
#ifndef TESKVOG_VECMATH_H
#define TESKVOG_VECMATH_H

#include "types.h"

#endif
