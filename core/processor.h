// What the processor says about itself: CPUID, the feature mask and the vendor.
#pragma once

#include <atomic>
#include <cstdint>

#include "teskvog/types.h"

namespace teskvog {

struct CpuidRecord {
    uint32_t eax, ebx, ecx, edx;
};

// The two instructions on which every query rests. Tests pass made-up ones.
struct Processor {
    void (*cpuid)(CpuidRecord* record, uint32_t leaf, uint32_t subleaf);  // null: there is no such instruction
    uint64_t (*savedRegisterState)();                                     // extended control register 0

    [[nodiscard]] CpuidRecord leaf(uint32_t number, uint32_t subleaf = 0) const;
};

extern const Processor thisProcessor;

enum CpuFeature : uint64_t {
    featureMmx = 1U << 0,
    featureSse = 1U << 1,
    featureSse2 = 1U << 2,
    featureSse3 = 1U << 3,
    featureSsse3 = 1U << 4,
    featureMovbe = 1U << 5,
    featureSse41 = 1U << 6,
    featureSse42 = 1U << 7,
    featureAvx = 1U << 8,
    featureAvxStateSaved = 1U << 9,
    featureAes = 1U << 10,
    featurePclmulqdq = 1U << 11,
    featureFamilyBExtension = 1U << 12,
    featureRdrand = 1U << 13,
    featureF16c = 1U << 14,
    featureAvx2Group = 1U << 15,  // AVX2, FMA, BMI1 and BMI2 together
    featureAdx = 1U << 16,
    featureRdseed = 1U << 17,
    featurePrefetchw = 1U << 18,
    featureFamilyBModel1 = 1U << 31,
};

// Computed on the first request. The bits are stored before `ready` is raised.
struct CachedFeatureMask {
    std::atomic<uint64_t> bits{0};
    std::atomic<int32_t> ready{0};
};
extern CachedFeatureMask vogCpuFeatureMask;

// The characters "getinfoa" in memory order.
inline constexpr uint64_t cpuidRequestTag = 0x616F666E69746567;

void ownvogCpuid(CpuidRecord* record, uint32_t leaf, uint32_t subleaf);
int32_t ownvogMaxCpuidLeaf(const Processor& processor = thisProcessor);
bool ownvogOsSavesAvxState(const Processor& processor = thisProcessor);

// Whether the processor's vendor is the one that the library was configured for.
bool ownvogCheckCpuVendor(const Processor& processor = thisProcessor);

// Fails, writing nothing, only without a CPUID instruction.
bool ownvogDetectCpuFeatures(uint64_t* mask, const Processor& processor = thisProcessor);

// Stores the feature mask, and leaf 1 in `record` if there is one. When *mask holds cpuidRequestTag on entry, the
// record instead receives the leaf and subleaf that its eax and ecx name.
vogResult ownvogQueryCpuFeatures(uint64_t* mask, CpuidRecord* record, const Processor& processor = thisProcessor);

}  // namespace teskvog
