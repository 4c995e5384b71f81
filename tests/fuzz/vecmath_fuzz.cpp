/*
 * Calls one vector function per trial with a drawn length, operands and floating-point control
 * state, and notes its status, while the Trial keeps the arrays for comparison.
 */
#include <xmmintrin.h>

#include "tests/fuzz/trial.h"
#include "tests/signal/vecmath/functions.h"

namespace teskvog::test {
namespace {

// Now and then stretched, since values near 1 reach few of the thresholds.
float* arguments(Trial& trial, int len) {
    float* values = trial.array<float>(len);
    const float stretch = trial.oneOf({1.0F, 1.0F, 110.0F, 10100.0F});
    // A stretch of 1 skips the loop, so signalling NaNs keep their bits. The array may lie at any
    // alignment, hence the copies instead of plain float accesses.
    for (int i = 0; values && stretch != 1 && i < len; ++i) {
        float value = 0;
        std::memcpy(&value, static_cast<void*>(values + i), sizeof value);
        value *= stretch;
        std::memcpy(static_cast<void*>(values + i), &value, sizeof value);
    }
    return values;
}

}  // namespace

void exercise(Trial& trial) {
    static const std::vector<Function> functions = allFunctions();
    const Function& function = functions[trial.between(0, static_cast<int>(functions.size()) - 1)];
    const int len = trial.length(2000);
    const float exponent = trial.oneIn(2) ? static_cast<float>(trial.between(-5, 5)) : trial.value<float>();
    float* x = arguments(trial, len);
    const float* y = function.operands == Operands::two ? arguments(trial, len) : &exponent;
    float* dst = trial.oneIn(4) ? x : trial.array<float>(len);

    // Any rounding mode, traps, flags and treatment of subnormals.
    const unsigned saved = _mm_getcsr();
    // The draw stops at 0xFFFF because setting a reserved bit above it faults.
    _mm_setcsr(trial.oneIn(2) ? trial.between(0, 0xFFFF) : saved);
    const vogResult status = function.call(x, y, dst, len);
    // Restored at once, since an exception left unmasked could raise a signal in later arithmetic.
    _mm_setcsr(saved);
    trial.note(status);
}

}  // namespace teskvog::test
