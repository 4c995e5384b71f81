// Repeatable test data.
#pragma once

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <type_traits>
#include <vector>

namespace teskvog::test {

// SplitMix64: the same sequence with every standard library.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}

    uint64_t bits() {
        uint64_t z = state_ += 0x9E3779B97F4A7C15;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }

    // Both ends included for integers (of up to 32 bits).
    template <class T>
    T between(T low, T high) {
        if constexpr (std::is_integral_v<T>) {
            return static_cast<T>(low + static_cast<int64_t>(bits() % (int64_t{high} - low + 1)));
        } else {
            return static_cast<T>(low + (double{high} - low) * (static_cast<double>(bits() >> 11) * 0x1p-53));
        }
    }

    // Any value of an integer type; -1 to 1 for a floating-point one.
    template <class T>
    T ordinary() {
        if constexpr (std::is_integral_v<T>) {
            return static_cast<T>(bits());
        } else {
            return between<T>(-1, 1);
        }
    }

    // A value at an edge of the type: zeros, limits, subnormals, infinities, NaNs.
    template <class T>
    T awkward() {
        using Limits = std::numeric_limits<T>;
        if constexpr (std::is_integral_v<T>) {
            constexpr T edges[] = {0, 1, T(-1), Limits::min(), Limits::min() + 1, Limits::max(), Limits::max() / 2 + 1};
            return edges[bits() % std::size(edges)];
        } else {
            constexpr T edges[] = {0,
                                   1,
                                   Limits::denorm_min(),
                                   Limits::min() / 3,
                                   Limits::min(),
                                   Limits::max(),
                                   Limits::infinity(),
                                   Limits::quiet_NaN(),
                                   Limits::signaling_NaN()};
            const T edge = edges[bits() % std::size(edges)];
            return bits() % 2 ? edge : -edge;
        }
    }

private:
    uint64_t state_;
};

template <class Draw>
auto generate(size_t count, uint64_t seed, Draw draw) {
    Random random(seed);
    std::vector<decltype(draw(random))> values(count);
    for (auto& value : values) value = draw(random);
    return values;
}

template <class T>
std::vector<T> randomValues(size_t count, uint64_t seed = 1) {
    return generate(count, seed, [](Random& random) { return random.ordinary<T>(); });
}

template <class T>
std::vector<T> randomBetween(size_t count, T low, T high, uint64_t seed = 1) {
    return generate(count, seed, [=](Random& random) { return random.between(low, high); });
}

// Ordinary values, a third of them replaced by awkward ones.
template <class T>
std::vector<T> awkwardValues(size_t count, uint64_t seed = 1) {
    return generate(count, seed,
                    [](Random& random) { return random.bits() % 3 ? random.ordinary<T>() : random.awkward<T>(); });
}

}  // namespace teskvog::test
