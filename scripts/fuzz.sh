#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, ASan+UBSan) and runs every fuzz program for
# `$1` seconds (default 300), side by side. Each keeps its corpus in build/fuzz/corpus/NAME and writes crash
# inputs to build/fuzz/artifacts/; seed inputs in fuzz/seeds/NAME/ are read but never written.
# Exits non-zero when any fuzz program finds a crash, a leak or a sanitizer report.
set -euo pipefail
source "$(dirname "$0")/common.sh"
seconds="${1:-300}"
"$ROOT/scripts/install-deps.sh"
build_preset fuzz

mapfile -t fuzzers < <(find "$ROOT/build/fuzz" -maxdepth 2 -type f -name '*_fuzz' -perm -u+x | sort)
if [[ ${#fuzzers[@]} -eq 0 ]]; then
  echo "fuzz: no fuzz programs yet (fuzz/*_fuzz.cpp)"
  exit 0
fi

artifacts="$ROOT/build/fuzz/artifacts"
mkdir -p "$artifacts"

# Runs fuzz program $1 for the time given; its output goes to build/fuzz/NAME.log.
run_fuzzer() {
  local fuzzer="$1" name corpus seeds=()
  name="$(basename "$fuzzer")"
  corpus="$ROOT/build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  [[ -d "$ROOT/fuzz/seeds/$name" ]] && seeds=("$ROOT/fuzz/seeds/$name")
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$name-" "$corpus" "${seeds[@]}" >"$ROOT/build/fuzz/$name.log" 2>&1
}

# Side by side, at most $JOBS at once: the time is per program, so running them together costs
# the time of one (or of one per $JOBS), not of all of them.
echo "== fuzz: ${#fuzzers[@]} fuzz programs for ${seconds}s each, $JOBS at a time"
declare -A names=()  # pid -> fuzz program
failed=()
reap() {  # waits for one program to end and notes a failure
  local pid status=0
  wait -n -p pid "${!names[@]}" || status=$?
  [[ $status -ne 0 ]] && failed+=("${names[$pid]}")
  unset "names[$pid]"
}
for fuzzer in "${fuzzers[@]}"; do
  while [[ ${#names[@]} -ge $JOBS ]]; do reap; done
  run_fuzzer "$fuzzer" &
  names[$!]="$(basename "$fuzzer")"
done
while [[ ${#names[@]} -gt 0 ]]; do reap; done

for fuzzer in "${fuzzers[@]}"; do
  name="$(basename "$fuzzer")"
  if printf '%s\n' "${failed[@]}" | grep -qxF "$name"; then
    echo "== fuzz: $name FAILED"
    tail -n 40 "$ROOT/build/fuzz/$name.log"
  else
    echo "== fuzz: $name"
    grep -E '^(stat::number_of_executed_units|Done )' "$ROOT/build/fuzz/$name.log" || true
  fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzz: FAILED: ${failed[*]} (inputs in $artifacts)"
  exit 1
fi
echo "fuzz: ${#fuzzers[@]} fuzz programs ran ${seconds}s each without a finding"
