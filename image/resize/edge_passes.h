// The pixels around the destination rectangle that the mapped source region covers in part.
#pragma once

#include "image/resize/band.h"
#include "image/resize/geometry.h"

namespace teskvog::TESKVOG_BUILD::resize {

// Runs the pass that the geometry's flags ask for, if any, around the finished rectangle.
void treatEdges(const Band& rectangle, const vogiResizeSqrPixelGeometry& geometry);

}  // namespace teskvog::TESKVOG_BUILD::resize
