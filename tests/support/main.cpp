// Sends every export to the build for which this file is compiled.
#include <gtest/gtest.h>

#include "core/library_init.h"

struct Slot {
    static constexpr teskvog::CpuVariant base = teskvog::variantSse2;
    static constexpr teskvog::CpuVariant avx = teskvog::variantAvx;
};

int main(int argc, char** argv) {
    teskvog::vogCpuVariantIndex = Slot::TESKVOG_BUILD;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
