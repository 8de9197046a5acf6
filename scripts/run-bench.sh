#!/usr/bin/env bash
# Installs what is missing, builds the normal (RelWithDebInfo) build in build/ and runs the
# write-speed benchmark on the example inputs, then the console benchmark (see
# docs/benchmarks.md).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target bridgedraw_bench bridgedraw_console_bench
build/bench/bridgedraw_bench
build/bench/bridgedraw_console_bench
