// Usage: <family>_tour [TRIALS]
// Runs a fixed sequence of trials and prints a digest of their outcomes.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "tests/fuzz/trial.h"

int main(int argc, char** argv) {
    using namespace teskvog::test;
    const int trials = argc > 1 ? std::stoi(argv[1]) : 1000;
    uint64_t digest = 0;
    for (int seed = 0; seed < trials; ++seed) {
        const auto input = randomValues<uint8_t>(512, seed);
        Trial trial(input);
        exercise(trial);
        for (const auto& outcome : trial.outcomes()) {
            for (const uint8_t byte : outcome) digest = (digest ^ byte) * 0x100000001B3 + 1;
        }
    }
    std::printf("%016" PRIx64 "\n", digest);
}
