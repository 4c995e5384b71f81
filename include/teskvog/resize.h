/* Image resizing. */
#ifndef TESKVOG_RESIZE_H
#define TESKVOG_RESIZE_H

#include "types.h"

#endif
