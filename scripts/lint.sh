#!/usr/bin/env bash
# `make lint`: every C++ file of the tree formatted as the committed .clang-format says
# (clang-format 14), then clang-tidy 14 with the committed .clang-tidy over every file the dev
# build compiles (its compile_commands.json; the dev preset is configured first when needed).
# Exits non-zero on any file that is not formatted or on any clang-tidy finding.
set -uo pipefail
source "$(dirname "$0")/common.sh"
"$ROOT/scripts/install-deps.sh" || exit 1
status=0

# 1. Formatting: the tracked files and new ones not ignored, outside the build folders.
mapfile -t files < <(git -C "$ROOT" ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sort -u)
echo "== lint: clang-format over ${#files[@]} files"
if ! clang-format-14 --dry-run --Werror "${files[@]}"; then
  echo "lint: not formatted (run clang-format-14 -i on the files above)"
  status=1
fi

# 2. clang-tidy over the dev build's sources, $JOBS at a time (GCC's -Wno-restrict is unknown to
# clang). Of the build only the generated header the renderer includes is needed.
build_preset dev pawmend_font_atlas >/dev/null || exit 1
mapfile -t sources < <(sed -nE 's/^ *"file": "(.*)",?$/\1/p' build/dev/compile_commands.json | grep -v '/build/' | sort -u)
echo "== lint: clang-tidy over ${#sources[@]} files, $JOBS at a time"
log="$ROOT/build/lint-tidy.log"
if ! printf '%s\0' "${sources[@]}" |
    xargs -0 -n 1 -P "$JOBS" clang-tidy-14 -p build/dev --quiet --extra-arg=-Wno-unknown-warning-option \
    >"$log" 2>&1; then
  grep -E -A3 '(error|warning):' "$log" | head -n 200
  echo "lint: clang-tidy found the above (all of it in $log)"
  status=1
fi

[[ $status -eq 0 ]] && echo "lint: formatted, and clang-tidy found nothing"
exit $status
