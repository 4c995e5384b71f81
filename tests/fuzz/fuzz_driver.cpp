// Runs each of libFuzzer's inputs on both builds, which must agree. The first byte chooses the thread count.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/trial.h"
#include "tests/support/settings.h"

namespace teskvog::test {
namespace {

auto outcomesOn(CpuVariant variant, std::span<const uint8_t> input) {
    const ScopedVariant build(variant);
    const ScopedCacheSize smallCache(512 << 10);
    Trial trial(input);
    const ScopedThreads threads(trial.oneOf({1, 1, 1, 1, 1, 1, 2, 3}));
    exercise(trial);
    return trial.outcomes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto base = outcomesOn(variantSse2, {data, size});
    const auto avx = outcomesOn(variantAvx, {data, size});
    if (base == avx) return 0;
    const auto differing = std::ranges::mismatch(base, avx).in1 - base.begin();
    std::fprintf(stderr, "The builds disagree in outcome %td (0: the statuses; from 1: the operands).\n", differing);
    std::abort();
}

}  // namespace teskvog::test
