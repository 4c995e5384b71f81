/*
 * Makes a fuzz trial call vector or row routines with drawn arguments and records the statuses
 * they return. exercise picks an entry from a table, draws a length and passes the trial and the
 * length on to it. Where the parameter types tell enough, callWithVectors and reduce take the
 * signature apart and have operandFor build an argument for each type. Routines whose integers
 * come in another order, or whose arrays differ in length, get a function of their own. One Trial
 * goes through all of this, as the source of numbers and arrays and as the place where statuses
 * are noted.
 */
#include <tuple>
#include <utility>

#include "tests/fuzz/trial.h"

namespace teskvog::test {
namespace {

// As often a hint or a type as a scale factor.
int smallInt(Trial& trial) { return trial.oneIn(2) ? trial.between(0, 4) : trial.usually(-70, 40); }

// Builds an argument from its type alone: an array for a pointer, the length for the first int, a
// small number for a later int, and a drawn value for the rest. lengthGiven is shared by the calls
// for one routine and remembers whether the length has been handed out.
template <class Argument>
Argument operandFor(Trial& trial, int len, bool& lengthGiven) {
    using Element = std::remove_const_t<std::remove_pointer_t<Argument>>;
    // Complex elements must be caught before the plain pointers, since they are pointers too.
    // Their array is drawn as twice as many scalars of the type of re, so 10 elements take 20
    // numbers. The product is formed in ptrdiff_t, as it need not fit an int.
    if constexpr (std::is_class_v<Element>) {
        return reinterpret_cast<Argument>(trial.array<decltype(Element::re)>(ptrdiff_t{2} * len));
    } else if constexpr (std::is_pointer_v<Argument>) {
        return trial.array<Element>(len);
    } else if constexpr (std::is_same_v<Argument, int>) {
        // The exchange returns the old flag and leaves it true, so the first int sees false and
        // becomes len, while the ones after it draw from smallInt.
        return std::exchange(lengthGiven, true) ? smallInt(trial) : len;
    } else {
        return trial.value<Argument>();
    }
}

// For a routine whose first int is the length of each of its arrays.
template <auto routine>
void callWithVectors(Trial& trial, int len) {
    // The lambda's parameter serves only to deduce the argument types; the call itself goes
    // through the template argument routine.
    [&]<class... Argument>(vogResult (*)(Argument...)) {
        bool lengthGiven = false;
        // The braces matter: they evaluate the operands from left to right, which a function call
        // would not promise, and only then does the leftmost int become the length. Parameters
        // (const float*, float*, int, int) would give two arrays of len floats, len and a small
        // number.
        trial.note(std::apply(routine, std::tuple{operandFor<Argument>(trial, len, lengthGiven)...}));
    }(routine);
}

// Now and then lengthens the vectors of a call until its stores bypass the cache.
template <auto call>
void sometimesStreaming(Trial& trial, int len) {
    // The condition covers both tests, so a length of zero or less is passed on as it is. A length
    // of 20000 may become 720000.
    call(trial, len > 0 && trial.oneIn(8) ? len + 700'000 : len);
}

// Here the value comes before the length and is an integer as well, so callWithVectors would take
// it for the length.
void set32s(Trial& trial, int len) {
    trial.note(Tesk_vogsSet_32s(trial.value<int32_t>(), trial.array<int32_t>(len), len));
}

// For a routine that reduces a vector to single values, and may take a hint, a type or a scale factor.
template <auto routine>
void reduce(Trial& trial, int len) {
    // The source and its length are matched by position, and whatever follows them is left to
    // operandFor.
    [&]<class Element, class... Result>(vogResult (*)(const Element*, int, Result...)) {
        // The length is passed explicitly below, so the flag starts out true and any further int
        // becomes a small number.
        bool lengthGiven = true;
        // Result pointers get arrays of one element. The order of evaluation is of no account
        // here, because the flag is already set and does not change.
        trial.note(routine(trial.array<Element>(len), len, operandFor<Result>(trial, 1, lengthGiven)...));
    }(routine);
}

// The scale factor of these must reach the ends of the exponent range.
template <class Real, auto routine>
void quantize(Trial& trial, int len) {
    // Doubles reach from 2^-1074 to just below 2^1024, so factors around 1100 of either sign pass
    // both ends, while the narrow range keeps many results within 16 bits.
    const int scaleFactor = trial.oneIn(2) ? trial.usually(-20, 20) : trial.usually(-1100, 1100);
    trial.note(routine(trial.array<Real>(len), trial.array<int16_t>(len), len, trial.usually(0, 2), scaleFactor));
}

// The shift stands ahead of the length, so this call is spelled out. Shifts from -1 to 17 include
// the useful 0 to 15 of a 16-bit value, a negative one, and those that push out all its bits.
void shiftLeft(Trial& trial, int len) {
    trial.note(
        Tesk_vogsLShiftC_16u(trial.array<uint16_t>(len), trial.usually(-1, 17), trial.array<uint16_t>(len), len));
}

// As shiftLeft, but with the shift first and a single array that is both source and destination.
template <auto routine>
void shiftInPlace(Trial& trial, int len) {
    trial.note(routine(trial.usually(-1, 17), trial.array<uint16_t>(len), len));
}

// Passes a list of row pointers, which operandFor could not build. The entries beyond the channel
// count stay null.
void splitChannels(Trial& trial, int len) {
    float* rows[5] = {};
    const int channels = trial.between(-1, std::size(rows));
    for (int channel = 0; channel < channels; ++channel) rows[channel] = trial.array<float>(len);
    // One array holds the samples of all channels, so 3 channels of 1000 need 3000. A count of -1
    // is raised to zero here but still reaches the routine as -1.
    const auto* samples = trial.array<int16_t>(ptrdiff_t{len} * std::max(channels, 0));
    trial.note(Tesk_vogsSplitScaled_16s32f_D2L(samples, trial.oneIn(32) ? nullptr : rows, channels, len));
}

void sumWindow(Trial& trial, int len) {
    const int windowLen = trial.length(4000);
    // Each of the len sums takes windowLen samples and starts one further on, so 10 sums over a
    // window of 4 read 13 samples.
    const auto* samples = trial.array<int16_t>(ptrdiff_t{len} + windowLen - 1);
    trial.note(Tesk_vogsSumWindow_16s32f(samples, trial.array<float>(len), len, windowLen));
}

void filterMedian(Trial& trial, int len) {
    // Bounds the work of the filter. The remainder keeps the sign, so a negative length does not
    // turn positive.
    len %= 2000;
    trial.note(Tesk_vogsFilterMedian_32f_I(trial.array<float>(len), len, trial.usually(-1, 40)));
}

// The pattern is often a piece of the string, as a random one would never be found.
template <class T, auto routine>
void find(Trial& trial, int len) {
    const int patternLen = trial.length(100);
    const T* string = trial.array<T>(len);
    // A piece can be cut only from a string that exists and is at least as long as a pattern that
    // is not empty.
    const bool piece = string && patternLen > 0 && patternLen <= len && trial.oneIn(2);
    // The last start that keeps the piece inside the string is len - patternLen: a pattern of 4 in
    // a string of 10 starts at 6 at the latest. The piece shares the string's memory rather than
    // being a copy.
    const T* pattern = piece ? string + trial.between(0, len - patternLen) : trial.array<T>(patternLen);
    trial.note(routine(string, len, pattern, patternLen, trial.array<int>(1)));
}

// Joins two planes into a row and then splits another row, freshly drawn, into the same planes.
// Both calls get the same plane list, which is now and then null.
void packRows(Trial& trial, int width) {
    uint8_t* const planes[] = {trial.array<uint8_t>(width), trial.array<uint8_t>(width)};
    auto* const planeList = trial.oneIn(32) ? nullptr : planes;
    trial.note(Tesk_vogiJoinRow_TIFF_8u16u_C1(planeList, trial.array<uint16_t>(width), width));
    trial.note(Tesk_vogiSplitRow_TIFF_16u8u_C1(trial.array<uint16_t>(width), planeList, width));
}

// The block comes from the library and not from the trial, so it has to be given back here.
// Filling all len bytes first shows whether the block is as long as was asked for.
void allocate(Trial& trial, int len) {
    uint8_t* block = Tesk_vogsMalloc_8u(len);
    trial.note(Tesk_vogsSet_8u(0, block, len));
    Tesk_vogsFree(block);
}

}  // namespace

void exercise(Trial& trial) {
    // The entries share the signature void(Trial&, int), which lets one list hold them all. A new
    // routine fits callWithVectors only if its first int is the length of its arrays, and reduce
    // only if it starts with a const vector and its length; otherwise it needs a function of its
    // own.
    const auto call = trial.oneOf({
        allocate,
        sometimesStreaming<set32s>,
        callWithVectors<Tesk_vogsCopy_32f>,
        callWithVectors<Tesk_vogsCopy_64f>,
        callWithVectors<Tesk_vogsSet_8u>,
        callWithVectors<Tesk_vogsSet_32f>,
        callWithVectors<Tesk_vogsZero_32f>,
        callWithVectors<Tesk_vogsZero_64f>,
        callWithVectors<Tesk_vogsAdd_32f>,
        callWithVectors<Tesk_vogsAdd_32f_I>,
        callWithVectors<Tesk_vogsSub_32f>,
        callWithVectors<Tesk_vogsSub_32f_I>,
        callWithVectors<Tesk_vogsMul_32f>,
        callWithVectors<Tesk_vogsMul_32f_I>,
        callWithVectors<Tesk_vogsMul_64f_I>,
        callWithVectors<Tesk_vogsMul_64fc>,
        callWithVectors<Tesk_vogsAddC_32f>,
        callWithVectors<Tesk_vogsAddC_32f_I>,
        callWithVectors<Tesk_vogsAddC_64f_I>,
        callWithVectors<Tesk_vogsSubC_32f>,
        callWithVectors<Tesk_vogsSubC_32f_I>,
        callWithVectors<Tesk_vogsSubCRev_32f>,
        callWithVectors<Tesk_vogsMulC_32f>,
        callWithVectors<Tesk_vogsMulC_32f_I>,
        callWithVectors<Tesk_vogsMulC_64f_I>,
        callWithVectors<Tesk_vogsDivC_32f>,
        callWithVectors<Tesk_vogsDivC_32f_I>,
        callWithVectors<Tesk_vogsNormalize_32f>,
        callWithVectors<Tesk_vogsNormalize_64f>,
        callWithVectors<Tesk_vogsSqr_32f_I>,
        callWithVectors<Tesk_vogsAbs_32f>,
        callWithVectors<Tesk_vogsAbs_32f_I>,
        callWithVectors<Tesk_vogsAbs_32s_I>,
        callWithVectors<Tesk_vogsMaxEvery_32f_I>,
        callWithVectors<Tesk_vogsMinEvery_32f_I>,
        callWithVectors<Tesk_vogsThreshold_32f_I>,
        callWithVectors<Tesk_vogsThreshold_GTVal_32f>,
        callWithVectors<Tesk_vogsThreshold_LTVal_32f>,
        callWithVectors<Tesk_vogsThreshold_LTVal_32f_I>,
        callWithVectors<Tesk_vogsConvert_16s32f>,
        callWithVectors<Tesk_vogsConvert_32f64f>,
        sometimesStreaming<callWithVectors<Tesk_vogsConvert_16s64f_Sfs>>,
        sometimesStreaming<callWithVectors<Tesk_vogsConvert_32s16s>>,
        callWithVectors<Tesk_vogsConvert_64f32f>,
        callWithVectors<Tesk_vogsAdd_16s_Sfs>,
        callWithVectors<Tesk_vogsAdd_16u_ISfs>,
        callWithVectors<Tesk_vogsAddC_16u_ISfs>,
        callWithVectors<Tesk_vogsSubC_16u_ISfs>,
        callWithVectors<Tesk_vogsAdd_16s_I>,
        callWithVectors<Tesk_vogsSubC_16s_I>,
        callWithVectors<Tesk_vogsMulC_16s_I>,
        callWithVectors<Tesk_vogsAndC_16u>,
        callWithVectors<Tesk_vogsAndC_16u_I>,
        callWithVectors<Tesk_vogsOr_16u_I>,
        callWithVectors<Tesk_vogsDiv_32f>,
        callWithVectors<Tesk_vogsDivCRev_32f>,
        callWithVectors<Tesk_vogsDivCRev_32f_I>,
        callWithVectors<Tesk_vogsSqrt_32f>,
        callWithVectors<Tesk_vogsMagnitude_32fc>,
        callWithVectors<Tesk_vogsMagnitude_64fc>,
        callWithVectors<Tesk_vogsMagnitude_16sc_Sfs>,
        callWithVectors<Tesk_vogsPhase_32fc>,
        callWithVectors<Tesk_vogsArctan_32f>,
        callWithVectors<Tesk_vogsWinBartlett_32f_I>,
        callWithVectors<Tesk_vogsWinHann_32f_I>,
        callWithVectors<Tesk_vogsWinHamming_32f_I>,
        callWithVectors<Tesk_vogsWinHamming_16s_I>,
        callWithVectors<Tesk_vogsWinBlackmanStd_32f_I>,
        callWithVectors<Tesk_vogsSortAscend_32f_I>,
        callWithVectors<Tesk_vogsSortAscend_64f_I>,
        callWithVectors<Tesk_vogsReplaceC_16u>,
        reduce<Tesk_vogsMax_16s>,
        reduce<Tesk_vogsMax_32f>,
        reduce<Tesk_vogsMax_64f>,
        reduce<Tesk_vogsMin_16s>,
        reduce<Tesk_vogsMin_32f>,
        reduce<Tesk_vogsMinMax_16s>,
        reduce<Tesk_vogsMinMax_16u>,
        reduce<Tesk_vogsMinMax_32f>,
        reduce<Tesk_vogsMaxIndx_32f>,
        reduce<Tesk_vogsMinIndx_32f>,
        reduce<Tesk_vogsSum_16s32s_Sfs>,
        reduce<Tesk_vogsMean_16s_Sfs>,
        reduce<Tesk_vogsMean_32s_Sfs>,
        reduce<Tesk_vogsMean_32f>,
        reduce<Tesk_vogsMean_64f>,
        reduce<Tesk_vogsStdDev_32f>,
        reduce<Tesk_vogsZeroCrossing_32f>,
        quantize<float, Tesk_vogsConvert_32f16s_Sfs>,
        quantize<double, Tesk_vogsConvert_64f16s_Sfs>,
        shiftLeft,
        shiftInPlace<Tesk_vogsLShiftC_16u_I>,
        shiftInPlace<Tesk_vogsRShiftC_16u_I>,
        splitChannels,
        sumWindow,
        filterMedian,
        find<uint8_t, Tesk_vogsFind_8u>,
        find<uint16_t, Tesk_vogsFind_16u>,
        packRows,
    });
    call(trial, trial.length(20000));
}

}  // namespace teskvog::test
