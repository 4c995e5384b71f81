/*
 * Finds the size of the largest cache through CPUID and keeps the outcome for later queries.
 * ownvogGetMaxCacheSize calls findLargestCache while the status is still notComputed. That reads
 * leaf 4 where the processor has it, and otherwise looks up the descriptor bytes of leaf 2 in the
 * table. exceedsLargestCache builds on the stored result and answers false for any status but
 * vogOk.
 */
#include "core/cache_size.h"

#include <algorithm>
#include <cstring>

#include "core/internal_status.h"

namespace teskvog {
namespace {

constexpr uint32_t KiB = 1024;
constexpr uint32_t MiB = 1024 * KiB;

// Leaf 4 describes one cache in each subleaf.
int32_t largestEnumeratedCache(const Processor& processor) {
    constexpr uint32_t noMoreCaches = 0, instructionCache = 2;
    int32_t largest = 0;
    // The bound ends the loop even if no subleaf reports the end of the list.
    for (uint32_t subleaf = 0; subleaf < 32; ++subleaf) {
        const CpuidRecord cache = processor.leaf(4, subleaf);
        const uint32_t type = cache.eax & 0x1F;
        if (type == noMoreCaches) break;
        if (type == instructionCache) continue;
        // CPUID stores each of these four numbers less one. Fields of 15, 0, 63 and 8191 mean 16
        // ways, 1 partition, 64-byte lines and 8192 sets, which multiply to 8 MiB.
        const uint32_t ways = (cache.ebx >> 22) + 1;
        const uint32_t partitions = ((cache.ebx >> 12) & 0x3FF) + 1;
        const uint32_t lineBytes = (cache.ebx & 0xFFF) + 1;
        const uint32_t sets = cache.ecx + 1;
        largest = std::max(largest, static_cast<int32_t>(ways * partitions * lineBytes * sets));
    }
    return largest;
}

// Writes `bytes` only on success, so the caller's 0 stands with either warning.
vogResult findLargestCache(int32_t& bytes, const Processor& processor) {
    const int32_t highestLeaf = ownvogMaxCpuidLeaf(processor);
    if (highestLeaf < 2 || !ownvogCheckCpuVendor(processor)) return vogWarnCpuInfoMissing;
    const int32_t found = highestLeaf >= 4 ? largestEnumeratedCache(processor)
                                           : ownvogCacheSizeFromDescriptors(vogCacheDescriptorTable, processor);
    if (found <= 0) return vogWarnCacheInfoMissing;
    bytes = found;
    return vogOk;
}

}  // namespace

// Initialized at compile time, so a query from another file's static initializer already finds
// notComputed here.
constinit CachedCacheSize vogMaxCacheSize;

constinit const CacheDescriptor vogCacheDescriptorTable[] = {
    {0xEC, 24 * MiB},  {0xEB, 18 * MiB},  {0x4D, 16 * MiB},  {0xEA, 12 * MiB},
    {0x4C, 12 * MiB},  {0xE4, 8 * MiB},   {0xDE, 8 * MiB},   {0x4B, 8 * MiB},
    {0x47, 8 * MiB},   {0x4E, 6 * MiB},   {0x4A, 6 * MiB},   {0xE3, 4 * MiB},
    {0xDD, 4 * MiB},   {0xD8, 4 * MiB},   {0x49, 4 * MiB},   {0x29, 4 * MiB},
    {0x46, 4 * MiB},   {0x48, 3 * MiB},   {0xE2, 2 * MiB},   {0xDC, 2 * MiB},
    {0xD7, 2 * MiB},   {0xD2, 2 * MiB},   {0x25, 2 * MiB},   {0x7D, 2 * MiB},
    {0x85, 2 * MiB},   {0x45, 2 * MiB},   {0xD6, 1 * MiB},   {0xD1, 1 * MiB},
    {0x23, 1 * MiB},   {0x87, 1 * MiB},   {0x7C, 1 * MiB},   {0x78, 1 * MiB},
    {0x84, 1 * MiB},   {0x44, 1 * MiB},   {0xD0, 512 * KiB}, {0x22, 512 * KiB},
    {0x7B, 512 * KiB}, {0x80, 512 * KiB}, {0x86, 512 * KiB}, {0x3E, 512 * KiB},
    {0x7F, 512 * KiB}, {0x83, 512 * KiB}, {0x43, 512 * KiB}, {0x3D, 384 * KiB},
    {0x21, 256 * KiB}, {0x7A, 256 * KiB}, {0x82, 256 * KiB}, {0x3C, 256 * KiB},
    {0x3F, 256 * KiB}, {0x42, 256 * KiB}, {0x3A, 192 * KiB}, {0x79, 128 * KiB},
    {0x39, 128 * KiB}, {0x3B, 128 * KiB}, {0x41, 128 * KiB}, {0, 0},
};

int32_t ownvogCacheSizeFromDescriptors(const CacheDescriptor* table, const Processor& processor) {
    const CpuidRecord leaf = processor.leaf(2);
    if ((leaf.eax & 0xFF) != 1) return -1;  // that byte counts the queries needed, and is no descriptor

    // Bytes that carry no descriptor are set to 0. They cannot match, since the search ends at the
    // row with descriptor 0.
    uint32_t descriptors[] = {leaf.eax & ~0xFFU, leaf.ebx, leaf.ecx, leaf.edx};
    for (uint32_t& word : descriptors) {
        if (word >> 31) word = 0;  // the register is reserved
    }
    // The order of the rows decides the result. A processor that reports both 0x7D and 0x49 gets 4
    // MiB, as the row of 0x49 comes first.
    for (; table->descriptor != 0; ++table) {
        const int wanted = static_cast<int>(table->descriptor);
        // Looks at all 16 bytes of the four registers at once; their order does not matter.
        if (std::memchr(descriptors, wanted, sizeof descriptors)) return static_cast<int32_t>(table->bytes);
    }
    return -1;
}

vogResult ownvogGetMaxCacheSize(int32_t* size, const Processor& processor) {
    if (!size) return vogErrNullPointer;
    // Once a result is stored, `processor` is no longer consulted, even if it differs from that of
    // the first call. Threads that arrive here together may each do the computation.
    if (vogMaxCacheSize.status == CachedCacheSize::notComputed) {
        int32_t bytes = 0;
        const vogResult status = findLargestCache(bytes, processor);
        vogMaxCacheSize.bytes = bytes;
        // Stored last, so a thread that sees a computed status also finds the size that belongs to
        // it.
        vogMaxCacheSize.status = status;
    }
    *size = vogMaxCacheSize.bytes;
    return vogMaxCacheSize.status;
}

bool exceedsLargestCache(size_t bytes) {
    int32_t cache = 0;
    // A job of exactly the cache's size does not exceed it.
    return ownvogGetMaxCacheSize(&cache) == vogOk && cache > 0 && bytes > static_cast<size_t>(cache);
}

}  // namespace teskvog
