#!/usr/bin/env bash
# Usage: emulate.sh BUILD_FOLDER
# Runs the real shared library on a processor of each variant.
set -euo pipefail
build=$1

for cpu in qemu64,-sse3 qemu64 core2duo Nehalem SandyBridge,-xsave SandyBridge; do
    echo "Emulating $cpu"
    qemu-x86_64 -cpu "$cpu" "$build/examples/teskvog_example" 2> >(grep -v "TCG doesn't support" >&2) >/dev/null
done
