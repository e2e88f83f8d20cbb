#!/usr/bin/env bash
# The recorded events reach a real column store: starts Debian's clickhouse-server in a temporary
# folder on free loopback ports (tests/integration/clickhouse.sh), creates the shipped events table
# (config/clickhouse/events.sql), points the collector address at its HTTP insert, plays with the
# built-in player and ads (one run killed while it delivers, then three levels), and checks that
# the distinct event ids per client and call in the table are those of the event files (nothing
# lost; a batch sent again after the kill may repeat ids, which FINAL reads once), and that the
# operator's queries of docs/analytics.md read the figures the event files give.
#
#   column_store_test.sh PAWMEND SOURCE_DIR
#
# Exit code 77 (skipped) only when the server cannot run on this machine (its build needs SSE 4.2).
set -euo pipefail
export LC_ALL=C
pawmend="$1"
root="$2"
source "$(dirname "${BASH_SOURCE[0]}")/clickhouse.sh"
CLICKHOUSE_WHO="column store"
clickhouse_require

dir="$(mktemp -d /tmp/pawmend-column-store-XXXXXX)"
game_pid=""
cleanup() {
  [[ -n "$game_pid" ]] && kill -9 "$game_pid" 2>/dev/null || true
  clickhouse_stop
  rm -rf "$dir"
}
trap cleanup EXIT
query() { clickhouse_query "$@"; }
clickhouse_start "$dir/server"
http_port="$CLICKHOUSE_HTTP_PORT"

# The shipped table (config/clickhouse/events.sql), and the address docs/analytics.md gives.
query / "$(cat "$root/config/clickhouse/events.sql")" >/dev/null

# The example settings (ads on), delivering to the table in small batches.
insert="http://127.0.0.1:$http_port/?query=INSERT INTO events FORMAT CSV\&format_csv_delimiter=%01"
sed "s|\"remoteValue\": \"1\"|\"remoteValue\": \"1\", \"collectorUrl\": \"$insert\", \"batchSize\": 4, \"retrySeconds\": 0.2|" \
  "$root/config/settings.example.json" >"$dir/settings.json"
grep -q collectorUrl "$dir/settings.json"
data="$dir/game"
mkdir -p "$data"

# A run killed as soon as the first rows arrived, while the rest is still being delivered.
"$pawmend" --autoplay 6 --settings "$dir/settings.json" --data-dir "$data" >"$dir/killed.out" 2>&1 &
game_pid=$!
for _ in $(seq 1 600); do
  rows="$(query / "SELECT count() FROM events" 2>/dev/null || echo 0)"
  [[ "$rows" -gt 0 ]] && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.02
done
kill -9 "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=""
echo "column store: killed the first run with $(query / "SELECT count() FROM events") rows in the table"

# Three levels to the end; the run also sends what the killed one left.
"$pawmend" --autoplay 3 --settings "$dir/settings.json" --data-dir "$data" >"$dir/played.out" 2>&1 || {
  cat "$dir/played.out" >&2
  exit 1
}
if grep -qE 'devKey|sdkKey|0123456789|00000000000000a1|example-sdk-key' "$dir/played.out" "$dir/killed.out"; then
  echo "column store: a key from the settings appears in the output" >&2
  exit 1
fi

# Every recorded event is in the table.
recorded() {
  local file
  for file in "$data/events.1.jsonl" "$data/events.jsonl"; do [[ -f "$file" ]] && cat "$file"; done
  return 0
}
last="$(recorded | tail -n 1 | sed -E 's/.*"seq":([0-9]+).*/\1/')"
if [[ "$(cat "$data/outbox.txt")" != "delivered $last" ]]; then
  echo "column store: outbox.txt says \"$(cat "$data/outbox.txt")\", the last event is $last" >&2
  exit 1
fi
expected="$(recorded |
  sed -E 's/^\{"id":"([^"]*)".*"client":"([^"]*)","call":"([^"]*)".*/\2\t\3\t\1/' | sort -u |
  awk -F'\t' '{count[$1 "\t" $2]++} END {for (k in count) print k "\t" count[k]}' | sort)"
found="$(query / "SELECT client, call, uniqExact(id) FROM events GROUP BY client, call ORDER BY client, call FORMAT TabSeparated" | sort)"
if [[ "$expected" != "$found" ]]; then
  echo "column store: the table's distinct ids per client and call differ from the event file's" >&2
  diff <(echo "$expected") <(echo "$found") >&2 || true
  exit 1
fi
starts="$(query / "SELECT uniqExact(id) FROM events WHERE call = 'logAppEvent' AND name = 'LevelStart'")"
total="$(query / "SELECT count() FROM events")"
distinct="$(query / "SELECT uniqExact(id) FROM events")"
if [[ "$starts" -lt 3 ]]; then
  echo "column store: $starts LevelStart events in the table, expected one per level played" >&2
  exit 1
