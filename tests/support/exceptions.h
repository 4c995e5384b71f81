// What a call does to the calling thread's floating-point exceptions: the flags it leaves, and the traps it takes.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xmmintrin.h>

#include <csignal>

namespace teskvog::test {

// The five exceptions that a host may unmask, each as its mask bit. The precision exception is left out: nearly every
// rounded operation earns it.
struct Exception {
    const char* name;
    unsigned mask;
    unsigned flag;
};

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

}  // namespace teskvog::test
