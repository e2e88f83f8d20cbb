#!/usr/bin/env bash
# `make run`: builds the release preset and runs the engine demo headless for a few seconds.
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$ROOT/scripts/install-deps.sh"
build_preset release pawmend

echo "== run: the engine demo (the game's own scenes do not exist yet)"
"$ROOT/build/release/pawmend" --headless --scene demo --seconds 5 "$@"
