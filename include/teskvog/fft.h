/* Real FFTs of power-of-two length. */
#ifndef TESKVOG_FFT_H
#define TESKVOG_FFT_H

#include "types.h"

#endif
