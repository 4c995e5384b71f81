# The library: core/ and exports/ are compiled once, signal/ and image/ once for each build.
file(GLOB_RECURSE frame_sources CONFIGURE_DEPENDS core/*.cpp exports/*.cpp)
file(GLOB_RECURSE routine_sources CONFIGURE_DEPENDS signal/*.cpp image/*.cpp)

# What any code needs that includes the private headers of a build.
foreach(build base avx)
    add_library(teskvog_as_${build} INTERFACE)
    target_include_directories(teskvog_as_${build} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
    target_compile_definitions(teskvog_as_${build} INTERFACE TESKVOG_BUILD=${build})
    # No vector is ever passed from one build to the other, so it does not matter that their ABIs for it differ.
    target_compile_options(teskvog_as_${build} INTERFACE -flax-vector-conversions=none -Wno-psabi)
    target_link_libraries(teskvog_as_${build} INTERFACE OpenMP::OpenMP_CXX)
endforeach()
target_compile_options(teskvog_as_base INTERFACE -march=x86-64)
target_compile_options(teskvog_as_avx INTERFACE -march=x86-64 -mavx)

function(teskvog_object_library name build)
    add_library(${name} OBJECT ${ARGN})
    target_link_libraries(${name} PRIVATE teskvog_as_${build})
    target_compile_options(${name} PRIVATE -fno-exceptions -fno-rtti -fno-math-errno -fno-strict-aliasing
                           -Wglobal-constructors -Wmissing-prototypes)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden
                          VISIBILITY_INLINES_HIDDEN ON)
    if(TESKVOG_SANITIZE MATCHES address)
        target_compile_options(${name} PRIVATE -fsanitize-coverage=inline-8bit-counters,pc-table)  # guides the fuzzers
    endif()
endfunction()

teskvog_object_library(teskvog_frame base ${frame_sources})
teskvog_object_library(teskvog_base base ${routine_sources})
teskvog_object_library(teskvog_avx avx ${routine_sources})
set_source_files_properties(core/processor.cpp PROPERTIES
                            COMPILE_DEFINITIONS "TESKVOG_CPU_VENDOR=\"${TESKVOG_CPU_VENDOR}\"")
# An export is a bare jump, with no room for instrumentation.
set_source_files_properties(core/exports.cpp PROPERTIES COMPILE_OPTIONS
                            "-fno-sanitize=all;-fno-sanitize-coverage=inline-8bit-counters,pc-table;-Wno-unused-command-line-argument")
# Checking the index arithmetic of the butterflies' local arrays would keep those out of registers, and these files
# would take four times as long to compile. Every access that they make to memory is still checked.
if(TESKVOG_SANITIZE MATCHES undefined)
    set_source_files_properties(signal/dft/first_stages.cpp signal/dft/twiddle_stages.cpp signal/dft/odd_real_stages.cpp
                                signal/dft/small_lengths.cpp PROPERTIES COMPILE_OPTIONS -fno-sanitize=pointer-overflow)
endif()
set_source_files_properties(core/library_init.cpp PROPERTIES COMPILE_OPTIONS -Wno-global-constructors)

# The order matters: of a standard-library template that both builds use, the linker keeps the first copy, and that
# must be the one that runs on every processor.
set(teskvog_objects $<TARGET_OBJECTS:teskvog_frame> $<TARGET_OBJECTS:teskvog_base> $<TARGET_OBJECTS:teskvog_avx>)

add_library(teskvog SHARED ${teskvog_objects})
add_library(teskvog::teskvog ALIAS teskvog)
target_include_directories(teskvog PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>)
target_link_libraries(teskvog PRIVATE OpenMP::OpenMP_CXX)
set_target_properties(teskvog PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION 1
                      MACHO_CURRENT_VERSION ${PROJECT_VERSION} MACHO_COMPATIBILITY_VERSION 2.0.0)
target_link_options(teskvog PRIVATE -nostdlib++)
if(APPLE)
    set_target_properties(teskvog PROPERTIES MACOSX_RPATH OFF INSTALL_NAME_DIR "" BUILD_WITH_INSTALL_NAME_DIR ON)
    target_link_options(teskvog PRIVATE "LINKER:-exported_symbol,_Tesk_*")
else()
    target_link_options(teskvog PRIVATE LINKER:--as-needed LINKER:--version-script=${CMAKE_CURRENT_LIST_DIR}/exports.map)
    if(NOT TESKVOG_SANITIZE)
        target_link_options(teskvog PRIVATE LINKER:--no-undefined)
    endif()
endif()

# The same objects, linked into a test or the benchmark, which can then choose the build and the thread count.
add_library(teskvog_internals INTERFACE)
target_sources(teskvog_internals INTERFACE ${teskvog_objects})
