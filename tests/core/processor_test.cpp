// The load-time choices and the cache query, on made-up processors.
#include <gtest/gtest.h>
#include <omp.h>

#include <cstring>
#include <map>

#include "core/internal_status.h"
#include "tests/support/settings.h"

namespace teskvog::test {
namespace {

// These are bit positions in ECX of CPUID leaf 1, so they can be joined with | to describe a
// processor.
constexpr uint32_t sse3 = 1 << 0, ssse3 = 1 << 9, fma = 1 << 12, sse41 = 1 << 19, osxsave = 1 << 27, avx = 1 << 28;

// The callbacks capture nothing, so the leaves and the saved state they read must be static. Each
// test therefore calls reset first, or inherits what an earlier test left behind.
class MadeUpProcessor : public testing::Test {
protected:
    // Looking up a leaf that isn't in the map inserts an empty record, so undescribed leaves read
    // as zeros.
    static inline std::map<std::pair<uint32_t, uint32_t>, CpuidRecord> leaves;
    static inline uint64_t savedState;
    static constexpr Processor processor{
        [](CpuidRecord* record, uint32_t leaf, uint32_t subleaf) { *record = leaves[{leaf, subleaf}]; },
        [] { return savedState; }};

    // A processor of the configured vendor about which the library knows nothing yet.
    static void reset(uint32_t highestLeaf, uint32_t leaf1Ecx = 0) {
        // The real vendor words are kept so that the vendor check passes; only EAX, the highest
        // leaf, is made up.
        CpuidRecord vendor = thisProcessor.leaf(0);
        vendor.eax = highestLeaf;
        // Assigning the whole map drops leaves added for an earlier case.
        leaves = {{{0, 0}, vendor}, {{1, 0}, {0, 0, leaf1Ecx, 0}}};
        savedState = 6;
        forget();
    }

    // The library computes both values once, so without this a new description would still get the
    // old answers.
    static void forget() {
        vogCpuFeatureMask.ready = 0;
        vogMaxCacheSize.status = CachedCacheSize::notComputed;
    }

    static uint64_t features() {
        uint64_t mask = 0;
        EXPECT_EQ(ownvogQueryCpuFeatures(&mask, nullptr, processor), vogOk);
        return mask;
    }

    static std::pair<vogResult, int32_t> cache() {
        // Starting at -1 tells a call that writes 0 from one that writes nothing.
        int32_t size = -1;
        const vogResult status = ownvogGetMaxCacheSize(&size, processor);
        return {status, size};
    }

