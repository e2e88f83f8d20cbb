#!/usr/bin/env bash
# `make test`: the test suite in the dev preset, `make lint` (formatting and clang-tidy), the suite
# again under ASan+UBSan, the tests of the engine's threads under ThreadSanitizer, the suite once
# more in the Release build (what ships is -O2), then the browser build and its tests in
# Chromium, then every fuzz program briefly (20 s each, side by side). Ends with "N passed,
# N failed" over all test runs, after naming every test that failed once and was run again;
# exits non-zero when anything failed or did not build.
set -uo pipefail
source "$(dirname "$0")/common.sh"
"$ROOT/scripts/install-deps.sh" || exit 1

passed=0
failed=0
problems=()
reruns=()  # "preset: test" for every test that failed once and was run again

# Builds preset $1 and runs its tests; adds the counts from ctest's summary line.
run_suite() {
  local preset="$1" log="$ROOT/build/$1/ctest.log"
  if ! build_preset "$preset"; then
    problems+=("$preset build")
    return
  fi
  echo "== test: $preset"
  # A test that fails is run once more and reported as failed only if it fails again: the failures
  # seen so far were the sanitizer's own leak tracer crashing at exit, not a test (the cause known
  # now is handled in tests/support/SanitizerDefaults.cpp). So that no flaky test hides behind the
  # rerun, each test ctest started twice ("Start N: name" twice in its output) is named in the
  # closing summary.
  ctest --preset "$preset" -j "$JOBS" --timeout 600 --no-tests=error --repeat until-pass:2 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  local name
  while IFS= read -r name; do
    if grep -qF -- " - $name (" "$log"; then  # in ctest's list of failed tests
      reruns+=("$preset: $name (failed again)")
    else
      reruns+=("$preset: $name (passed when run again)")
    fi
  done < <(sed -nE 's/^[[:space:]]+Start[[:space:]]+[0-9]+: (.+)$/\1/p' "$log" | sort | uniq -d)
  local summary
  summary=$(grep -Eo '[0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [[ -n "$summary" ]]; then
    local bad total
    read -r bad _ _ _ _ total <<<"$summary"
    passed=$((passed + total - bad))
    failed=$((failed + bad))
  fi
  if [[ $status -ne 0 ]]; then problems+=("$preset tests"); fi
}

run_suite dev
"$ROOT/scripts/lint.sh" || problems+=("lint")
run_suite asan
run_suite tsan
run_suite release

# The browser build and its tests in Chromium (scripts/web-test.sh).
web_log="$ROOT/build/web-test.log"
mkdir -p "$ROOT/build"
"$ROOT/scripts/web-test.sh" 2>&1 | tee "$web_log"
[[ ${PIPESTATUS[0]} -eq 0 ]] || problems+=("web tests")
if web_summary=$(grep -Eo '^web: [0-9]+ passed, [0-9]+ failed' "$web_log" | tail -n 1); then
  read -r _ web_passed _ web_failed _ <<<"$web_summary"
  passed=$((passed + web_passed))
  failed=$((failed + web_failed))
fi

"$ROOT/scripts/fuzz.sh" "${PAWMEND_FUZZ_SECONDS:-20}" || problems+=("fuzz")

echo
if [[ ${#reruns[@]} -gt 0 ]]; then
  echo "run twice after a failure:"
  printf '  %s\n' "${reruns[@]}"
fi
if [[ ${#problems[@]} -gt 0 ]]; then echo "failed: ${problems[*]}"; fi
echo "$passed passed, $failed failed"
[[ ${#problems[@]} -eq 0 ]]
