/* Composite operations on signal arrays. */
#ifndef TESKVOG_COMPOSITE_H
#define TESKVOG_COMPOSITE_H

#include "types.h"

#endif
