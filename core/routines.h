// Declares the exported routines of both builds, and the composites, with the signatures of their exports.
// A routine that calls another by its plain name therefore reaches its own build, and passes no dispatcher.
#pragma once

#include "teskvog.h"

#define TESKVOG_ROUTINE(name)   \
    namespace teskvog::base {   \
    decltype(Tesk_##name) name; \
    }                           \
    namespace teskvog::avx {    \
    decltype(Tesk_##name) name; \
    }
#define TESKVOG_COMPOSITE(name)    \
    namespace teskvog::composite { \
    decltype(Tesk_##name) name;    \
    }
#include "core/routines.def"
