// The tables of the bit-reversal permutation, for every precision, and the permutation of a block in place.
//
// rev(i) is i with the bits of its range reversed. The builders return where the next table may start, and write
// nothing for an order below 2.
#pragma once

#include <cstddef>
#include <cstdint>

namespace teskvog::TESKVOG_BUILD {

// Index form: 2 rev(i) for each i below 2^order / 4, then 0.
void* ownvogsFFTInitBitRev_32f(int order, int32_t* dst);

// Pair-swap form, over the same i: 4i and 4 rev(i) for each i below its reverse, then 0, then 4i for each other i but 0
// that is its own reverse, then 0.
void* ownvogsFFTInitBitRevA_32f(int order, int32_t* dst);

// Blocked form: the first column of tile rev(i) for each square tile i, then the pair-swap form for one tile.
void* ownvogsFFTInitBitRevLarge_32f(int order, int tileOrder, int32_t* dst);

// Moves each of `length` interleaved complex values to its reversed index, by the pair-swap table of that length.
template <class Part>
void reverseBlock(Part* block, size_t length, const int32_t* swaps);

inline constexpr auto& ownvogsFFTBlockBitRev_32f = reverseBlock<float>;
inline constexpr auto& ownvogsFFTBlockBitRev_64f = reverseBlock<double>;
inline constexpr auto& ownvogsFFTBitRev_32sc = reverseBlock<int32_t>;

}  // namespace teskvog::TESKVOG_BUILD
