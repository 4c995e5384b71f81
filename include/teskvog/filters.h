/* FIR and IIR filters, their design, wavelets and sample-rate changes. */
#ifndef TESKVOG_FILTERS_H
#define TESKVOG_FILTERS_H

#include "types.h"

#endif
