#!/bin/sh
# Sets up what is missing and builds everything into build/ (programs in build/bin, tables in build/data).
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2
