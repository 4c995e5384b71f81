// The exported symbols. Each is a jump that leaves the caller's registers and stack as they are, so one text serves
// every signature. A dispatched export is its dispatcher spelled out: load the variant, jump through the table.
// (rax and r11 carry no argument in a call that is not variadic.)
#include "core/dispatch.h"

#define TESKVOG_QUOTE_EXPANDED(text) #text
#define TESKVOG_QUOTE(text) TESKVOG_QUOTE_EXPANDED(text)

#define TESKVOG_EXPORT(name)                                                                                        \
    [[gnu::naked, gnu::visibility("default")]] void name() asm(TESKVOG_QUOTE(__USER_LABEL_PREFIX__) "Tesk_" #name); \
    void name()

#define TESKVOG_ROUTINE(name)                                         \
    TESKVOG_EXPORT(name) {                                            \
        asm("movl %0, %%eax; leaq %1, %%r11; jmpq *(%%r11, %%rax, 8)" \
            :                                                         \
            : "m"(vogCpuVariantIndex), "m"(dispatch::name.table[0])); \
    }
#define TESKVOG_COMPOSITE(name) \
    TESKVOG_EXPORT(name) { asm("jmp %P0" : : "X"(composite::name)); }

namespace teskvog::exported {
#include "core/routines.def"
}  // namespace teskvog::exported