    void SetUp() override {
        // reset copies this machine's vendor, so elsewhere the expected statuses would not hold.
        if (!ownvogCheckCpuVendor()) GTEST_SKIP() << "the library is configured for another vendor";
    }
    void TearDown() override { forget(); }

private:
    // As members, both guards span SetUp to TearDown, around the ownvogLibraryInit calls that
    // change the variant and the thread count.
    ScopedVariant variant_{vogCpuVariantIndex};
    ScopedThreads threads_{1};
};

TEST_F(MadeUpProcessor, VariantIsTheHighestUsableLevel) {
    // AVX needs its own bit, osxsave and a saved state of 6: with a state of 2 the choice falls
    // back to SSE4.1. The last case has no lower SSE bits, so the levels are not tested as a
    // chain.
    const struct {
        uint32_t ecx;
        uint64_t state;
        CpuVariant variant;
    } cases[] = {
        {0, 6, variantSse2},
        {sse3, 6, variantSse3},
        {sse3 | ssse3, 6, variantSsse3},
        {sse41, 6, variantSse41},
        {sse41 | avx, 6, variantSse41},
        {sse41 | avx | osxsave, 2, variantSse41},
        {avx | osxsave, 6, variantAvx},
    };
    for (const auto& c : cases) {
        reset(1, c.ecx);
        // This must follow reset, which sets the state to 6.
        savedState = c.state;
        EXPECT_EQ(ownvogLibraryInit(processor), vogOk);
        EXPECT_EQ(vogCpuVariantIndex, c.variant) << std::hex << c.ecx;
    }
}

TEST_F(MadeUpProcessor, AnotherVendorOnlyWarnsAndHasNoCacheSize) {
    // The vendor name is spread over three registers, and flipping one bit in each in turn shows
    // that all of them are compared.
    for (const auto word : {&CpuidRecord::ebx, &CpuidRecord::ecx, &CpuidRecord::edx}) {
        reset(4, sse41);
        leaves[{0, 0}].*word ^= 1;
        EXPECT_EQ(ownvogLibraryInit(processor), vogWarnCpuVendor);
        EXPECT_EQ(vogCpuVariantIndex, variantSse41);
        EXPECT_EQ(cache(), std::pair(vogWarnCpuInfoMissing, 0));
    }
}

TEST_F(MadeUpProcessor, WithoutCpuidTheBaseBuildRuns) {
    const Processor mute{};
    // Both pointers are null, yet the warning comes back, so the missing CPUID is noticed before
    // the null mask.
    EXPECT_EQ(ownvogQueryCpuFeatures(nullptr, nullptr, mute), vogWarnCpuInfoMissing);
    ownvogLibraryInit(mute);
    EXPECT_EQ(vogCpuVariantIndex, variantSse2);
}

TEST_F(MadeUpProcessor, FeatureMaskReadsOnlyLeavesThatExist) {
    const CpuidRecord everything{~0U, ~0U, ~0U, ~0U};
    const auto describe = [&](uint32_t highest, uint32_t highestExtended, uint32_t signature) {
        reset(highest);
        // Assigned after reset, which empties the map, and before EAX of leaf 1 is narrowed to the
        // signature.
        leaves[{1, 0}] = leaves[{7, 0}] = leaves[{0x80000001, 0}] = leaves[{0x20000001, 0}] = everything;
        leaves[{1, 0}].eax = signature;
        leaves[{0x80000000, 0}].eax = highestExtended;
    };
    describe(7, 0x80000001, 0xB10);
    EXPECT_EQ(features(), 0x8007FFFF);
    // Leaf 7 now lies above the highest leaf 6, and 0x80000001 above 0x80000000. Both still hold
    // all ones, which must not reach the mask.
    describe(6, 0x80000000, 0x610);
    EXPECT_EQ(features(), 0x6FFF);
    describe(7, 0, 0xB00);
    leaves[{1, 0}].ecx = ~fma;
    EXPECT_EQ(features(), 0x37FFF);
    leaves.clear();
    EXPECT_EQ(features(), 0x37FFF) << "the mask is computed once";
}

TEST_F(MadeUpProcessor, RequestTagSelectsTheLeafReturned) {
    reset(4, sse3);
    leaves[{4, 1}] = {11, 12, 13, 14};
    uint64_t mask = 0;
    // The eight letters fill the mask exactly, without a terminator. With this tag, EAX and ECX of
    // the record name the leaf and subleaf wanted, here 4 and 1.
    std::memcpy(&mask, "getinfoa", sizeof mask);
    CpuidRecord record{4, 0, 1, 0};
    EXPECT_EQ(ownvogQueryCpuFeatures(&mask, &record, processor), vogOk);
    EXPECT_EQ(mask, featureSse3);
    EXPECT_EQ(record.edx, 14);
    // The first call overwrote the tag with the feature mask, so this one returns leaf 1 instead.
    EXPECT_EQ(ownvogQueryCpuFeatures(&mask, &record, processor), vogOk);
    EXPECT_EQ(record.ecx, sse3);
    EXPECT_EQ(ownvogQueryCpuFeatures(nullptr, &record, processor), vogErrNullPointer);
}

TEST_F(MadeUpProcessor, CacheSizeIsTheLargestEnumeratedDataCache) {
    reset(4);
    EXPECT_EQ(cache(), std::pair(vogWarnCacheInfoMissing, 0));
    reset(4);
    // EBX encodes 16 ways, one partition and 64-byte lines, each less one, so a cache holds 1024
    // bytes per set. 1 << 13 sets make 8 MiB. The 32 MiB entry of type 2 is an instruction cache
    // and doesn't count.
    const auto sixteenWays = [](uint32_t type, uint32_t sets) { return CpuidRecord{type, 15 << 22 | 63, sets - 1, 0}; };
    leaves[{4, 0}] = sixteenWays(1, 32);
    leaves[{4, 1}] = sixteenWays(2, 1 << 15);
    leaves[{4, 2}] = sixteenWays(3, 1 << 13);
    leaves[{4, 3}] = sixteenWays(3, 256);
    leaves[{4, 5}] = sixteenWays(3, 1 << 16);  // after the end of the list
    EXPECT_EQ(cache(), std::pair(0, 8 << 20));
    leaves.clear();
    EXPECT_EQ(cache(), std::pair(0, 8 << 20)) << "the size is computed once";
    EXPECT_EQ(ownvogGetMaxCacheSize(nullptr), vogErrNullPointer);
}

TEST_F(MadeUpProcessor, OlderProcessorsDescribeTheirCachesByDescriptor) {
    // Descriptors are single bytes. 0x43 gives 512 KiB and 0x49 gives 4 MiB, and the larger wins.
    // A register with its top bit set is skipped, as in the third case, and a low byte of EAX
    // other than 1 yields nothing.
    const std::pair<CpuidRecord, int32_t> cases[] = {
        {{0x302C01, 0, 0, 0x43}, 512 << 10},
        {{0x4301, 0x49000000, 0, 0}, 4 << 20},
        {{0x4301, 0, 0x80000049, 0}, 512 << 10},
        {{0x4302, 0, 0, 0}, 0},
        {{0x302C01, 0, 0, 0}, 0},
    };
    for (const auto& [descriptors, size] : cases) {
        reset(2);
        leaves[{2, 0}] = descriptors;
        EXPECT_EQ(cache(), std::pair(size ? vogOk : vogWarnCacheInfoMissing, size));
    }
    // Without even leaf 2 the status is a different warning.
    reset(1);
    EXPECT_EQ(cache(), std::pair(vogWarnCpuInfoMissing, 0));
}

TEST_F(MadeUpProcessor, ThreadCountIsTheSmallerOfProcessorsAndLimit) {
    reset(1);
    const int savedLimit = omp_get_max_threads();
    // Three more than the processor count makes the processors the smaller of the two.
    for (const int limit : {1, omp_get_num_procs() + 3}) {
        omp_set_num_threads(limit);
        ownvogLibraryInit(processor);
        EXPECT_EQ(ownvogGetNumThreads(), limit == 1 ? 1 : omp_get_num_procs());
    }
    omp_set_num_threads(savedLimit);

    ownvogSetNumThreads(77);
    // The refused 0 must leave the count at 77, and so must the second load-time initialisation
    // below.
    EXPECT_EQ(ownvogSetNumThreads(0), vogErrBadSize);
    ownvogLibraryLoadInit();  // the loader has run it already
    EXPECT_EQ(ownvogGetNumThreads(), 77);
}

}  // namespace
}  // namespace teskvog::test
