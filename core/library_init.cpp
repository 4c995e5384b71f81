/*
 * Fixes the thread count and the dispatch slot as the library loads: the constructor has the
 * processor's feature mask read, and variantFor turns that mask into the slot.
 */
#include "core/library_init.h"

#include <omp.h>

#include <algorithm>

#include "core/internal_status.h"

namespace teskvog {
namespace {

constinit int32_t vogNumThreads = 1;
constinit bool loaded = false;

CpuVariant variantFor(uint64_t features) {
    // The strongest set is tested first. AVX needs both bits, so a processor whose AVX state goes
    // unsaved falls through to the SSE tests.
    if ((features & featureAvx) && (features & featureAvxStateSaved)) return variantAvx;
    if (features & featureSse41) return variantSse41;
    if (features & featureSsse3) return variantSsse3;
    if (features & featureSse3) return variantSse3;
    return variantSse2;
}

}  // namespace

constinit CpuVariant vogCpuVariantIndex = variantSse2;

int ownvogGetNumThreads() { return vogNumThreads; }

vogResult ownvogSetNumThreads(int n) {
    if (n < 1) return vogErrBadSize;
    vogNumThreads = n;
    return vogOk;
}

vogResult ownvogLibraryInit(const Processor& processor) {
    ownvogSetNumThreads(std::min(omp_get_num_procs(), omp_get_max_threads()));

    uint64_t features = 0;
    CpuidRecord record{};
    const vogResult status = ownvogQueryCpuFeatures(&features, &record, processor);
    vogCpuVariantIndex = status == vogOk ? variantFor(features) : variantSse2;
    // A vendor mismatch replaces the status but leaves the variant chosen from the features.
    return ownvogCheckCpuVendor(processor) ? status : vogWarnCpuVendor;
}

[[gnu::constructor]] void ownvogLibraryLoadInit() {
    if (loaded) return;
    ownvogLibraryInit();  // its warnings are no reason to fail the load
    loaded = true;
}

}  // namespace teskvog
