#!/usr/bin/env bash
# Draws the pictures of the sheets in docs/images/ again: installs what is missing (the build's
# packages, and python3-matplotlib and fonts-wqy-zenhei, which only the pictures need), builds the
# library quietly, runs the routines on the example inputs in a temporary folder and draws each
# drawing that has something to show with scripts/picture.py, as docs/viewing.md describes.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh python3-matplotlib fonts-wqy-zenhei
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
scripts/quiet-build.sh build bridgedraw_shared

library="$PWD/build/libbridgedraw.so"
images="$PWD/docs/images"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp example/出图配置文件.ini example/基本数据.tcl "$work"

# Each routine and the name it is given, as the README's Python lines call them; the reader takes
# its polyline from the steel box drawing, so it comes after it. DrawTest1's drawing has an empty
# entities section and gets no picture.
calls=(
  'DrawArchAxis 拱轴线.dxf'
  'DrawSlabBridge 板桥.dxf'
  'DrawSteelBox 钢箱梁.dxf'
  'DrawTest 测试.dxf'
  'ReadPolyLine Drawing/钢箱梁.dxf'
)
call_routine='import ctypes, sys; getattr(ctypes.CDLL(sys.argv[1]), sys.argv[2])(sys.argv[3].encode("gbk"))'
fail_with_log() {
  echo "draw-pictures: $1; the routines said:" >&2
  cat "$work/console.log" >&2
  exit 1
}
for call in "${calls[@]}"; do
  read -r routine name <<<"$call"
  (cd "$work" && /usr/bin/python3 -c "$call_routine" "$library" "$routine" "$name") \
    >>"$work/console.log" 2>&1 || fail_with_log "$routine failed"
done

# Each drawing and its picture.
pictures=(
  '拱轴线.dxf arch.png'
  '板桥.dxf slab-bridge.png'
  '钢箱梁.dxf steel-box.png'
  '测试.dxf sample-sheet.png'
  'Polyline.dxf polyline.png'
)
mkdir -p "$images"
for picture in "${pictures[@]}"; do
  read -r drawing png <<<"$picture"
  [ -f "$work/Drawing/$drawing" ] || fail_with_log "Drawing/$drawing was not written"
  /usr/bin/python3 scripts/picture.py "$work/Drawing/$drawing" "$images/$png"
  echo "docs/images/$png"
done
