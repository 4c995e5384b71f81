// The drivers of the mixed-radix complex DFT.
#include "signal/dft/mixed_radix.h"

#include "core/addresses.h"
#include "core/allocator.h"
#include "signal/dft/interleaved.h"
#include "signal/dft/stages.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Works in place, as a unit is loaded whole before it is stored; len must be a multiple of 4. Four
// real parts followed by four imaginary parts become four re, im pairs.
void ownvogsDFTSplit4ToComplex_32fc(vogComplex32f* data, ptrdiff_t len) {
    for (ptrdiff_t i = 0; i < len; i += 4) store(data + i, interleaved(load<QuadUnit>(data + i)));
}

// The stages are stored in reverse order of execution: the one at the highest index runs first,
// and stages[0] last. The stage after the first gives the layout, since its radix is the number of
// butterflies in a block. If that radix is 5 with stride 1, the inputs of a first butterfly lie 5
// apart.
void runFirstStage(Direction direction, const vogsDFTPlan& plan, const vogComplex32f* src, vogComplex32f* dst,
                   void* scratch) {
    const vogsDFTStage& next = plan.stages[plan.stageCountLessTwo];
    const vogsDFTStage& first = plan.stages[plan.stageCountLessTwo + 1];
    if (!isGenericRadix(first.radix)) {
        return firstStageOf(first.radix, direction)(src, next.stride, dst, next.radix, next.blocks, plan.digitReversal);
    }
    for (ptrdiff_t block = 0; block < next.blocks; ++block) {
        genericFirstStageOf(direction)(src + plan.digitReversal[block], next.stride,
                                       dst + block * next.radix * first.radix, first.radix, next.radix,
                                       first.directTable, scratch);
    }
}

void runTwiddleStage(Direction direction, const vogsDFTStage& stage, const vogComplex32f* src, vogComplex32f* dst,
                     void* scratch) {
    if (!isGenericRadix(stage.radix)) {
        return twiddleStageOf(stage.radix, direction)(src, dst, stage.count, stage.blocks, stage.twiddles);
    }
    // The kernels for fixed radices walk the blocks themselves, while the generic stage handles
    // one block per call. The blocks share one twiddle table.
    for (ptrdiff_t block = 0; block < stage.blocks; ++block) {
        const ptrdiff_t at = block * stage.radix * stage.count;
        genericTwiddleStageOf(direction)(src + at, dst + at, stage.radix, stage.count, stage.directTable,
                                         stage.twiddles, scratch);
    }
}

// The result is interleaved, whatever form the data have.
void runLastStage(Direction direction, const vogsDFTStage& stage, const vogComplex32f* src, vogComplex32f* dst,
                  void* scratch) {
    const bool quadSplit = stage.count % 4 == 0;
    // The constant takes the place of the block count and makes the kernel interleave as it
    // stores, which saves a second pass. The generic stage has no such mode, so its quad-split
    // result is converted afterwards.
    if (quadSplit && !isGenericRadix(stage.radix)) {
        return twiddleStageOf(stage.radix, direction)(src, dst, stage.count, oneBlockToInterleaved, stage.twiddles);
    }
    runTwiddleStage(direction, stage, src, dst, scratch);
    if (quadSplit) ownvogsDFTSplit4ToComplex_32fc(dst, ptrdiff_t{stage.radix} * stage.count);
}

// Declared ahead because transformRows and transformLevel call each other.
template <Direction direction>
void transformLevel(const vogsDFTPlan* plan, const vogComplex32f* src, vogComplex32f* dst, int level, void* scratch);

constexpr auto& ownvogsDFTFwdMixedLevel_32fc = transformLevel<Direction::forward>;
constexpr auto& ownvogsDFTInvMixedLevel_32fc = transformLevel<Direction::inverse>;

// The transforms that the stage of this level combines.
void transformRows(Direction direction, const vogsDFTPlan* plan, const vogComplex32f* src, vogComplex32f* dst,
                   int level, void* scratch) {
    if (splitsDepthFirst(*plan, level)) {
        const auto transformRow =
            direction == Direction::forward ? ownvogsDFTFwdMixedLevel_32fc : ownvogsDFTInvMixedLevel_32fc;
        const vogsDFTStage& stage = plan->stages[level];
        for (ptrdiff_t row = 0; row < stage.radix; ++row) {
            // A row takes every stride-th input and fills `count` consecutive outputs. The rows
            // run one after the other and can share the scratch.
            transformRow(plan, src + row * stage.stride, dst + row * stage.count, level + 1, scratch);
        }
        return;
    }
    // measureStages lets the block counts grow below the same limit, longestSweep, so they cover
    // just this sweep. Changing the limit in one place would break the digit reversal.
    runFirstStage(direction, *plan, src, dst, scratch);
    // Ends before the stage of this level, which is left to the caller: transformLevel runs it in
    // place, and transform runs it with interleaved output.
    for (int i = plan->stageCountLessTwo; i > level; --i)
        runTwiddleStage(direction, plan->stages[i], dst, dst, scratch);
}

template <Direction direction>
void transformLevel(const vogsDFTPlan* plan, const vogComplex32f* src, vogComplex32f* dst, int level, void* scratch) {
    transformRows(direction, plan, src, dst, level, scratch);
    runTwiddleStage(direction, plan->stages[level], dst, dst, scratch);
}

void transform(Direction direction, const vogsDFTPlan* plan, const vogComplex32f* src, vogComplex32f* dst, void* work) {
    const vogsDFTStage& last = plan->stages[0];
    vogComplex32f* rows = dst;
    void* scratch = work;
    // The first stage reads its input in scattered order, so writing to the same array would
    // destroy values still needed. In place, the rows are therefore built in `work`, and the
    // scratch starts at the next aligned address after them. Otherwise dst holds the rows and the
    // last stage overwrites them.
    if (src == dst) {
        rows = static_cast<vogComplex32f*>(work);
        scratch = ownvogAlignPtr(rows + ptrdiff_t{last.radix} * last.count, blockAlignment);
    }
    transformRows(direction, plan, src, rows, 0, scratch);
    runLastStage(direction, last, rows, dst, scratch);
}

}  // namespace

void ownvogsDFTFwdMixed_32fc(const vogsDFTPlan* plan, const vogComplex32f* src, vogComplex32f* dst, void* work) {
    transform(Direction::forward, plan, src, dst, work);
}

void ownvogsDFTInvMixed_32fc(const vogsDFTPlan* plan, const vogComplex32f* src, vogComplex32f* dst, void* work) {
    transform(Direction::inverse, plan, src, dst, work);
}

}  // namespace teskvog::TESKVOG_BUILD
