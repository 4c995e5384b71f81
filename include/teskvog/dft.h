/* The Hilbert transform, convolution and correlation. */
#ifndef TESKVOG_DFT_H
#define TESKVOG_DFT_H

#include "types.h"

#endif
