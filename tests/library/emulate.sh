#!/usr/bin/env bash
# Usage: emulate.sh BUILD_FOLDER
# Runs the real shared library on an emulated processor of each variant: the example, then a tour of every family.
# Each must choose its variant, meet no illegal instruction, and give the results that the others give.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

variants=("qemu64,-sse3=0" qemu64=1 core2duo=2 Nehalem=3 "SandyBridge,-xsave=3" SandyBridge=4)
offset=$(nm --demangle "$build/libteskvog.so.1" | awk '$3 == "teskvog::vogCpuVariantIndex" { print $1 }')

emulate() {
    OMP_NUM_THREADS=2 OMP_WAIT_POLICY=passive qemu-x86_64 -cpu "$cpu" "$@" 2> >(grep -v "TCG doesn't support" >&2)
}

check_processor() {
    local cpu=${1%=*} expected=${1#*=} chosen tour
    chosen=$(emulate "$build/tests/print_variant" "$offset")
    if [[ $chosen != "$expected" ]]; then
        echo "$cpu: variant $chosen, not $expected" >&2
        return 1
    fi
    emulate "$build/examples/teskvog_example"
    for tour in "$build"/tests/fuzz/*_tour; do
        echo -n "${tour##*/} "
        emulate "$tour"
    done
}

pids=()
for i in "${!variants[@]}"; do
    check_processor "${variants[i]}" >"$work/$i" &
    pids+=($!)
done
for i in "${!variants[@]}"; do
    wait "${pids[i]}"
    diff "$work/0" "$work/$i"
    echo "${variants[i]%=*}: variant ${variants[i]#*=}, same results"
done
