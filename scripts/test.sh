#!/usr/bin/env bash
# Installs what is missing, configures, builds quietly and runs every test through CTest.
#   scripts/test.sh             the normal build, in build/
#   scripts/test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer, in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  options=(-DCMAKE_BUILD_TYPE=Debug -DBRIDGEDRAW_SANITIZE=ON)
fi

scripts/setup.sh
cmake -S . -B "$build" "${options[@]}" >/dev/null
scripts/quiet-build.sh "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
