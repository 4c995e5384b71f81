/*
 * Prints the twelve vendor bytes of CPUID leaf 0, without a newline.
 */
#include <cpuid.h>
#include <stdio.h>

int main(void) {
    unsigned highestLeaf, vendor[3];
    /* The text runs through EBX, EDX and ECX, hence the swapped indices. */
    __cpuid(0, highestLeaf, vendor[0], vendor[2], vendor[1]);
    return fwrite(vendor, sizeof vendor, 1, stdout) != 1;
}
