// What a call does to the calling thread's floating-point exceptions: the flags it leaves, and the traps it takes.
#pragma once

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xmmintrin.h>

#include <atomic>
#include <csignal>
#include <ios>
#include <new>
#include <ostream>

namespace teskvog::test {

// The five exceptions that a host may unmask, each as its mask bit. The precision exception is left out: nearly every
// rounded operation earns it.
struct Exception {
    const char* name;
    unsigned mask;
    unsigned flag;
};

inline void PrintTo(const Exception& exception, std::ostream* out) { *out << exception.name; }

inline constexpr Exception trappableExceptions[] = {
    {"invalid", _MM_MASK_INVALID, _MM_EXCEPT_INVALID},          {"denormal", _MM_MASK_DENORM, _MM_EXCEPT_DENORM},
    {"divide-by-zero", _MM_MASK_DIV_ZERO, _MM_EXCEPT_DIV_ZERO}, {"overflow", _MM_MASK_OVERFLOW, _MM_EXCEPT_OVERFLOW},
    {"underflow", _MM_MASK_UNDERFLOW, _MM_EXCEPT_UNDERFLOW},
};

inline constexpr unsigned flagsButPrecision = _MM_EXCEPT_MASK & ~_MM_EXCEPT_INEXACT;

// The flags but precision that `call` leaves on this thread, all exceptions masked and no flag set before it.
template <class Call>
unsigned flagsRaisedBy(Call&& call) {
    const unsigned saved = _mm_getcsr();
    _mm_setcsr(_MM_MASK_MASK);
    call();
    const unsigned raised = _mm_getcsr() & flagsButPrecision;
    _mm_setcsr(saved);
    return raised;
}

// Whether `call` traps with the exceptions of `masks` unmasked. It runs in a child process, so that a trap ends only
// the child; a sanitizer that reports the trap makes the child exit with a failure instead.
template <class Call>
bool trapsUnmasked(unsigned masks, Call&& call) {
    const pid_t child = fork();
    if (child == 0) {
        _mm_setcsr(_MM_MASK_MASK & ~masks);
        call();
        _exit(0);
    }
    int status = 0;
    EXPECT_NE(child, -1);
    EXPECT_EQ(waitpid(child, &status, 0), child);
    return WIFSIGNALED(status) ? WTERMSIG(status) == SIGFPE : WEXITSTATUS(status) != 0;
}

// Whether `call` leaves no flag but precision with every exception masked, and takes no trap with any one of them
// unmasked. A failure names the flags left, or the first exception that trapped.
template <class Call>
testing::AssertionResult raisesNothing(Call&& call) {
    if (const unsigned flags = flagsRaisedBy(call)) {
        return testing::AssertionFailure() << "leaves the flags 0x" << std::hex << flags;
    }
    for (const Exception& exception : trappableExceptions) {
        if (trapsUnmasked(exception.mask, call)) return testing::AssertionFailure() << "traps on " << exception.name;
    }
    return testing::AssertionSuccess();
}

// Runs call(first), call(first + 1) and so on up to call(count - 1) in one child process, with the exceptions of
// `masks` unmasked, and returns the index of the call that trapped, or `count` when none did. The child tells this
// process which call it has reached through memory that the two share. A child that dies in another way fails the
// test, and its call is returned as if it had trapped.
template <class Call>
size_t firstTrapFrom(unsigned masks, size_t first, size_t count, Call&& call) {
    void* shared =
        mmap(nullptr, sizeof(std::atomic<size_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    EXPECT_NE(shared, MAP_FAILED);
    if (shared == MAP_FAILED) return count;
    auto* reached = new (shared) std::atomic<size_t>(first);
    const bool trapped = trapsUnmasked(masks, [&] {
        for (size_t index = first; index < count; ++index) {
            reached->store(index);
            call(index);
        }
        reached->store(count);
    });
    const size_t last = reached->load();
    munmap(shared, sizeof(std::atomic<size_t>));
    EXPECT_TRUE(trapped || last == count) << "the child died without a trap at call " << last;
    return last;
}

}  // namespace teskvog::test
