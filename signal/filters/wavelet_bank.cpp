// A builder stops at the first allocation that fails, and leaves what it has made linked in for the bank's Free.
#include "signal/filters/wavelet_bank.h"

#include "core/addresses.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Builds, frees and checks one band's tree of records: a bank that owns a filter and perhaps an
// offset ring, and a filter that owns its tap tables and its history. makeBank allocates from the
// root down in one && chain, so the first failure ends it with the later pointers still null from
// allocateRecord's zeroing. freeBank walks the same tree and frees what a record points to before
// the record itself. Overloads of buildFilter and freeOwnArrays carry the differences between
// analysis and synthesis.
constexpr int lengthLimit = 1 << 28;

template <class Record>
bool build(Record*& record) {
    record = allocateRecord<Record>();
    return record != nullptr;
}

template <class ValueAt>
bool buildArray(float*& array, int count, ValueAt valueAt) {
    array = ownvogsMalloc_32f(count);
    if (!array) return false;
    for (int i = 0; i < count; ++i) array[i] = valueAt(i);
    return true;
}

bool buildRing(vogsWTRing_32f*& ring, int capacity) {
    if (!build(ring)) return false;
    ring->capacity = capacity;
    // The buffer is twice the capacity because push writes a sample in two places. The zeros act
    // as silence before the stream, and position is already 0 in the zeroed record.
    return buildArray(ring->buffer, 2 * capacity, [](int) { return 0.0F; });
}

// The caller's taps.
struct Taps {
    const float* values;
    int count;

    [[nodiscard]] float at(int k) const { return loadOne(values + k); }
    [[nodiscard]] float reversedOrZero(int i) const { return i < count ? at(count - 1 - i) : 0; }
};

// Entry i of the table is the reversed tap pick(i).
template <class Record, class Pick>
bool buildTaps(Record*& record, Taps taps, int copies, Pick pick) {
    if (!build(record)) return false;
    record->tapCount = taps.count;
    return buildArray(record->table, copies * roundUp(taps.count, 2),
                      [=](int i) { return taps.reversedOrZero(pick(i)); }) &&
           buildArray(record->values, taps.count, [=](int k) { return taps.at(k); });
}

bool buildFilter(vogsWTDecimator_32f& filter, Taps taps, int offset) {
    filter.tapCount = taps.count;
    // Only an offset of -1 gives phase 1: the first sample is then pushed without an output, and
    // the second yields the first one.
    filter.phase = offset == -1;
    // With 3 taps the table has 8 entries, picked as 0 1 0 1 2 3 2 3, which gives h2 h1 h2 h1 h0 0
    // h0 0.
    return buildTaps(filter.taps, taps, 2, [](int i) { return i / 4 * 2 + i % 2; }) &&
           buildRing(filter.history, taps.count) &&
           buildArray(filter.reversedTaps, taps.count, [=](int i) { return taps.reversedOrZero(i); });
}

bool buildFilter(vogsWTInterpolator_32f& filter, Taps taps, int offset) {
    filter.tapCount = taps.count;
    // Parity and the ring of offset / 2 inputs together make up the offset in outputs: 3 is one
    // held input, worth 2 outputs, plus parity 1. An offset of -1 has parity 1 too, but no ring.
    filter.parity = offset & 1;
    filter.evenCount = (taps.count + 1) / 2;
    filter.oddCount = taps.count / 2;
    const auto buildHalf = [=](float*& half, int count, int firstTap) {
        // A count of 0 succeeds and leaves the pointer null. With 5 taps the odd half has a count
        // of 2 and takes h[3], then h[1].
        return count == 0 || buildArray(half, count, [=](int m) { return taps.at(firstTap + 2 * (count - 1 - m)); });
    };
    return buildTaps(filter.taps, taps, 4, [](int i) { return i / 4; }) &&
           buildRing(filter.history, filter.evenCount) && buildHalf(filter.evenTaps, filter.evenCount, 0) &&
           buildHalf(filter.oddTaps, filter.oddCount, 1);
}

void freeRing(vogsWTRing_32f* ring) {
    if (ring) vogsFree(ring->buffer);
    vogsFree(ring);
}

void freeOwnArrays(const vogsWTDecimator_32f& filter) { vogsFree(filter.reversedTaps); }

void freeOwnArrays(const vogsWTInterpolator_32f& filter) {
    vogsFree(filter.evenTaps);
    vogsFree(filter.oddTaps);
}

template <class Filter>
void freeFilter(Filter* filter) {
    if (!filter) return;
    if (filter->taps) {
        vogsFree(filter->taps->values);
        vogsFree(filter->taps->table);
    }
    vogsFree(filter->taps);
    freeRing(filter->history);
    freeOwnArrays(*filter);
    vogsFree(filter);
}

template <class Bank>
void freeBank(Bank* bank) {
    if (!bank) return;
    freeFilter(bank->filter);
    freeRing(bank->offsetRing);
    vogsFree(bank);
}

template <class Bank>
Bank* makeBank(Taps taps, int offset, int delay) {
    // Keeps the sizes computed below within an int: the largest, a table of 4 * roundUp(count, 2)
    // entries, reaches 2^30 at most.
    if (taps.count >= lengthLimit || offset >= lengthLimit) return nullptr;
    Bank* bank = nullptr;
    const bool built = build(bank) && build(bank->filter) && buildFilter(*bank->filter, taps, offset) &&
                       (delay < 1 || buildRing(bank->offsetRing, delay));
    if (built) return bank;
    freeBank(bank);
    return nullptr;
}

bool isBit(int value) { return value == 0 || value == 1; }

bool validRing(const vogsWTRing_32f* ring) {
    // A position in [0, capacity) also rules out a capacity of 0 or less.
    return ring && ring->buffer && ring->position >= 0 && ring->position < ring->capacity;
}

template <class Bank>
bool validSharedParts(const Bank* bank) {
    if (!bank || !bank->filter) return false;
    const auto* taps = bank->filter->taps;
    return taps && taps->tapCount >= 1 && taps->values && taps->table && validRing(bank->filter->history) &&
           bank->filter->tapCount >= 1 && (!bank->offsetRing || validRing(bank->offsetRing));
}

}  // namespace

vogsWTFwdBank_32f* ownvogsWTFwdBankInit_32f(const float* taps, int tapCount, int offset) {
    return makeBank<vogsWTFwdBank_32f>({taps, tapCount}, offset, offset);
}

vogsWTInvBank_32f* ownvogsWTInvBankInit_32f(const float* taps, int tapCount, int offset) {
    return makeBank<vogsWTInvBank_32f>({taps, tapCount}, offset, offset / 2);
}

void ownvogsWTFwdBankFree_32f(vogsWTFwdBank_32f* bank) { freeBank(bank); }
void ownvogsWTInvBankFree_32f(vogsWTInvBank_32f* bank) { freeBank(bank); }

bool ownvogsWTFwdBankValid_32f(const vogsWTFwdBank_32f* bank) {
    return validSharedParts(bank) && bank->filter->reversedTaps && isBit(bank->filter->phase);
}

bool ownvogsWTInvBankValid_32f(const vogsWTInvBank_32f* bank) {
    if (!validSharedParts(bank)) return false;
    const vogsWTInterpolator_32f& filter = *bank->filter;
    // Null odd taps are valid because a single tap has no odd half.
    return filter.evenTaps && filter.evenCount >= 1 && (!filter.oddTaps || filter.oddCount >= 1) &&
           isBit(filter.parity);
}

}  // namespace teskvog::TESKVOG_BUILD
