// The dispatchers: dispatch::vogsAdd_32f(...) runs the build of vogsAdd_32f that suits the processor.
#pragma once

#include "core/library_init.h"
#include "core/routines.h"

namespace teskvog::dispatch {

template <class Routine>
struct Dispatcher;

template <class Result, class... Arguments>
struct Dispatcher<Result(Arguments...)> {
    Result (*table[cpuVariantCount])(Arguments...);

    Result operator()(Arguments... arguments) const { return table[vogCpuVariantIndex](arguments...); }
};

#define TESKVOG_ROUTINE(name)                                \
    inline constexpr Dispatcher<decltype(Tesk_##name)> name{ \
        {base::name, base::name, base::name, base::name, avx::name}};
#define TESKVOG_COMPOSITE(name)
#include "core/routines.def"

}  // namespace teskvog::dispatch
