/*
 * Builds and frees the plan for real transforms of 16-bit samples. vogsFFTInitAlloc_R_16s picks
 * the integer or the single-precision path from order and hint, sizes one block for the header and
 * what that path needs behind it, fills in the header and leaves the rest to buildPath. The
 * integer path's sines live in a temporary buffer and are needed only until its twiddles are
 * built. The caller's pointer is set only after every step has succeeded.
 */
#include "signal/fft/fixed_point_plan.h"

#include "core/routines.h"
#include "signal/fft/bit_reversal.h"
#include "signal/fft/plan.h"
#include "signal/fft/sine_table.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

using Plan = vogsFFTPlan_R_16s;

// The block reserves this much for the header, yet what follows starts at &plan + 1, so the
// difference is slack in front of the tables.
constexpr int headerBytes = 128;
static_assert(sizeof(Plan) <= headerBytes);

// Up to this order each table of the integer path, and its sines, fit into one 64-byte line.
constexpr int maxIntegerOrder = 3;
constexpr FFTSizes integerSizes{3 * blockAlignment, blockAlignment, 0};

constexpr int16_t oneInQ14 = 16384;

// Rounded to the nearest integer.
constexpr auto builtInSines16s = []() consteval {
    const auto exact = quarterWave<double, builtInSineOrder>();
    std::array<int16_t, lengthOf(builtInSineOrder - 2)> values{};
    // Doubling, adding 1 and halving rounds to nearest because no sine here is negative: sin(pi /
    // 4) gives 23170, then 23171 / 2 = 11585.
    for (size_t i = 0; i < values.size(); ++i) values[i] = (static_cast<int>(2 * oneInQ14 * exact[i]) + 1) / 2;
    return values;
}();

// A quarter wave in Q14.
void* ownvogsFFTInitSin_16s(int order, int16_t* dst) {
    const size_t quarter = lengthOf(order) / 4;
    for (size_t i = 0; i < quarter; ++i) dst[i] = builtInSines16s[i << (builtInSineOrder - order)];
    // The built-in table stops short of the peak, so 1 is stored separately. Order 3 gives 0,
    // 11585, 16384.
    dst[quarter] = oneInQ14;
    return nextTable(dst + quarter + 1);
}

// The whole circle in 2^order steps. Fewer than four are never read, and only get their room.
void* ownvogsFFTInitTwd_16s(int order, const int16_t* sines, int sineOrder, Rotation16s* dst) {
    const size_t quarter = lengthOf(order) / 4;
    const auto negated = [](int16_t value) { return static_cast<int16_t>(-value); };
    for (size_t i = 0; i < quarter; ++i) {
        int16_t cosine = sines[(quarter - i) << (sineOrder - order)];
        int16_t sine = sines[i << (sineOrder - order)];
        for (size_t quadrant = 0; quadrant < 4; ++quadrant) {
            dst[quadrant * quarter + i] = {cosine, sine, negated(sine), cosine};
            // A quarter turn takes (cos, sin) to (-sin, cos). At order 3, i = 1 fills entries 1,
            // 3, 5 and 7 from the one pair (11585, 11585).
            sine = std::exchange(cosine, negated(sine));
        }
    }
    return nextTable(dst + lengthOf(order));
}

void setScaling(Plan& plan, int flag) {
    if (flag == vogFFTScaleForward) plan.forwardShift = plan.order;
    if (flag == vogFFTScaleInverse) plan.inverseShift = plan.order;
    if (flag == vogFFTScaleSqrt) {
        // Order 3 needs a factor of 2^-1.5, which is a shift of 1 and the sqrt(1/2) that oddOrder
        // asks for.
        plan.forwardShift = plan.inverseShift = plan.order / 2;
        plan.oddOrder = plan.order % 2;
    }
}

void buildIntegerTables(Plan& plan, int16_t* sines) {
    ownvogsFFTInitSin_16s(plan.order, sines);
    auto* const swaps = reinterpret_cast<int32_t*>(&plan + 1);
    auto* const halfCircle = static_cast<Rotation16s*>(ownvogsFFTInitBitRevA_32f(plan.order - 1, swaps));
    // The half-length circle takes every second entry of the full-length sines.
    auto* const circle =
        static_cast<Rotation16s*>(ownvogsFFTInitTwd_16s(plan.order - 1, sines, plan.order, halfCircle));
    ownvogsFFTInitTwd_16s(plan.order, sines, plan.order, circle);
    plan.bitReversal = swaps;
    plan.complexTwiddles = halfCircle;
    plan.recombinationTwiddles = circle;
}

// Either path keeps a spectrum of 32-bit values at the start of the work buffer.
vogResult buildPath(Plan& plan, int flag, uint8_t* initBuffer) {
    int floatWorkBytes = 0;
    if (plan.usesFloatPath) {
        auto* const memory = reinterpret_cast<uint8_t*>(&plan + 1);
        const vogResult error =
            ownvogsFFTInit_R_32f(&plan.floatPlan, plan.order, flag, vogHintDefault, memory, initBuffer);
        if (error) return error;
        ownvogsFFTGetBufSize_R_32f(plan.floatPlan, &floatWorkBytes);
    } else {
        buildIntegerTables(plan, reinterpret_cast<int16_t*>(initBuffer));
    }
    // N + 2 values hold the N / 2 + 1 complex bins, which is 40 bytes at order 3.
    plan.workBytes = (lengthOf(plan.order) + 2) * sizeof(float) + floatWorkBytes;
    return vogOk;
}

}  // namespace

vogResult vogsFFTInitAlloc_R_16s(Plan** ppPlan, int order, int flag, vogHint hint) {
    if (!ppPlan) return vogErrNullPointer;
    if (!isConceivableOrder(order)) return vogErrTransformOrder;
    const bool wantsSpeed = hint == vogHintDefault || hint == vogHintSpeed;
    // Order 0 stays off the float path under any hint. With the default or speed hint, orders 1 to
    // 3 use integers.
    const bool usesFloatPath = order > (wantsSpeed ? maxIntegerOrder : 0);
    FFTSizes sizes = order == 0 ? FFTSizes{} : integerSizes;
    if (usesFloatPath) {
        const vogResult error = ownvogsFFTGetSize_R_32f(order, flag, hint, &sizes.plan, &sizes.init, &sizes.work);
        if (error) return error;
    }

    Scratch<> block(headerBytes + sizes.plan);
    if (block.failed()) return vogErrNoMemory;
    if (!isScalingFlag(flag)) return vogErrScalingFlag;
    Plan& plan = *reinterpret_cast<Plan*>(block.data());
    // setScaling writes only the fields its flag calls for, and buildPath only its own path's
    // pointers, so the others must already be 0.
    ownvogsZero_8u(&plan, sizeof plan);
    plan.kind = Plan::family.kind;
    plan.order = order;
    plan.hint = hint;
    plan.usesFloatPath = usesFloatPath;
    plan.allocated = 1;
    setScaling(plan, flag);

    if (order > 0) {
        const Scratch<> initBuffer(sizes.init);
        if (initBuffer.failed()) return vogErrNoMemory;
        if (const vogResult error = buildPath(plan, flag, initBuffer.data())) return error;
    }
    *ppPlan = reinterpret_cast<Plan*>(block.release());
    return vogOk;
}

vogResult vogsFFTFree_R_16s(Plan* pPlan) {
    if (const vogResult error = checkPlan(pPlan)) return error;
    // Has to come before vogsFree, after which the header is no longer ours to write.
    pPlan->kind = vogKindNone;
    if (pPlan->allocated) vogsFree(pPlan);
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
