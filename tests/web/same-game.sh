#!/usr/bin/env bash
# The same seeded game in the browser build (under node) as in the x86-64 program: after
# 30,000 frames of the bot, the scene trees are byte for byte the same and the pictures
# differ in no pixel.
#   same-game.sh NATIVE_PROGRAM NODE_PROGRAM RESOURCES OUT_DIR
set -euo pipefail
native=$1 wasm=$2 resources=$3 out=$4
rm -rf "$out" && mkdir -p "$out/native" "$out/wasm"
run=(--headless --mute --autoplay --seed 7 --frames 30000 --assets "$resources")
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
  "$native" "${run[@]}" --data-dir "$out/native/data" --dump "$out/native/dump.json" --shot "$out/native/shot.png"
# Node 20's own fetch makes Emscripten 3.1.6's loader take node for a browser.
node --no-experimental-fetch "$wasm" "${run[@]}" --data-dir "$out/wasm/data" \
  --dump "$out/wasm/dump.json" --shot "$out/wasm/shot.png"
cmp "$out/native/dump.json" "$out/wasm/dump.json"
differing=$(compare -metric AE "$out/native/shot.png" "$out/wasm/shot.png" null: 2>&1 || true)
echo "scene trees the same; pixels different: $differing"
[ "$differing" = 0 ]
