#!/bin/sh
# Sets up what is missing, builds, and starts Sermovox on the bundled tables, in the user's own data
# folder (see tools/sermovox-launch).
set -eu
cd "$(dirname "$0")/.."
tools/build.sh
exec tools/sermovox-launch "$PWD/build/bin/sermovox" "$PWD/build/data"
