#!/bin/sh
# Fails, naming the files, when a C++ source of the checkout differs from the project's .clang-format.
set -eu
cd "$(dirname "$0")/.."
unformatted=$(git ls-files '*.cpp' '*.h' | while read -r file; do
    clang-format --style=file "$file" | cmp -s - "$file" || echo "  $file"
done)
if [ -n "$unformatted" ]; then
    echo "check_format: not in the project's format (run clang-format -i on them):"
    echo "$unformatted"
    exit 1
fi
