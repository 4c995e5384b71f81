#include "signal/fft/bit_reversal.h"

#include "signal/fft/butterflies.h"
#include "signal/fft/sine_table.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// dst[i] = scale * rev(i) for i below count. Each doubling repeats what is there with one more bit set.
void writeReversals(int32_t* dst, size_t count, size_t scale) {
    dst[0] = 0;
    for (size_t done = 1; done < count; done *= 2) {
        const auto bit = static_cast<int32_t>(scale * count / (2 * done));
        for (size_t i = 0; i < done; ++i) dst[done + i] = dst[i] + bit;
    }
}

// Two adjacent values from each half of a block. Reversing their indices exchanges the lowest bit with the highest.
template <class Part>
struct Quartet {
    Vec<Part, 4> front, back;

    Quartet(const Part* p, size_t half) : front(load<Vec<Part, 4>>(p)), back(load<Vec<Part, 4>>(p + half)) {}

    void storeReversed(Part* p, size_t half) const {
        store(p, lowHalves(front, back));
        store(p + half, highHalves(front, back));
    }
};

}  // namespace

void* ownvogsFFTInitBitRev_32f(int order, int32_t* dst) {
    if (order < 2) return dst;
    const size_t count = lengthOf(order - 2);
    writeReversals(dst, count, 2);
    dst[count] = 0;
    return nextTable(dst + count + 1);
}

void* ownvogsFFTInitBitRevA_32f(int order, int32_t* dst) {
    if (order < 2) return dst;
    const int count = 1 << (order - 2);
    int32_t* front = dst;
    int32_t* back = dst + count;
    *back = 0;
    for (int i = 1; i < count; ++i) {
        const int reverse = reverseBits(i, count);
        if (i == reverse) *--back = 4 * i;
        if (i < reverse) {
            *front++ = 4 * i;
            *front++ = 4 * reverse;
        }
    }
    *front = 0;
    return nextTable(dst + count + 1);
}

void* ownvogsFFTInitBitRevLarge_32f(int order, int tileOrder, int32_t* dst) {
    const size_t tiles = lengthOf(order - 2 * tileOrder);
    writeReversals(dst, tiles, lengthOf(tileOrder));
    return ownvogsFFTInitBitRevA_32f(2 * tileOrder, dst + tiles);
}

template <class Part>
void reverseBlock(Part* block, size_t length, const int32_t* swaps) {
    if (length < 4) return;
    const size_t half = length;  // in parts, of which a value has two
    for (; *swaps != 0; swaps += 2) {
        Part* const first = block + swaps[0];
        Part* const second = block + swaps[1];
        const Quartet<Part> fromFirst(first, half), fromSecond(second, half);
        fromFirst.storeReversed(second, half);
        fromSecond.storeReversed(first, half);
    }
    // The 0 that ends the pairs is also the first index that is its own reverse.
    do {
        Quartet<Part>(block + *swaps, half).storeReversed(block + *swaps, half);
    } while (*++swaps != 0);
}

template void reverseBlock(float*, size_t, const int32_t*);
template void reverseBlock(double*, size_t, const int32_t*);
template void reverseBlock(int32_t*, size_t, const int32_t*);

}  // namespace teskvog::TESKVOG_BUILD
