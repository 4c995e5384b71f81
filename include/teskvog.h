/*
 * Teskvog: signal- and image-processing routines for x86-64.
 *
 * What holds for every function unless its own comment says otherwise:
 *  - It returns a vogResult: 0 for success, a negative error (nothing was written) or a positive warning.
 *  - Arguments are checked before any work, and the first failing check decides the status: a null pointer gives
 *    vogErrNullPointer, then a length below 1 gives vogErrBadSize, then come the function's own checks.
 *  - Lengths count elements; a complex value is one element. Image steps count bytes.
 *  - Operands need no alignment, and no byte outside them is read or written.
 *  - It runs under the caller's rounding mode and exception masks.
 *  - Any number of threads may call it at once, as long as no two write the same memory or filter state.
 */
#ifndef TESKVOG_H
#define TESKVOG_H

#include "teskvog/composite.h"
#include "teskvog/dft.h"
#include "teskvog/fft.h"
#include "teskvog/filters.h"
#include "teskvog/image.h"
#include "teskvog/resize.h"
#include "teskvog/types.h"
#include "teskvog/vecmath.h"
#include "teskvog/vector.h"

#endif
