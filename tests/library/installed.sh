#!/usr/bin/env bash
# Usage: installed.sh BUILD_FOLDER SOURCE_FOLDER
# Installs the library, and builds the example against that copy with gcc: through CMake, then through pkg-config.
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix"

cmake -S "$source/examples" -B "$work/host" -G Ninja -DCMAKE_C_COMPILER=gcc -DCMAKE_PREFIX_PATH="$work/prefix"
cmake --build "$work/host"
"$work/host/teskvog_example"

PKG_CONFIG_PATH=$(dirname "$(find "$work/prefix" -name teskvog.pc)")
export PKG_CONFIG_PATH
read -ra flags <<<"$(pkg-config --cflags --libs teskvog)"
gcc -std=c99 -Wall -Wextra -pedantic -Werror "$source/examples/example.c" "${flags[@]}" -lm -o "$work/example"
LD_LIBRARY_PATH=$(pkg-config --variable=libdir teskvog) "$work/example"
