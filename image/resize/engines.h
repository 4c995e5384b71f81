// The methods that resample a band.
#pragma once

#include "image/resize/band.h"

namespace teskvog::TESKVOG_BUILD::resize {

// The bytes that a band works in when its need follows from the factors, which the size queries do not know. No part of
// the band needs more. Above INT32_MAX the band must not be run.
double superSamplingBytes(const Band& band);
double antialiasingBytes(const Band& band);

BandKernel resizeNearest, resizeLinear, resizeCubic, resizeLanczos, superSample;
BandKernel ownvogiResizeSqrPixelAA;

}  // namespace teskvog::TESKVOG_BUILD::resize
