// The size of the caller's work buffer: a slice for each thread.
#pragma once

#include "teskvog/resize.h"

namespace teskvog::TESKVOG_BUILD::resize {

// The size of one slice, with the checks and statuses of the exported queries.
using SliceQuery = vogResult(vogImageRect srcRoi, vogImageRect dstRoi, int nChannel, int interpolation, int* pSize);
SliceQuery ownvogiResizeGetBufSize, ownvogiResizeGetBufSize_64f;

// The library's thread count, or fewer if their slices together would exceed INT32_MAX bytes.
int threadsForSlices(int sliceBytes);

}  // namespace teskvog::TESKVOG_BUILD::resize
