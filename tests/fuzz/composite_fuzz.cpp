/*
 * Fuzzes five signal calls with arguments drawn from a Trial. `exercise` picks one helper and a
 * length for it; the helper draws the remaining arguments, makes arrays to match, and hands the
 * resulting status to trial.note.
 */
#include "tests/fuzz/trial.h"

namespace teskvog::test {
namespace {

void countSignChanges(Trial& trial, int len) {
    trial.note(Tesk_vogsSignChangeRate_Count0_32f(trial.array<float>(len), len, trial.array<float>(1)));
}

void compensateOffset(Trial& trial, int len) {
    auto* signal = trial.array<float>(len);
    // One call in four works in place, with the signal as its own destination.
    auto* dst = trial.oneIn(4) ? signal : trial.array<float>(len);
    auto* srcLast = trial.array<float>(1);
    trial.note(Tesk_vogsCompensateOffset_32f(signal, dst, len, srcLast, trial.value<float>(), trial.value<float>()));
    // srcLast is shared with the call above, so this one goes on from whatever that one left
    // there.
    trial.note(Tesk_vogsCompensateOffset_32f_I(signal, len, srcLast, trial.value<float>(), trial.value<float>()));
}

void findPeaks(Trial& trial, int len) {
    // The range 0 to 128 includes the nearest refused size on either side of 1 to 127.
    trial.note(Tesk_vogsFindPeaks_32f8u(trial.array<float>(len), trial.array<uint8_t>(len), len, trial.usually(0, 128),
                                        trial.usually(0, 128)));
}

// Columns that exist, but for at most one.
const int32_t* columnIndices(Trial& trial, int count, int srcLen) {
    auto* indices = trial.array<int32_t>(count);
    // There is nothing to fill in here, and the draws below need at least one index and one
    // column.
    if (!indices || count < 1 || srcLen < 1) return indices;
    auto columns = randomBetween<int32_t>(count, 0, srcLen - 1, trial.between(0, 255));
    // One index is drawn again from a range that ends at srcLen, one past the last column, so a
    // bad index can occur anywhere in the list.
    columns[trial.between(0, count - 1)] = trial.usually(0, srcLen);
    // Copying bytes asks nothing of the alignment of `indices`.
    std::memcpy(static_cast<void*>(indices), columns.data(), count * sizeof(int32_t));
    return indices;
}

void copySteppedColumns(Trial& trial, int srcLen) {
    const int dstLen = trial.length(100);
    const int height = trial.length(20);
    // The trial's steps are in bytes and the call's in elements. Halving here and doubling again
    // for the image keeps both in agreement.
    const int srcStep = trial.step<int16_t>(srcLen) / 2;
    const int dstStep = trial.step<int16_t>(dstLen) / 2;
    trial.note(Tesk_vogsCopyColumn_Indirect_16s_D2(trial.image<int16_t>(srcLen, height, 2 * srcStep), srcLen, srcStep,
                                                   trial.image<int16_t>(dstLen, height, 2 * dstStep),
                                                   columnIndices(trial, dstLen, srcLen), dstLen, dstStep, height));
}

void copyListedColumns(Trial& trial, int srcLen) {
    const int dstLen = trial.length(100);
    const int height = trial.length(20);
    const int32_t* indices = columnIndices(trial, dstLen, srcLen);
    // The height may be zero or negative, and one entry is still made so that the row list isn't
    // empty.
    std::vector<int16_t*> srcRows(std::max(height, 1));
    std::vector<int16_t*> dstRows(srcRows.size());
    for (auto& row : srcRows) row = trial.array<int16_t>(srcLen);
    for (auto& row : dstRows) row = trial.array<int16_t>(dstLen);
    trial.note(Tesk_vogsCopyColumn_Indirect_16s_D2L(srcRows.data(), srcLen, dstRows.data(), indices, dstLen, height));
}

}  // namespace

void exercise(Trial& trial) {
    const auto call =
        trial.oneOf({countSignChanges, compensateOffset, findPeaks, copySteppedColumns, copyListedColumns});
    call(trial, trial.length(1000));
}

}  // namespace teskvog::test
