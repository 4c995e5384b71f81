// The scratch buffer, the team, the control-register guard and the streaming form of the element-wise loop.
#include <atomic>

#include "core/control_register.h"
#include "core/map_lanes.h"
#include "core/scratch.h"
#include "core/team.h"
#include "tests/support/allocations.h"
#include "tests/support/compare.h"
#include "tests/support/guarded.h"
#include "tests/support/samples.h"

namespace teskvog::test {
namespace {

using namespace TESKVOG_BUILD;

TEST(Scratch, AllocatesOnlyWithoutACallersBufferAndFreesItself) {
    // The watch lets the first allocation request through and fails the second, as the last two
    // expectations show.
    const AllocationWatch watch(2);
    alignas(64) char buffer[128];
    // The caller's buffer is used from its next 64-byte boundary, so buffer + 1 becomes buffer +
    // 64.
    EXPECT_EQ(Scratch<char>(10, buffer + 1).data(), buffer + 64);
    EXPECT_FALSE(Scratch<double>(0).failed());
    // With a 64-bit size_t, this count times 8 bytes wraps round to 8, so the overflow must be
    // caught before anything is requested. The next size fits, but leaves no room for alignment.
    EXPECT_TRUE(Scratch<double>(SIZE_MAX / 8 + 2).failed());
    EXPECT_TRUE(Scratch<char>(SIZE_MAX - 8).failed());
    EXPECT_EQ(watch.requests(), 0);
    EXPECT_FALSE(Scratch<float>(3).failed());
    EXPECT_TRUE(Scratch<float>(3).failed());
}

TEST(Team, SharesCoverEveryItemOnceEvenInsideAnotherTeam) {
    const auto visitAll = [](int threads, int total) {
        std::vector<int> visits(total);
        std::atomic<int> arrived = 0;
        runTeam(threads, [&](TeamMember member) {
            const Share share = member.evenShare(total);
            // The counters are plain ints, which is sound only because shares don't overlap.
            for (ptrdiff_t i = share.begin; i < share.end(); ++i) ++visits[i];
            ++arrived;
            member.waitForTeam();
            // After the wait, all members have arrived. The count is compared with teamSize, as a
            // nested team may be smaller than requested.
            EXPECT_EQ(arrived, member.teamSize);
        });
        EXPECT_EQ(visits, std::vector(total, 1));
    };
    // Two items among three threads leave a share empty, and 101 doesn't divide evenly.
    visitAll(3, 2);
    visitAll(3, 101);
    runTeam(2, [&](TeamMember host) {
        if (host.index == 0) return;
        visitAll(1, 5);
        visitAll(3, 101);
    });
}

TEST(ControlRegister, GuardRestoresAllButTheKeptFlags) {
    // Clearing the exception flags first keeps leftovers from hiding a flag raised below.
    const ControlGuard cleanSlate(mxcsr::allFlags, 0);
    const uint32_t before = readControlRegister();
    {
        const ControlGuard guard(mxcsr::roundingField, mxcsr::roundTowardZero, mxcsr::overflowFlag);
        // Rounding toward zero turns the overflow into the largest float instead of infinity. The
        // sum is also inexact, but only the overflow flag was to be kept.
        EXPECT_EQ(pinned(pinned(3e38F) * 2), std::numeric_limits<float>::max());
    }
    EXPECT_EQ(readControlRegister(), before | mxcsr::overflowFlag);

    const uint32_t previous = ownvogSetRoundingMode(mxcsr::roundUp);
    EXPECT_GT(pinned(pinned(1.0F) + 1e-20F), 1);
    ownvogSetRoundingMode(previous);
    // Setting the previous mode puts back the rounding alone, so the precision flag raised by the
    // inexact sum stays.
    EXPECT_EQ(readControlRegister(), previous | mxcsr::precisionFlag);
}

TEST(MapLanes, StreamsAWideningAtAnyAlignment) {
    for (const Placement placement : placements) {
        // With four lanes, these lengths give less than a block, exactly one, one element over,
        // and 25 blocks with three left.
        for (const int len : {3, 4, 5, 103}) {
            const auto values = randomValues<int16_t>(len);
            const Guarded src(values);
            const Guarded<double> dst(len, placement);
            mapLanes<4, Stores::streaming>(dst.data(), len, [](auto x) { return convert<double>(x); }, src.data());
            EXPECT_TRUE(within(dst.values(), values, 0));
        }
    }
}

}  // namespace
}  // namespace teskvog::test
