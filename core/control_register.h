// The calling thread's SSE control and status register.
//
// The compiler does not know that arithmetic depends on this register. Each access here is a barrier for memory, which
// holds in place whatever is computed from a load and ends in a store. A value that lives in a register alone, such as
// a scalar argument or a result, goes through pinned() on the side of the write where it belongs.
#pragma once

#include <cfloat>
#include <cstdint>

namespace teskvog::TESKVOG_BUILD {

namespace mxcsr {

inline constexpr uint32_t invalidFlag = 0x01;
inline constexpr uint32_t denormalFlag = 0x02;
inline constexpr uint32_t divideByZeroFlag = 0x04;
inline constexpr uint32_t overflowFlag = 0x08;
inline constexpr uint32_t underflowFlag = 0x10;
inline constexpr uint32_t precisionFlag = 0x20;
inline constexpr uint32_t allFlags = 0x3F;
inline constexpr uint32_t denormalsAreZero = 0x40;
inline constexpr uint32_t invalidMask = 0x80;
inline constexpr uint32_t overflowMask = 0x400;
inline constexpr uint32_t allMasks = 0x1F80;
inline constexpr uint32_t roundToNearest = 0;
inline constexpr uint32_t roundDown = 0x2000;
inline constexpr uint32_t roundUp = 0x4000;
inline constexpr uint32_t roundTowardZero = 0x6000;
inline constexpr uint32_t roundingField = 0x6000;
inline constexpr uint32_t flushToZero = 0x8000;

}  // namespace mxcsr

inline uint32_t readControlRegister() {
    uint32_t value = 0;
    asm volatile("stmxcsr %0" : "=m"(value) : : "memory");
    return value;
}

inline void writeControlRegister(uint32_t value) { asm volatile("ldmxcsr %0" : : "m"(value) : "memory"); }

// The x87 unit keeps exception flags of its own. Looking at them is much faster than clearing them.
inline void clearX87Flags() {
    uint16_t status = 0;
    asm volatile("fnstsw %0" : "=a"(status));
    if (status & 0xFF) asm volatile("fnclex");
}

// The same value, but neither computed later than this point nor used earlier.
template <class T>
T pinned(T value) {
    asm volatile("" : "+m"(value) : : "memory");
    return value;
}

// Each raises an exception as an operation of that kind would have done at this point: it traps where the exception
// is unmasked, and elsewhere leaves the flags that such an operation leaves.

// A result that overflowed.
inline void raiseOverflow() { pinned(pinned(FLT_MAX) * 2.0F); }

// A subnormal operand, here that of a comparison, which raises nothing else.
inline void raiseDenormal() { pinned(pinned(FLT_MIN / 2) < 0.0F); }

// A result below FLT_MIN. A masked underflow leaves its flag only when that result was rounded, so an exact one
// only traps.
inline void raiseUnderflow(bool rounded) { pinned(pinned(FLT_MIN) * (rounded ? FLT_MIN : 0.5F)); }

// Takes the rounding field from `mode` and returns the register as it was, which is also the way back.
inline uint32_t ownvogSetRoundingMode(uint32_t mode) {
    const uint32_t previous = readControlRegister();
    if ((previous ^ mode) & mxcsr::roundingField) {
        writeControlRegister((previous & ~mxcsr::roundingField) | (mode & mxcsr::roundingField));
    }
    return previous;
}

// Gives the bits of `field` the values in `bits` for a scope. At its end the register is what it was, except that the
// flags among `keptFlags` stay as the scope left them. A write is slow, so none is made that would change nothing.
class ControlGuard {
public:
    ControlGuard(uint32_t field, uint32_t bits, uint32_t keptFlags = 0) : keptFlags_(keptFlags) {
        const uint32_t wanted = (saved_ & ~field) | bits;
        if (wanted != saved_) writeControlRegister(wanted);
    }

    ControlGuard(const ControlGuard&) = delete;
    ControlGuard& operator=(const ControlGuard&) = delete;
    ~ControlGuard() {
        const uint32_t current = readControlRegister();
        const uint32_t wanted = (saved_ & ~keptFlags_) | (current & keptFlags_);
        if (wanted != current) writeControlRegister(wanted);
    }

    [[nodiscard]] uint32_t saved() const { return saved_; }

private:
    uint32_t saved_ = readControlRegister();
    uint32_t keptFlags_;
};

}  // namespace teskvog::TESKVOG_BUILD
