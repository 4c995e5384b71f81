/*
 * Turns raw CPUID leaves into the library's own feature mask and checks the vendor string. Queries
 * reach the hardware through the function pointers of a Processor, with leaf() as the way in for
 * CPUID. ownvogQueryCpuFeatures relies on ownvogDetectCpuFeatures, which computes the mask once
 * and then answers from vogCpuFeatureMask.
 */
#include "core/processor.h"

#include <cstring>

#include "core/internal_status.h"

namespace teskvog {
namespace {

constexpr char configuredVendor[] = TESKVOG_CPU_VENDOR;
static_assert(sizeof configuredVendor == 12 + 1, "a vendor identification has twelve characters");

constexpr uint32_t firstExtendedLeaf = 0x80000000;
constexpr uint32_t familyBLeaf = 0x20000001;

template <class... Bit>
constexpr bool hasBits(uint64_t word, Bit... bits) {
    return (... && ((word >> bits) & 1));
}

uint64_t readExtendedControlRegister0() {
    uint32_t low = 0;
    uint32_t high = 0;
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return uint64_t{high} << 32 | low;
}

uint64_t computeFeatureMask(const Processor& processor) {
    const uint32_t highestLeaf = processor.leaf(0).eax;
    const uint32_t highestExtendedLeaf = processor.leaf(firstExtendedLeaf).eax;
    const CpuidRecord basic = processor.leaf(1);
    // The high digit is the base family and the low one the base model: eax 0x306A9 gives 0x6A.
    const uint32_t familyAndModel = (basic.eax >> 4) & 0xFF;

    uint64_t mask = 0;
    const auto report = [&mask](CpuFeature feature, bool present) {
        if (present) mask |= feature;
    };
    report(featureMmx, hasBits(basic.edx, 23));
    report(featureSse, hasBits(basic.edx, 25));
    report(featureSse2, hasBits(basic.edx, 26));
    report(featureSse3, hasBits(basic.ecx, 0));
    report(featureSsse3, hasBits(basic.ecx, 9));
    report(featureMovbe, hasBits(basic.ecx, 22));
    report(featureSse41, hasBits(basic.ecx, 19));
    report(featureSse42, hasBits(basic.ecx, 20));
    report(featureAvx, hasBits(basic.ecx, 28));
    report(featureAvxStateSaved, ownvogOsSavesAvxState(processor));
    report(featureAes, hasBits(basic.ecx, 25));
    report(featurePclmulqdq, hasBits(basic.ecx, 1));
    report(featureRdrand, hasBits(basic.ecx, 30));
    report(featureF16c, hasBits(basic.ecx, 29));
    if (familyAndModel >> 4 == 0xB) report(featureFamilyBExtension, hasBits(processor.leaf(familyBLeaf).edx, 1));
    // An Intel processor answers a basic leaf above its highest with data of another leaf, whose
    // bits would be misread as features.
    if (highestLeaf >= 7) {
        const uint32_t structured = processor.leaf(7).ebx;
        report(featureAvx2Group, hasBits(basic.ecx, 12) && hasBits(structured, 3, 5, 8));
        report(featureAdx, hasBits(structured, 19));
        report(featureRdseed, hasBits(structured, 18));
    }
    if (highestExtendedLeaf > firstExtendedLeaf) {
        report(featurePrefetchw, hasBits(processor.leaf(firstExtendedLeaf + 1).ecx, 8));
    }
    report(featureFamilyBModel1, familyAndModel == 0xB1);
    return mask;
}

}  // namespace

// Every x86-64 processor has CPUID.
constinit const Processor thisProcessor{ownvogCpuid, readExtendedControlRegister0};
// Constant initialisation has this ready before any constructor runs, including the one that
// queries features at load.
constinit CachedFeatureMask vogCpuFeatureMask;

CpuidRecord Processor::leaf(uint32_t number, uint32_t subleaf) const {
    CpuidRecord record{};
    // Without CPUID the record stays zero, so every feature test on it fails.
    if (cpuid) cpuid(&record, number, subleaf);
    return record;
}

void ownvogCpuid(CpuidRecord* record, uint32_t leaf, uint32_t subleaf) {
    asm volatile("cpuid"
                 : "=a"(record->eax), "=b"(record->ebx), "=c"(record->ecx), "=d"(record->edx)
                 : "a"(leaf), "c"(subleaf));
}

int32_t ownvogMaxCpuidLeaf(const Processor& processor) { return static_cast<int32_t>(processor.leaf(0).eax); }

bool ownvogOsSavesAvxState(const Processor& processor) {
    constexpr int osxsave = 27, avx = 28;  // without OSXSAVE, reading the register is an illegal instruction
    constexpr int sseState = 1, avxState = 2;
    // The order matters: && calls savedRegisterState only after leaf 1 has shown both bits. A
    // register value of 3 lacks bit 2 and fails, while 7 passes.
    return hasBits(processor.leaf(1).ecx, osxsave, avx) && hasBits(processor.savedRegisterState(), sseState, avxState);
}

bool ownvogCheckCpuVendor(const Processor& processor) {
    const CpuidRecord record = processor.leaf(0);
    // The vendor's characters run through ebx, edx and ecx in that order. Comparing these 12 bytes
    // leaves out the terminating zero of configuredVendor.
    const uint32_t vendor[] = {record.ebx, record.edx, record.ecx};
    return std::memcmp(vendor, configuredVendor, sizeof vendor) == 0;
}

bool ownvogDetectCpuFeatures(uint64_t* mask, const Processor& processor) {
    if (!processor.cpuid) return false;
    // The cache is not keyed by processor: once ready is set, the first processor's mask answers
    // for any other.
    if (!vogCpuFeatureMask.ready) {
        vogCpuFeatureMask.bits = computeFeatureMask(processor);
        vogCpuFeatureMask.ready = 1;
    }
    *mask = vogCpuFeatureMask.bits;
    return true;
}

vogResult ownvogQueryCpuFeatures(uint64_t* mask, CpuidRecord* record, const Processor& processor) {
    // Detection into a local runs before the null check, so missing CPUID is reported even when
    // mask is null.
    uint64_t features = 0;
    if (!ownvogDetectCpuFeatures(&features, processor)) return vogWarnCpuInfoMissing;
    if (!mask) return vogErrNullPointer;
    // Must be read before the next line overwrites the tag.
    const bool requested = *mask == cpuidRequestTag;
    *mask = features;
    if (record) *record = requested ? processor.leaf(record->eax, record->ecx) : processor.leaf(1);
    return vogOk;
}

}  // namespace teskvog
