// A witness for Fourier transforms: the textbook radix-2 FFT, in a precision of the caller's choice.
#pragma once

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace teskvog::test {

// The sum of z[n] * exp(sign * 2 pi i n k / length) for each k. The length is a power of two.
template <class Exact>
std::vector<std::complex<Exact>> referenceFft(std::vector<std::complex<Exact>> z, int sign = -1) {
    const size_t length = z.size();
    for (size_t i = 1, j = 0; i < length; ++i) {
        size_t bit = length / 2;
        for (; j & bit; bit /= 2) j ^= bit;
        j |= bit;
        if (i < j) std::swap(z[i], z[j]);
    }
    std::vector<std::complex<Exact>> roots;
    for (size_t run = 1; run < length; run *= 2) {
        roots.resize(run);
        for (size_t k = 0; k < run; ++k) roots[k] = std::polar<Exact>(1, sign * std::numbers::pi_v<Exact> * k / run);
        for (std::complex<Exact>* group = z.data(); group < z.data() + length; group += 2 * run) {
            for (size_t k = 0; k < run; ++k) {
                const std::complex<Exact> turned = group[run + k] * roots[k];
                group[run + k] = group[k] - turned;
                group[k] += turned;
            }
        }
    }
    return z;
}

// The real and imaginary parts of bins 0 to length / 2 of a real signal.
template <class Exact, class Sample>
std::vector<Exact> referenceSpectrum(const std::vector<Sample>& signal) {
    const auto bins = referenceFft<Exact>({signal.begin(), signal.end()});
    const auto* parts = reinterpret_cast<const Exact*>(bins.data());
    return {parts, parts + 2 * (signal.size() / 2 + 1)};
}

}  // namespace teskvog::test
