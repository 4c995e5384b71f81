#!/usr/bin/env bash
# Usage: symbols.sh LIBRARY SOURCE_FOLDER
# The shared library exports what the public headers declare and nothing else, and needs no C++ runtime.
set -euo pipefail
library=$1 source=$2

diff <(grep -rhoP '^TESKVOG_API .*?\KTesk_\w+' "$source/include" | sort) \
    <(nm --dynamic --defined-only --format=just-symbols "$library" | sort)

if objdump -p "$library" | awk '$1 == "NEEDED" { print $2 }' | grep -vE '^(libc|libm|libomp)\.so'; then
    echo "The library must not need the above." >&2
    exit 1
fi
