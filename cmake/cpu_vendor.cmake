# The library trusts the cache descriptions of one vendor's processors: by default, the building machine's.
if(NOT DEFINED TESKVOG_CPU_VENDOR)
    try_run(probe_status probe_built SOURCES ${CMAKE_CURRENT_LIST_DIR}/print_cpu_vendor.c RUN_OUTPUT_VARIABLE vendor)
    if(NOT probe_built OR NOT probe_status EQUAL 0)
        message(FATAL_ERROR "This machine's CPUID vendor could not be read: set TESKVOG_CPU_VENDOR.")
    endif()
    set(TESKVOG_CPU_VENDOR "${vendor}" CACHE STRING "The twelve-character CPUID vendor identification to accept")
endif()
message(STATUS "Processor vendor: ${TESKVOG_CPU_VENDOR}")
