/*
 * Maps each operand between two inaccessible pages and fills the readable part with one byte
 * value, so an access that reaches those pages faults at once, while a stray write beside the
 * operand shows when the destructor checks the filler.
 */
#include "tests/support/guarded.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <new>

namespace teskvog::test {
namespace {

size_t pageSize() { return static_cast<size_t>(sysconf(_SC_PAGESIZE)); }

bool holdsFiller(const unsigned char* begin, const unsigned char* end) {
    // Once the first byte matches, comparing each byte with its predecessor proves the rest; an
    // empty range passes unread.
    return begin == end || (*begin == GuardedBytes::filler && std::equal(begin + 1, end, begin));
}

}  // namespace

std::ostream& operator<<(std::ostream& out, Placement placement) {
    return out << placement.gap << " bytes from the " << (placement.side == Placement::start ? "start" : "end");
}

// Size plus gap is rounded up to whole pages: with 4096-byte pages, 100 bytes placed 1 from the
// end start at offset 3995.
GuardedBytes::GuardedBytes(size_t size, Placement placement)
    : size_(size), readableSize_((size + placement.gap + pageSize() - 1) / pageSize() * pageSize()) {
    void* mapping = mmap(nullptr, readableSize_ + 2 * pageSize(), PROT_NONE, MAP_PRIVATE | MAP_ANON, -1, 0);
    if (mapping == MAP_FAILED) throw std::bad_alloc();
    readable_ = static_cast<unsigned char*>(mapping) + pageSize();
    mprotect(readable_, readableSize_, PROT_READ | PROT_WRITE);
    std::memset(readable_, filler, readableSize_);
    data_ = readable_ + (placement.side == Placement::start ? placement.gap : readableSize_ - size - placement.gap);
}

GuardedBytes::~GuardedBytes() {
    // Both checks read the mapping, so they must precede munmap.
    EXPECT_TRUE(holdsFiller(readable_, data_)) << "written before an operand";
    EXPECT_TRUE(holdsFiller(data_ + size_, readable_ + readableSize_)) << "written after an operand";
    munmap(readable_ - pageSize(), readableSize_ + 2 * pageSize());
}

// Also true for an empty operand, or one overwritten with filler bytes.
bool GuardedBytes::untouched() const { return holdsFiller(data_, data_ + size_); }

}  // namespace teskvog::test
