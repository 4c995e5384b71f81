// The two frames that take a function's vector method over an array.
//
// A function supplies
//  - a method, Lanes(F32x8...), which computes eight results and marks the lanes that it could not serve;
//  - a special-value routine, vogResult(const float*..., float* result), for one marked lane, or nullptr if the method
//    never marks any.
// A source is an array, or one float that stands for every element.
#pragma once

#include <algorithm>
#include <bit>

#include "core/addresses.h"
#include "core/checks.h"
#include "core/control_register.h"
#include "core/intrinsics.h"

namespace teskvog::TESKVOG_BUILD {

struct Lanes {
    F32x8 value;
    I32x8 marked{};
};

// Hears of each element that drew a warning, after its result was written. Whatever it leaves there is kept.
void ownvogsElemError(vogResult status, int index, const float* pSrc1, const float* pSrc2, float* pDst1, float* pDst2,
                      const char* kernelName);

namespace frame {

inline constexpr ptrdiff_t groupLanes = lanesOf<F32x8>;

// Masks every exception and rounds to nearest, without which a reduction would leave its polynomial's interval.
// A caller who had other settings gets the register back as it was; any other loses all flags but precision.
class KernelScope {
public:
    KernelScope() {
        if (changesSettings()) writeControlRegister((saved_ & ~field) | settings);
    }

    KernelScope(const KernelScope&) = delete;
    KernelScope& operator=(const KernelScope&) = delete;
    ~KernelScope() {
        clearX87Flags();
        if (changesSettings()) {
            writeControlRegister(saved_);
        } else if (const uint32_t current = readControlRegister(); current & clearedFlags) {
            writeControlRegister(current & ~clearedFlags);
        }
    }

private:
    static constexpr uint32_t field = mxcsr::allMasks | mxcsr::roundingField;
    static constexpr uint32_t settings = mxcsr::allMasks | mxcsr::roundToNearest;
    static constexpr uint32_t clearedFlags = mxcsr::allFlags & ~mxcsr::precisionFlag;

    [[nodiscard]] bool changesSettings() const { return (saved_ & field) != settings; }

    uint32_t saved_ = readControlRegister();
};

// ---- The two kinds of source ----

inline bool isMissing(const float* array) { return array == nullptr; }
inline bool isMissing(float /*value*/) { return false; }

inline F32x8 loadWhole(const float* array, ptrdiff_t at) { return load<F32x8>(array + at); }
inline F32x8 loadWhole(float value, ptrdiff_t /*at*/) { return splat<F32x8>(value); }

inline F32x8 loadGroup(const float* array, ptrdiff_t at, ptrdiff_t count, float filler) {
    return count == groupLanes ? loadWhole(array, at) : loadMasked(array + at, count, splat<F32x8>(filler));
}
inline F32x8 loadGroup(float value, ptrdiff_t at, ptrdiff_t /*count*/, float /*filler*/) {
    return loadWhole(value, at);
}

inline const float* secondArray(const float* /*first*/, const float* second) { return second; }
inline const float* secondArray(const float* first, float /*value*/ = 0) { return first; }

// ---- One call ----

template <auto special>
class Walk {
public:
    explicit Walk(float* dst) : dst_(dst) {}

    [[nodiscard]] vogResult status() const { return status_; }

    // Runs whole blocks from `at` on and returns where they end. A block in which `method` marks a lane is done again,
    // in groups, by `fallback`; the loop itself thus keeps everything in registers.
    template <int block, auto method, auto fallback, class... Source>
    ptrdiff_t blocks(ptrdiff_t at, ptrdiff_t len, Source... sources) {
        for (; at + block <= len; at += block) {
            at = unmarkedBlocks<block, method>(dst_, at, len, sources...);
            if (at + block > len) break;
            groups<fallback>(at, at + block, sources...);
        }
        return at;
    }

    // Runs the elements from `at` to `end` in groups of up to eight.
    template <auto method, class... Source>
    [[gnu::noinline]] void groups(ptrdiff_t at, ptrdiff_t end, Source... sources) {
        for (; at < end; at += groupLanes) {
            const ptrdiff_t count = std::min(groupLanes, end - at);
            const auto resultsOf = [&](auto... inputs) {
                Lanes lanes = method(inputs...);
                if constexpr (hasSpecialValues) {
                    for (unsigned left = laneBits(lanes.marked) & ((1U << count) - 1); left; left &= left - 1) {
                        const int lane = std::countr_zero(left);
                        lanes.value[lane] = settle(at + lane, callSpecial(inputs[lane]...), sources...);
                    }
                }
                return lanes.value;
            };
            const F32x8 results = resultsOf(loadGroup(sources, at, count, filler)...);
            count == groupLanes ? store(dst_ + at, results) : storeMasked(dst_ + at, count, results);
        }
    }

private:
    static constexpr bool hasSpecialValues = !std::is_null_pointer_v<decltype(special)>;

