#!/usr/bin/env bash
# Installs what is missing, builds the normal (RelWithDebInfo) build in build/ quietly, as the
# other scripts do, and runs the write-speed benchmark on the example inputs, the console
# benchmark and the reader benchmark (see docs/benchmarks.md).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
scripts/quiet-build.sh build bridgedraw_bench bridgedraw_console_bench bridgedraw_reader_bench
build/bench/bridgedraw_bench
build/bench/bridgedraw_console_bench
build/bench/bridgedraw_reader_bench
