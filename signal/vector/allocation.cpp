/*
 * Typed vector allocation: each entry point turns an element count into a byte count for
 * ownvogMalloc, and vogsFree hands the pointer to ownvogFree.
 */
#include "core/allocator.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

template <class T>
T* allocateElements(int len) {
    constexpr int elementSize = sizeof(T);
    // For doubles the limit is 268435455 elements, so the product below stays within int.
    if (len < 1 || len > INT32_MAX / elementSize) return nullptr;
    return static_cast<T*>(ownvogMalloc(len * elementSize));
}

}  // namespace

uint8_t* vogsMalloc_8u(int len) { return allocateElements<uint8_t>(len); }
float* ownvogsMalloc_32f(int len) { return allocateElements<float>(len); }
double* ownvogsMalloc_64f(int len) { return allocateElements<double>(len); }

void vogsFree(void* p) { ownvogFree(p); }

}  // namespace teskvog::TESKVOG_BUILD
