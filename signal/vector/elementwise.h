// An element-wise entry that has no checks but the usual ones.
#pragma once

#include "core/checks.h"
#include "core/map_lanes.h"
#include "core/routines.h"

namespace teskvog::TESKVOG_BUILD {

template <int count = 0, class Dst, class Operation, class... Src>
vogResult checkAndMap(Dst* pDst, int len, Operation operation, const Src*... pSrc) {
    if (const vogResult error = checkVectors(len, pSrc..., pDst)) return error;
    mapLanes<count>(pDst, len, operation, pSrc...);
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
