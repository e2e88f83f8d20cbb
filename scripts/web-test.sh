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
node --test --test-concurrency="$JOBS" --test-reporter=tap tests/ 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
passed=$(grep -Eo '^# pass [0-9]+' "$log" | grep -Eo '[0-9]+' || echo 0)
failed=$(grep -Eo '^# fail [0-9]+' "$log" | grep -Eo '[0-9]+' || echo 0)
[[ $status -ne 0 && $failed -eq 0 ]] && failed=1
echo "web: $passed passed, $failed failed"
exit "$status"
