// The drivers of the real DFT of odd length. Its stages cannot work in place, so they go to and fro between two arrays.
#include "signal/dft/odd_real.h"

#include "signal/dft/direct_sums.h"
#include "signal/dft/mixed_radix.h"
#include "signal/dft/odd_real_stages.h"
#include "signal/dft/stages.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Follows the stage order and block layout of the complex driver, but strides and offsets count
// single floats.
void runFirstStage(const vogsDFTPlan& plan, const float* src, float* dst, float* scratch) {
    const vogsDFTStage& next = plan.stages[plan.stageCountLessTwo];
    const vogsDFTStage& first = plan.stages[plan.stageCountLessTwo + 1];
    if (!isGenericRadix(first.radix)) {
        return realFirstStageOf(first.radix)(src, next.stride, dst, next.radix, next.blocks, plan.digitReversal);
    }
    for (ptrdiff_t block = 0; block < next.blocks; ++block) {
        ownvogsRDFTFwdFirst_RadAny_32f(src + plan.digitReversal[block], next.stride,
                                       dst + block * next.radix * first.radix, first.radix, next.radix,
                                       first.directTable, scratch);
    }
}

void runTwiddleStage(const vogsDFTStage& stage, const float* src, float* dst, float* scratch) {
    if (!isGenericRadix(stage.radix)) {
        return realTwiddleStageOf(stage.radix)(src, dst, stage.count, stage.blocks, stage.twiddles);
    }
    for (ptrdiff_t block = 0; block < stage.blocks; ++block) {
        const ptrdiff_t at = block * stage.radix * stage.count;
        ownvogsRDFTFwdTwd_RadAny_32f(src + at, dst + at, stage.radix, stage.count, stage.directTable, stage.twiddles,
                                     scratch);
    }
}

// Every stage before that of this level, starting in whichever array lets the last of them write `rows`.
void sweep(const vogsDFTPlan& plan, const float* src, int level, float* rows, float* spare, float* scratch) {
    // The stage just before this level must write `rows`, and the ones before it alternate. With
    // level 0 and stages 3, 2 and 1 to run, they write rows, spare and rows.
    const auto outputOf = [=](int stage) { return (stage - level) % 2 ? rows : spare; };
    runFirstStage(plan, src, outputOf(plan.stageCountLessTwo + 1), scratch);
    for (int i = plan.stageCountLessTwo; i > level; --i) {
        runTwiddleStage(plan.stages[i], outputOf(i + 1), outputOf(i), scratch);
    }
}

// The first `length` floats of `work` hold the rows, and deeper levels use what follows. A level
// of length 6561 keeps its rows in floats 0 to 6560, and the next level's work starts at 6561. The
// rows are computed in turn, so they reuse that space.
void ownvogsDFTFwdOddRealLevel_32f(const vogsDFTPlan* plan, const float* src, float* dst, int level, float* work) {
    const vogsDFTStage& stage = plan->stages[level];
    const ptrdiff_t length = ptrdiff_t{stage.radix} * stage.count;
    float* rows = work;
    float* rest = work + length;
    if (splitsDepthFirst(*plan, level)) {
        for (ptrdiff_t row = 0; row < stage.radix; ++row) {
            ownvogsDFTFwdOddRealLevel_32f(plan, src + row * stage.stride, rows + row * stage.count, level + 1, rest);
        }
    } else if (src == dst) {
        // In place, dst still holds the input while the sweep reads it, so the spare array has to
        // come from `rest`, with the scratch behind it. Otherwise dst itself can be the spare,
        // which needs `length` fewer floats of work.
        sweep(*plan, src, level, rows, rest, rest + length);
    } else {
        sweep(*plan, src, level, rows, dst, rest);
    }
    // The rows are complete and `rest` is free again, so it can serve as scratch here. This is
    // also the first write to dst when src and dst are the same.
    runTwiddleStage(stage, rows, dst, rest);
}

}  // namespace

void ownvogsDFTFwdOddReal_32f(const vogsDFTPlan* plan, const float* src, float* dst, void* work) {
    ownvogsDFTFwdOddRealLevel_32f(plan, src, dst, 0, static_cast<float*>(work));
}

void ownvogsDFTDirectOddReal_32f(const float* src, float* dst, int length, const vogsDFTDirectTable* table,
                                 void* work) {
    // Treats the whole length as one radix, with neighbouring inputs and outputs. The table must
    // therefore have been built for this very length.
    directRealSums(table, length, src, 1, dst, 1, work);
}

}  // namespace teskvog::TESKVOG_BUILD
