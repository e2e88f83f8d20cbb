#!/usr/bin/env bash
# `make run`: builds the release preset and plays the engine demo: in a window when there is a
# display, otherwise headless, writing screenshots under build/screenshots and saying where.
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$ROOT/scripts/install-deps.sh"
build_preset release pawmend

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  echo "== run: the engine demo in a window (mouse = finger, F5 reloads the scene file, Escape quits)"
  exec "$ROOT/build/release/pawmend" --scene demo "$@"
fi

shots="$ROOT/build/screenshots"
mkdir -p "$shots"
echo "== run: no display; the engine demo headless, with screenshots"
for seconds in 1 5; do
  "$ROOT/build/release/pawmend" --headless --scene demo --seconds "$seconds" --screenshot "$shots/demo-${seconds}s.png" "$@"
done
echo "== run: screenshots in $shots: $(cd "$shots" && ls demo-*.png | tr '\n' ' ')"