fi
# Read with FINAL, each event counts once, however often it came.
final="$(query / "SELECT count() FROM events FINAL")"
if [[ "$final" != "$distinct" || "$distinct" != "$(recorded | wc -l)" ]]; then
  echo "column store: FINAL reads $final rows, the table has $distinct distinct ids, the files $(recorded | wc -l) events" >&2
  exit 1
fi

# The operator's queries of docs/analytics.md, as written there, against the same figures worked
# out from the event files (each event once).
doc_query() { sed -n "/^-- query: $1\$/,/^\`\`\`/p" "$root/docs/analytics.md" | sed '$d'; }
check_query() {
  local name="$1" expected="$2" found
  found="$(query / "$(doc_query "$name")")"
  [[ -n "$(doc_query "$name")" ]] || { echo "column store: docs/analytics.md has no query \"$name\"" >&2; exit 1; }
  if [[ "$found" != "$expected" ]]; then
    echo "column store: the \"$name\" query of docs/analytics.md reads other figures than the event files" >&2
    diff <(echo "$expected") <(echo "$found") >&2 || true
    exit 1
  fi
  echo "column store: docs/analytics.md \"$name\":"
  sed 's/^/  /' <<<"$found"
}
field() { sed -nE "s/.*\"$1\":\"?([^\",}]*).*/\1/p"; }  # one field of one line, quotes off
app_events() { recorded | grep '"client":"appevents","call":"logAppEvent"'; }

# Per level: started, completed, retried (starts after the install's first), median seconds from
# the last start in a session to its complete there (the middle one, the upper of two).
levels_expected="$(app_events | grep -E '"name":"Level(Start|Complete)"' | while read -r line; do
  echo "$(field fb_level <<<"$line") $(field session <<<"$line") $(field name <<<"$line") $(field time <<<"$line")"
done | awk -v OFMT='%.10g' '
  { level = $1; key = level " " $2; levels[level] = 1
    if ($3 == "LevelStart") { started[level]++; if ($4 > last[key]) last[key] = $4 }
    else { completed[level]++; if (!(key in first) || $4 < first[key]) first[key] = $4 }
    sessions[key] = level }
  END {
    for (level in levels) {
      n = 0
      for (key in sessions) if (sessions[key] == level && (key in first) && last[key] > 0 && first[key] >= last[key])
        seconds[level, n++] = (first[key] - last[key]) / 1000
      for (i = 0; i < n; i++) for (j = i + 1; j < n; j++)
        if (seconds[level, j] < seconds[level, i]) { t = seconds[level, i]; seconds[level, i] = seconds[level, j]; seconds[level, j] = t }
      median = n ? seconds[level, int(n / 2)] : "nan"
      kind = level % 3 == 0 ? "scar" : level % 3 == 1 ? "rope" : "decal"
      print level "\t" kind "\t" started[level] + 0 "\t" completed[level] + 0 "\t" (started[level] ? started[level] - 1 : 0) "\t" median
    }
  }' | sort -n)"
check_query levels "$levels_expected"
if [[ "$(awk -F'\t' '{ c += $4 } END { print c + 0 }' <<<"$levels_expected")" -lt 3 ]]; then
  echo "column store: fewer than 3 levels completed in the played session" >&2
  exit 1
fi

# Ads shown per session, by format.
ads_expected="$(recorded | field session | sort -u | while read -r session; do
  lines="$(recorded | grep "\"session\":\"$session\"" | grep '"client":"ads","call":"displayed"' || true)"
  echo -e "$session\t$(grep -c . <<<"$lines" || true)\t$(grep -c '"format":"interstitial"' <<<"$lines" || true)\t$(grep -c '"format":"rewarded"' <<<"$lines" || true)"
done)"
check_query ads "$ads_expected"
if [[ "$(awk -F'\t' '{ a += $2 } END { print a + 0 }' <<<"$ads_expected")" -lt 2 ]]; then
  echo "column store: the played session showed fewer than 2 ads (an interstitial and a rewarded one)" >&2
  exit 1
fi

# Rewarded coins granted.
rewards="$(app_events | grep -c '"name":"RWComplete"' || true)"
coins="$(app_events | grep '"name":"RWComplete"' | field fb_description | awk '{ s += $1 } END { print s + 0 }')"
check_query coins "$rewards	$coins"
if [[ "$rewards" -lt 1 || "$coins" -ne $((25 * rewards)) ]]; then
  echo "column store: $rewards rewards granting $coins coins, expected 25 coins each" >&2
  exit 1
fi

echo "column store: $distinct distinct events ($((total - distinct)) sent twice after the kill, once each through FINAL), $starts level starts, as in the event file"
