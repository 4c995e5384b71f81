// Sorting in place: a quicksort, with a selection sort for short ranges and a heap sort for hostile ones.
#include <algorithm>
#include <bit>
#include <cmath>

#include "core/checks.h"
#include "core/intrinsics.h"
#include "core/routines.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr ptrdiff_t longestSelected = 9;

// An element at any address. It is moved as an integer, which no setting of the processor flushes to zero.
template <class Real>
struct [[gnu::packed]] Element {
    std::conditional_t<sizeof(Real) == 4, uint32_t, uint64_t> bits;

    [[nodiscard]] Real value() const { return bitCast<Real>(bits); }
    bool operator<(Element other) const { return value() < other.value(); }
};

template <class E>
struct Range {
    E* begin;
    E* end;
    int splitsLeft;  // before the pivots count as hostile

    [[nodiscard]] ptrdiff_t size() const { return end - begin; }
};

template <class E>
void selectionSort(Range<E> range) {
    for (E* last = range.end - 1; last > range.begin; --last) {
        E* largest = range.begin;
        auto largestValue = largest->value();
        for (E* p = range.begin + 1; p <= last; ++p) {
            largest = p->value() > largestValue ? p : largest;
            largestValue = maximum(p->value(), largestValue);
        }
        std::swap(*largest, *last);
    }
}

template <class E>
E medianOfThree(E& first, E& middle, E& last) {
    if (last < first) std::swap(first, last);
    if (last < middle) std::swap(middle, last);
    if (middle < first) std::swap(first, middle);
    return middle;
}

// Moves what is greater than the pivot behind the rest. Returns the two parts that are left to sort.
template <class E>
std::pair<Range<E>, Range<E>> split(Range<E> range) {
    E* const last = range.end - 1;
    const E pivot = medianOfThree(*range.begin, range.begin[range.size() / 2], *last);
    E* up = range.begin + 1;
    E* down = last;
    while (true) {
        while (up < down && !(pivot < *up)) ++up;
        while (up < down && pivot < *down) --down;
        if (up >= down) break;
        std::swap(*up++, *down--);
    }
    // Copies of the pivot next to the border are already in place.
    while (up > range.begin && !(*up < pivot)) --up;
    while (down < last && !(pivot < *down)) ++down;
    return {{range.begin, up + 1, range.splitsLeft - 1}, {down, range.end, range.splitsLeft - 1}};
}

template <class E>
void quicksort(E* begin, E* end) {
    // The larger part always waits, so each waiting range is at least twice as long as the next.
    Range<E> waiting[32];
    waiting[0] = {begin, end, 2 * static_cast<int>(std::bit_width(static_cast<size_t>(end - begin)))};
    for (int count = 1; count > 0;) {
        Range<E> range = waiting[--count];
        while (range.size() > longestSelected && range.splitsLeft > 0) {
            const auto [left, right] = split(range);
            const bool leftWaits = left.size() >= right.size();
            waiting[count++] = leftWaits ? left : right;
            range = leftWaits ? right : left;
        }
        if (range.size() > longestSelected) {
            std::make_heap(range.begin, range.end);
            std::sort_heap(range.begin, range.end);
        } else if (range.size() > 1) {
            selectionSort(range);
        }
    }
}

template <class Real>
vogResult sortAscending(Real* vector, int len) {
    if (const vogResult error = checkVectors(len, vector)) return error;
    auto* const elements = reinterpret_cast<Element<Real>*>(vector);
    const auto isNumber = [](Element<Real> element) { return !std::isnan(element.value()); };
    quicksort(elements, std::partition(elements, elements + len, isNumber));
    return vogOk;
}

}  // namespace

vogResult vogsSortAscend_32f_I(float* pSrcDst, int len) { return sortAscending(pSrcDst, len); }
vogResult vogsSortAscend_64f_I(double* pSrcDst, int len) { return sortAscending(pSrcDst, len); }

}  // namespace teskvog::TESKVOG_BUILD
