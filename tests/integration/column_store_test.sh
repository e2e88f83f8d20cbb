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
server=/usr/sbin/clickhouse-server
[[ -x "$server" ]] || server="$(command -v clickhouse-server || true)"
if [[ -z "$server" ]]; then
  echo "column store: clickhouse-server is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
if ! grep -qw sse4_2 /proc/cpuinfo; then
  echo "column store: skipped: clickhouse-server needs a processor with SSE 4.2, and this one has none"
  exit 77
fi

dir="$(mktemp -d /tmp/pawmend-column-store-XXXXXX)"
server_pid=""
game_pid=""
cleanup() {
  [[ -n "$game_pid" ]] && kill -9 "$game_pid" 2>/dev/null || true
  if [[ -n "$server_pid" ]]; then
    kill "$server_pid" 2>/dev/null || true
    for _ in $(seq 1 50); do kill -0 "$server_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT

# A port nothing listens on (the server is told which; a taken one fails its start, and another is tried).
free_port() {
  local port
  while true; do
    port=$((20000 + RANDOM % 40000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then echo "$port"; return; fi
  done
}

# Sends $2 to path $1 of the server's HTTP port (GET when $2 is empty, else POST); prints the
# reply's body, fails on a status other than 200.
http_port=""
query() {
  local reply status method=POST
  [[ -z "$2" ]] && method=GET
  exec 3<>"/dev/tcp/127.0.0.1/$http_port"
  printf '%s %s HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Length: %d\r\n\r\n%s' "$method" "$1" "${#2}" "$2" >&3
  reply="$(cat <&3)"
  exec 3>&-
  status="$(head -n 1 <<<"$reply" | cut -d' ' -f2)"
  if [[ "$status" != 200 ]]; then
    echo "column store: query failed ($status): $2" >&2
    echo "$reply" >&2
    return 1
  fi
  sed '1,/^\r$/d' <<<"$reply"
}

start_server() {
  http_port="$(free_port)"
  local tcp_port
  tcp_port="$(free_port)"
  mkdir -p "$dir/data" "$dir/tmp"
  cat >"$dir/config.xml" <<XML
<?xml version="1.0"?>
<yandex>
    <logger><level>warning</level><log>$dir/server.log</log><errorlog>$dir/error.log</errorlog><console>0</console></logger>
    <http_port>$http_port</http_port>
    <tcp_port>$tcp_port</tcp_port>
    <listen_host>127.0.0.1</listen_host>
    <path>$dir/data/</path>
    <tmp_path>$dir/tmp/</tmp_path>
    <users_config>/etc/clickhouse-server/users.xml</users_config>
    <mark_cache_size>67108864</mark_cache_size>
    <default_profile>default</default_profile>
    <default_database>default</default_database>
</yandex>
XML
  "$server" --config-file="$dir/config.xml" >"$dir/server.out" 2>&1 &
  server_pid=$!
  for _ in $(seq 1 150); do
    if ! kill -0 "$server_pid" 2>/dev/null; then
      server_pid=""
      return 1
    fi
    if (exec 3<>"/dev/tcp/127.0.0.1/$http_port") 2>/dev/null && [[ "$(query /ping "" 2>/dev/null)" == Ok.* ]]; then return 0; fi
    sleep 0.1
  done
  echo "column store: the server did not answer within 15 s" >&2
  cat "$dir/error.log" "$dir/server.out" >&2 || true
  exit 1
}

started=0
for _ in 1 2 3; do
  if start_server; then started=1; break; fi
done
if [[ $started -ne 1 ]]; then
  echo "column store: clickhouse-server did not start:" >&2
  cat "$dir/error.log" "$dir/server.out" >&2 || true
  exit 1
fi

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
