#!/usr/bin/env bash
# `make bench`: builds the release preset and runs every benchmark program.
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$ROOT/scripts/install-deps.sh"
build_preset release

shopt -s nullglob
benches=("$ROOT"/build/release/bench/*_bench)
if [[ ${#benches[@]} -eq 0 ]]; then
  echo "bench: no benchmark programs yet (bench/*_bench.cpp)"
  exit 0
fi
for bench in "${benches[@]}"; do
  echo "== bench: $(basename "$bench")"
  "$bench" "$@"
done
