#!/usr/bin/env bash
# Usage: gcc_host.sh LIBRARY SOURCE_FOLDER OPENMP_RUNTIME
# Builds gcc_host.c with gcc -fopenmp twice. As it is, the host's region runs on libgomp, which the library's runtime
# does not see, so each host thread's call forks a team of its own. With the library's runtime named at the link, one
# runtime serves both, and calls from inside the region run on the threads that make them. Exits with 77, which CTest
# counts as skipped, where there is no gcc.
set -euo pipefail
library=$1 source=$2 runtime=$3
hostThreads=3
command -v gcc >/dev/null || { echo "No gcc: skipped."; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset OMP_MAX_ACTIVE_LEVELS OMP_NESTED  # the runtimes' defaults: no nested regions

build() {
    local folder
    folder=$(dirname "$library")
    gcc -std=c99 -Wall -Wextra -Werror -fopenmp -I"$source/include" "$source/tests/library/gcc_host.c" \
        -L"$folder" -Wl,-rpath,"$folder" -lteskvog "$@"
}
build -o "$work/on_libgomp"
build -L"$(dirname "$runtime")" -Wl,-rpath,"$(dirname "$runtime")" -lomp -o "$work/on_libomp"

threads=$("$work/on_libgomp")
echo "On libgomp, $hostThreads host threads ran $threads."
# The division takes a second thread where the library has one; nproc counts them as the runtime does.
if (($(nproc) > 1 && threads <= hostThreads)); then
    echo "The library's teams should have added threads to the host's." >&2
    exit 1
fi
threads=$("$work/on_libomp")
echo "On libomp, $hostThreads host threads ran $threads."
if ((threads != hostThreads)); then
    echo "The calls should have run on the host's threads alone." >&2
    exit 1
fi
