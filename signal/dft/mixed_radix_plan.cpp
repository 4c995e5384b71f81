// The factors, stage records and tables of a mixed-radix plan.
#include <algorithm>
#include <bit>

#include "core/scratch.h"
#include "signal/dft/direct_dft.h"
#include "signal/dft/mixed_radix.h"
#include "signal/dft/stages.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr int largestFactor = 50;
constexpr int largestLastFactorOfQuads = 150;  // four columns at a time make a large radix affordable

// A 4 joins the leading 2 or 4, and the even factor then changes places with the last, so as to run first.
void orderStages(vogsDFTPlan& plan) {
    vogsDFTStage* stages = plan.stages;
    if (stages[1].radix == 4) {
        stages[0].radix *= 4;
        for (int i = 1; i <= plan.stageCountLessTwo + 1; ++i) stages[i].radix = stages[i + 1].radix;
        --plan.stageCountLessTwo;
    }
    if (stages[0].radix % 2 == 0) std::swap(stages[0].radix, stages[plan.stageCountLessTwo + 1].radix);
}

void measureStages(vogsDFTPlan& plan, int length) {
    int stride = 1;
    int blocks = 1;
    for (int i = 0; i <= plan.stageCountLessTwo + 1; ++i) {
        vogsDFTStage& stage = plan.stages[i];
        stage.count = length / stage.radix;
        stage.stride = stride;
        if (i <= plan.stageCountLessTwo) stage.blocks = blocks;
        if (length <= longestSweep) blocks *= stage.radix;
        stride *= stage.radix;
        length = stage.count;
    }
}

// Twiddle (column, row) is base[column * row * step]. The columns are stored in units, as the stage's kernel reads
// them: four in quad-split form, two after a lone first column if their number is odd, or one.
void fillTwiddles(const vogsDFTStage& stage, bool oddReal, const vogComplex32f* base, ptrdiff_t step) {
    const bool generic = isGenericRadix(stage.radix);
    const int firstRow = generic ? 0 : 1;
    const ptrdiff_t width = stage.count % 4 == 0 ? 4 : generic || oddReal ? 1 : 2;
    const ptrdiff_t unpaired = stage.count % width;

    auto* unit = reinterpret_cast<float*>(stage.twiddles + unpaired * (stage.radix - firstRow));
    for (ptrdiff_t column = unpaired; column < stage.count; column += width) {
        for (ptrdiff_t row = firstRow; row < stage.radix; ++row, unit += 2 * width) {
            for (ptrdiff_t i = 0; i < width; ++i) {
                const vogComplex32f twiddle = base[(column + i) * row * step];
                unit[width == 4 ? i : 2 * i] = twiddle.re;
                unit[width == 4 ? i + 4 : 2 * i + 1] = twiddle.im;
            }
        }
    }
}

// Where the input of each block of the first stage begins, within one sweep.
void fillDigitReversal(const vogsDFTPlan& plan) {
    int32_t* offsets = plan.digitReversal;
    offsets[0] = 0;
    int size = 1;
    for (int i = plan.stageCountLessTwo - 1; i >= 0; --i) {
        const int radix = plan.stages[i].radix;
        const int digits = size < plan.stages[plan.stageCountLessTwo].blocks ? radix : 1;
        for (int digit = digits - 1; digit >= 0; --digit) {
            for (int e = 0; e < size; ++e) offsets[digit * size + e] = radix * offsets[e] + digit;
        }
        size *= digits;
    }
}

// Stages share the table of a generic radix for as long as no other generic radix comes between them.
bool buildDirectTables(vogsDFTPlan& plan, const vogComplex32f* base, int baseLength) {
    const vogsDFTStage* builtLast = nullptr;
    for (int i = 0; i <= plan.stageCountLessTwo + 1; ++i) {
        vogsDFTStage& stage = plan.stages[i];
        if (!isGenericRadix(stage.radix)) continue;
        stage.directTable = builtLast && builtLast->radix == stage.radix
                                ? builtLast->directTable
                                : ownvogsDFTDirectInit_32fc(stage.radix, base, baseLength);
        if (!stage.directTable) return false;
        builtLast = &stage;
    }
    return true;
}

// The data of a transform in place, then the scratch of the generic radices, each with room for alignment.
int32_t workSizeOf(const vogsDFTPlan& plan, int length) {
    int scratch = 0;
    for (const vogsDFTStage& stage : plan.stages) {
        if (isGenericRadix(stage.radix)) scratch = std::max(scratch, stage.radix * (stage.count % 4 == 0 ? 4 : 1));
    }
    return static_cast<int32_t>((length + scratch) * sizeof(vogComplex32f) + 2 * blockAlignment);
}

}  // namespace

// The radices come as a 2 or a 6, then the 4s, then the odd primes in ascending order.
bool adoptFactors(vogsDFTPlan& plan, int length) {
    int factors[vogsDFTPlan::mostStages];
    int count = 0;
    int rest = length;
    const auto take = [&](int factor) {
        rest /= factor;
        if (factor == 3 && count == 1 && factors[0] == 2) {
            factors[0] = 6;
        } else {
            factors[count++] = factor;
        }
    };

    if (std::countr_zero(static_cast<unsigned>(length)) % 2) take(2);
    while (rest % 4 == 0) take(4);
    for (int p = 3; rest >= p * p;) {
        if (rest % p == 0) {
            take(p);
        } else if ((p += 2) > largestFactor) {
            return false;
        }
    }
    if (count == 0 || rest > (length % 4 ? largestFactor : largestLastFactorOfQuads)) return false;
    take(rest);

    for (int i = 0; i < count; ++i) plan.stages[i].radix = factors[i];
    plan.stageCountLessTwo = count - 2;
    plan.mixedRadix = 1;
    return true;
}

vogResult ownvogsDFTPlanInit_32fc(vogsDFTPlan* plan, int length, const vogComplex32f* base, int baseLength) {
    orderStages(*plan);
    measureStages(*plan, length);
    plan->workSize = workSizeOf(*plan, length);
    if (!buildDirectTables(*plan, base, baseLength)) return vogErrNoMemory;

    for (int i = 0; i <= plan->stageCountLessTwo; ++i) {
        vogsDFTStage& stage = plan->stages[i];
        stage.twiddles = Scratch<vogComplex32f>(static_cast<size_t>(stage.radix) * stage.count).release();
        if (!stage.twiddles) return vogErrNoMemory;
        fillTwiddles(stage, plan->oddReal, base, ptrdiff_t{stage.stride} * (baseLength / length));
    }

    plan->digitReversal = Scratch<int32_t>(plan->stages[plan->stageCountLessTwo].blocks).release();
    if (!plan->digitReversal) return vogErrNoMemory;
    fillDigitReversal(*plan);
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
