#!/usr/bin/env bash
# The browser tests: builds web/dist (scripts/web.sh), installs playwright-core from the lock file
# when it is missing, and runs web/tests with node's test runner in Debian's Chromium (no browser
# download). Ends with "web: N passed, N failed"; exits non-zero when anything failed.
set -uo pipefail
source "$(dirname "$0")/common.sh"
"$ROOT/scripts/web.sh" || { echo "web: 0 passed, 1 failed (the web build)"; exit 1; }

cd "$ROOT/web"
if [[ ! -d node_modules/playwright-core ]]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error || exit 1
fi
echo "== test: web"
log="$ROOT/build/web/web-test.log"
# At most PAWMEND_JOBS test files at once (each drives a Chromium drawing on the CPU): with one per
# core, the longest plays ran past their time limits on a loaded machine.
# The tests of the game's pace in real time run last, alone: beside other browsers a 2-core
# machine gave the slowed-down page 5 drawn frames a second, too few to keep real time.
paced=tests/steps.test.js
mapfile -t others < <(ls tests/*.test.js | grep -vxF "$paced")
node --test --test-concurrency="$JOBS" --test-reporter=tap "${others[@]}" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
node --test --test-reporter=tap "$paced" 2>&1 | tee -a "$log"
[[ ${PIPESTATUS[0]} -eq 0 ]] || status=1
sum() { grep -Eo "^# $1 [0-9]+" "$log" | grep -Eo '[0-9]+' | awk '{ n += $1 } END { print n + 0 }'; }
passed=$(sum pass)
failed=$(sum fail)
[[ $status -ne 0 && $failed -eq 0 ]] && failed=1
echo "web: $passed passed, $failed failed"
exit "$status"
