#!/bin/sh
# Sets up what is missing, builds, checks the format of the sources, and runs every test.
set -eu
cd "$(dirname "$0")/.."
tools/build.sh
tools/check_format.sh
cd build
ctest --output-on-failure -j2
