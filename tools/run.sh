#!/bin/sh
# Sets up what is missing, builds, and starts Sermovox on the bundled tables.
set -eu
cd "$(dirname "$0")/.."
tools/build.sh
cd build/data
../bin/sermovox-query 'SELECT lat,rus FROM ruslat.dbf UNION SELECT lat,rus FROM ruslatx.dbf ORDER BY lat'
