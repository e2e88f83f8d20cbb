#!/usr/bin/env bash
# `make run`: builds the release preset and plays the game. With a display it opens the window on
# the saved level. Without one the built-in player plays three levels (scar, rope, decal) from
# level 0 in a temporary data folder, then treats the pet-care station's cat, writing a screenshot
# of each stage under build/screenshots and what a player would have heard beside them
# (levels.wav, station.wav), and says where they are.
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$ROOT/scripts/install-deps.sh"
build_preset release pawmend

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  echo "== run: the game in a window from the saved level (mouse = finger, F5 reloads the scene file, Escape quits)"
  exec "$ROOT/build/release/pawmend" "$@"
fi

shots="$ROOT/build/screenshots"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
rm -f "$shots"/level-*.png "$shots"/station-*.png "$shots"/levels.wav "$shots"/station.wav
mkdir -p "$shots"
echo "== run: no display; the built-in player plays 3 levels from level 0, headless, with a screenshot per stage"
"$ROOT/build/release/pawmend" --autoplay 3 --level 0 --data-dir "$data" --screenshot-dir "$shots" \
  --sound-file "$shots/levels.wav" "$@"
echo "== run: then the pet-care station"
"$ROOT/build/release/pawmend" --autoplay-station --data-dir "$data" --screenshot-dir "$shots" \
  --sound-file "$shots/station.wav"
echo "== run: screenshots in $shots: $(cd "$shots" && ls level-*.png station-*.png | tr '\n' ' ')"
echo "== run: what a player would have heard: $shots/levels.wav, $shots/station.wav"
