#!/usr/bin/env bash
# The recorded events reach a real column store: starts Debian's clickhouse-server in a temporary
# folder on free loopback ports, creates an events table, points the collector address at its
# HTTP insert, plays with the built-in player (one run killed while it delivers, then three
# levels), and checks that the distinct event ids per client and call in the table are those of
# the event files: nothing lost; a batch sent again after the kill may repeat ids.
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

query / "CREATE TABLE events (id String, install String, seq UInt64, time UInt64, client String, call String, name String) ENGINE = MergeTree ORDER BY (install, seq)" >/dev/null

# The example settings, delivering to the table in small batches.
insert="http://127.0.0.1:$http_port/?query=INSERT INTO events FORMAT JSONEachRow\&input_format_skip_unknown_fields=1"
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
echo "column store: $distinct distinct events ($((total - distinct)) sent twice after the kill), $starts level starts, as in the event file"
