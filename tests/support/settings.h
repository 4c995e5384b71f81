// Changes, for a scope, what the library fixed when it was loaded.
#pragma once

#include <utility>

#include "core/cache_size.h"
#include "core/library_init.h"

namespace teskvog::test {

class ScopedThreads {
public:
    explicit ScopedThreads(int count) { ownvogSetNumThreads(count); }
    ~ScopedThreads() { ownvogSetNumThreads(saved_); }

private:
    int saved_ = ownvogGetNumThreads();
};

class ScopedVariant {
public:
    explicit ScopedVariant(CpuVariant variant) : saved_(std::exchange(vogCpuVariantIndex, variant)) {}
    ~ScopedVariant() { vogCpuVariantIndex = saved_; }

private:
    CpuVariant saved_;
};

// A small cache brings the streaming stores within reach of a test.
class ScopedCacheSize {
public:
    explicit ScopedCacheSize(int32_t bytes) {
        vogMaxCacheSize.bytes = bytes;
        vogMaxCacheSize.status = vogOk;
    }
    ~ScopedCacheSize() { vogMaxCacheSize.status = CachedCacheSize::notComputed; }
};

}  // namespace teskvog::test
