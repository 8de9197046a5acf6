#!/usr/bin/env bash
# Installs what is missing, builds quietly, and runs bridgedraw on the bundled example inputs in
# example/: it leaves example/Drawing/拱轴线.dxf and example/Doc/拱轴线坐标表.xlsx.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
scripts/quiet-build.sh build bridgedraw bridgedraw_shared
cd example
../build/bridgedraw
