#!/usr/bin/env bash
# Builds a configured build folder showing only what needs reading: one line that says what is
# built, then the compiler's and linker's warnings and errors as they come (standard error is
# left alone). The build's progress lines are left out; a failed build still fails the script.
#   scripts/quiet-build.sh <build folder> [<target>...]
set -euo pipefail

build=$1
shift
targets=()
[ $# -gt 0 ] && targets=(--target "$@")

echo "Building ${*:-everything} in $build/ (only warnings and errors are shown)"
# Progress lines: "[ 42%] Building CXX object …", "[ 97%] Built target …" (Makefiles),
# "[12/80] …" (Ninja), and the Makefiles' notes on dependency scanning.
cmake --build "$build" -j "$(nproc)" "${targets[@]}" |
  sed -E '/^\[ *[0-9]+(%|\/[0-9]+)\] /d; /^(Consolidate compiler generated|Scanning) dependencies /d'
