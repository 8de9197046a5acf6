#!/usr/bin/env bash
# Builds the libFuzzer target of the polyline reader (fuzz/dxf_reader_fuzz.cpp) with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/, and runs it. Not part of CI.
#   scripts/fuzz.sh [libFuzzer options...]   build, then fuzz (for example -max_total_time=900);
#                                             it runs in build-fuzz/, so paths are taken from there
#   scripts/fuzz.sh --build-only              build only
#
# dxflib: built from Debian's source package inside the fuzz build, so that coverage and the
# sanitizers reach into the library's reader. The source is taken, in this order, from
# $DXFLIB_SOURCE (an unpacked source tree), from build-fuzz/dxflib-*/ (an earlier fetch), or
# fetched by `apt-get source dxflib`, which needs a deb-src entry: a file such as
# /etc/apt/sources.list.d/debian-src.sources holding the lines of debian.sources with
# "Types: deb-src", then `apt-get update`. Without the source the target links the installed
# library, and the fuzzer's coverage stops at the library's door; the script says so.
#
# The corpus grows in build-fuzz/corpus/ from the seeds in fuzz/seeds/ (small well-formed files:
# pieces of the system's own drawings and one file per kind of object the reader allocates for);
# crashes, hangs and huge allocations are written to build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

clang=""
for candidate in clang++-14 clang++; do
  if command -v "$candidate" >/dev/null 2>&1; then clang=$candidate; break; fi
done
if [ -z "$clang" ]; then
  echo "fuzz: clang++ is needed (Debian package clang-14)" >&2
  exit 1
fi

out=build-fuzz
mkdir -p "$out/obj" "$out/corpus" "$out/findings"

source_dir=${DXFLIB_SOURCE:-}
if [ -z "$source_dir" ]; then
  source_dir=$(find "$out" -maxdepth 1 -type d -name 'dxflib-*' | head -n 1)
fi
if [ -z "$source_dir" ] && (cd "$out" && apt-get source dxflib >/dev/null 2>&1); then
  source_dir=$(find "$out" -maxdepth 1 -type d -name 'dxflib-*' | head -n 1)
fi

sanitize=(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
flags=(-std=c++17 -g -O1 "${sanitize[@]}" -fsanitize=fuzzer-no-link)
includes=(-Isrc -Iinclude)
library=()
sources=(
  fuzz/dxf_reader_fuzz.cpp
  src/samples/dxf_reading.cpp src/samples/dxf_file_check.cpp
  src/platform/text_file.cpp src/platform/text_encoding.cpp
  src/annotation/text.cpp src/drawing/writers.cpp src/geometry/*.cpp
)
if [ -n "$source_dir" ] && [ -f "$source_dir/src/dl_dxf.cpp" ]; then
  echo "fuzz: dxflib from its source in $source_dir, instrumented"
  includes+=(-I"$source_dir/src")
  sources+=("$source_dir/src/dl_dxf.cpp" "$source_dir/src/dl_writer_ascii.cpp")
else
  echo "fuzz: no dxflib source (see the head of this script); the installed library is linked," \
       "and coverage stops at the library's door"
  read -r -a cflags <<<"$(pkg-config --cflags dxflib)"
  read -r -a library <<<"$(pkg-config --libs dxflib)"
  includes+=("${cflags[@]}")
fi

# Three compilers at a time; an object is rebuilt when its source or any header is newer.
objects=()
running=0
for source in "${sources[@]}"; do
  object="$out/obj/$(echo "$source" | tr '/.' '__').o"
  objects+=("$object")
  if [ -f "$object" ] && [ ! "$source" -nt "$object" ] &&
     [ -z "$(find src "${includes[@]#-I}" -name '*.h' -newer "$object" 2>/dev/null | head -n 1)" ]; then
    continue
  fi
  "$clang" "${flags[@]}" "${includes[@]}" -w -c "$source" -o "$object" &
  running=$((running + 1))
  if [ "$running" -ge 3 ]; then wait -n; running=$((running - 1)); fi
done
while [ "$running" -gt 0 ]; do wait -n; running=$((running - 1)); done
"$clang" "${sanitize[@]}" -fsanitize=fuzzer "${objects[@]}" "${library[@]}" -o "$out/dxf_reader_fuzz"
echo "fuzz: built $out/dxf_reader_fuzz"

[ "${1:-}" = "--build-only" ] && exit 0
# Run in build-fuzz/, where libFuzzer also leaves the logs of its -jobs (fuzz-<n>.log).
cd "$out"
exec ./dxf_reader_fuzz -artifact_prefix=findings/ -max_len=4096 -timeout=10 \
  -rss_limit_mb=2048 "$@" corpus ../fuzz/seeds
