/*
 * Usage: print_variant OFFSET
 * Prints the processor variant that the shared library chose. It exports no such thing, so the variable is read at
 * its hexadecimal offset from the symbol table.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <teskvog.h>

int main(int argc, char** argv) {
    Dl_info library;
    if (argc != 2 || !dladdr((void*)Tesk_vogsFree, &library)) return 1;
    printf("%u\n", *(const uint32_t*)((const char*)library.dli_fbase + strtoul(argv[1], NULL, 16)));
    return 0;
}
