#!/bin/sh
# Builds the libFuzzer targets of the storage engine with clang and runs each for a bounded time:
#   store/fuzz/run.sh [seconds per target, default 300] [extra libFuzzer flags, e.g. -runs=1000000]
# New inputs go to build-fuzz/corpus/<target>, a failing input to build-fuzz/ (crash-*, leak-*).
# Inputs reach 70 KB, past the longest table header (65,569 bytes decide it).
set -eu
cd "$(dirname "$0")/../.."
seconds=${1:-300}
[ $# -gt 0 ] && shift
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DSERMOVOX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j2 --target store_fuzz_dbf store_fuzz_statement store_fuzz_like
for target in dbf statement like; do
    mkdir -p "build-fuzz/corpus/$target"
    dict=""
    [ "$target" = statement ] && dict="-dict=store/fuzz/statement.dict"
    echo "== store_fuzz_$target, $seconds s"
    "build-fuzz/bin/store_fuzz_$target" "build-fuzz/corpus/$target" "store/fuzz/corpus/$target" $dict \
        -max_total_time="$seconds" -max_len=71680 -artifact_prefix=build-fuzz/ -print_final_stats=1 "$@"
done
