#!/bin/sh
# Sets up what is missing, builds, and runs every test.
set -eu
cd "$(dirname "$0")/.."
tools/build.sh
cd build
ctest --output-on-failure -j2
