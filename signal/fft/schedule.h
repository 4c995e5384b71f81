// Which method serves an order, and in which passes. The table builders and the cores must agree on all of it.
//
// An order here is that of the complex transform. A pass joins `radix` adjacent runs, each the transform of one
// subsequence, into one longer run.
#pragma once

#include <cstddef>
#include <type_traits>

namespace teskvog::TESKVOG_BUILD {

inline constexpr int maxRealKernelOrder = 5;
inline constexpr int maxComplexKernelOrder = 6;

// From this order of its own on, a real transform goes through the complex one of half its length.
inline constexpr int minRecombinedOrder = 5;

constexpr size_t lengthOf(int order) { return size_t{1} << order; }

template <class Real>
struct Schedule;

template <>
struct Schedule<float> {
    static constexpr int maxLargeOrder = 18;
    static constexpr int tileOrder = 6;

    static constexpr int firstPassBits(int /*order*/) { return 2; }

    // The base-2 logarithm of the radix of the pass that finds runs of order `done`.
    static constexpr int passBits(int order, int done) {
        const int left = order - done;
        const bool radix8 = left == 3 || (left >= 5 && done >= 3 && order <= 11) || (done == 4 && order % 2 == 1);
        return radix8 ? 3 : 2;
    }
};

template <>
struct Schedule<double> {
    static constexpr int maxLargeOrder = 17;
    static constexpr int tileOrder = 5;

    static constexpr int firstPassBits(int order) { return order <= 10 ? 3 : 2; }

    static constexpr int passBits(int order, int done) {
        const int left = order - done;
        if (left == 2 || left == 4) return 2;
        if (order < 11) return 3;
        if (order == 11) return done < 5 ? 3 : 2;
        return order % 2 == 1 && (order < 15 || done != 8) ? 3 : 2;
    }
};

// So many complex values run their early passes together, while they lie in the first-level cache.
template <class Real>
inline constexpr size_t cacheBlockLength = 16384 / (2 * sizeof(Real));

// ---- The huge orders see their data as rows, and join the rows a strip of columns at a time ----

// The side of a tile of the bit reversal, and the width of a strip.
template <class Real>
inline constexpr size_t tileSide = lengthOf(Schedule<Real>::tileOrder);

// The base-2 logarithm of the number of rows.
template <class Real>
constexpr int rowBits(int order) {
    return order <= Schedule<Real>::maxLargeOrder + 4 ? 4 : 8;
}

// Of the pass over a strip that has `left` bits of the row number still to join. The last is always radix 4.
constexpr int stripPassBits(int left) { return left == 2 || left == 4 || left == 6 ? 2 : 3; }

}  // namespace teskvog::TESKVOG_BUILD
