/* Image point operations. */
#ifndef TESKVOG_IMAGE_H
#define TESKVOG_IMAGE_H

#include "types.h"

#endif