    // For the lanes beyond the array. No method marks 0.75, but it would make an exact method raise the precision flag.
    static constexpr float filler = hasSpecialValues ? 0.75F : 1.0F;

    struct Outcome {
        float value;
        vogResult status;
    };

    // Stops, having stored nothing of it, at the first block with a marked lane.
    template <int block, auto method, class... Source>
    [[gnu::flatten]] static ptrdiff_t unmarkedBlocks(float* dst, ptrdiff_t at, ptrdiff_t len, Source... sources) {
        constexpr int vectors = block / groupLanes;
        for (; at + block <= len; at += block) {
            F32x8 results[vectors];
            I32x8 marked{};
            unrolled<vectors>([&](int k) {
                const Lanes lanes = method(loadWhole(sources, at + k * groupLanes)...);
                results[k] = lanes.value;
                marked |= lanes.marked;
            });
            if (hasSpecialValues && anyLane(marked)) break;
            unrolled<vectors>([&](int k) { store(dst + at + k * groupLanes, results[k]); });
        }
        return at;
    }

    // The routine sees copies: in place, the array may already hold a result.
    template <class... Float>
    static Outcome callSpecial(Float... inputs) {
        Outcome outcome{};
        outcome.status = special(&inputs..., &outcome.value);
        return outcome;
    }

    template <class... Rest>
    float settle(ptrdiff_t index, Outcome outcome, const float* src, Rest... rest) {
        if (outcome.status == vogOk) return outcome.value;
        storeOne(dst_ + index, outcome.value);
        ownvogsElemError(outcome.status, static_cast<int>(index), src, secondArray(src, rest...), dst_, dst_, "");
        status_ = outcome.status;
        return loadOne(dst_ + index);
    }

    float* dst_;
    vogResult status_ = vogOk;
};

// Unlike the rest of the library, the kernels look at the length first.
template <class... Source>
vogResult checkArguments(int len, Source... operands) {
    if (len < 1) return vogErrBadSize;
    return (... || isMissing(operands)) ? vogErrNullPointer : vogOk;
}

// Each lane by the path that it would take alone.
template <auto fastPath, auto largePath>
Lanes ownPath(F32x8 x) {
    const Lanes fast = fastPath(x);
    if (!anyLane(fast.marked)) return fast;
    const Lanes large = largePath(x);
    return {fast.marked ? large.value : fast.value, fast.marked & large.marked};
}

}  // namespace frame

// A head up to the first 32-byte boundary of src, whole blocks, and a tail. All three give the same bits.
template <int block, auto method, auto special = nullptr, class... Source>
vogResult runFrameH(float* dst, int len, const float* src, Source... second) {
    if (const vogResult error = frame::checkArguments(len, src, second..., dst)) return error;
    const frame::KernelScope scope;
    ((second = pinned(second)), ...);  // a scalar operand is not to be touched before the exceptions are masked

    frame::Walk<special> walk(dst);
    const auto head = std::min<ptrdiff_t>(len, static_cast<ptrdiff_t>(bytesToBoundary(src, 32) / sizeof(float)));
    if (head > 0) walk.template groups<method>(0, head, src, second...);
    const ptrdiff_t tail = walk.template blocks<block, method, method>(head, len, src, second...);
    if (tail < len) walk.template groups<method>(tail, len, src, second...);
    return walk.status();
}

// For the periodic functions. fastPath marks the arguments that are too large for it, and one of those sends its whole
// block, counted from the first element, to largePath. After the last whole block each element chooses for itself.
template <int block, auto fastPath, auto largePath, auto special>
vogResult runFrameB(float* dst, int len, const float* src) {
    if (const vogResult error = frame::checkArguments(len, src, dst)) return error;
    const frame::KernelScope scope;

    frame::Walk<special> walk(dst);
    const ptrdiff_t tail = walk.template blocks<block, fastPath, largePath>(0, len, src);
    if (tail < len) walk.template groups<frame::ownPath<fastPath, largePath>>(tail, len, src);
    return walk.status();
}

}  // namespace teskvog::TESKVOG_BUILD
