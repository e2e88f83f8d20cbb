# A local clickhouse-server for the integration tests: Debian's server with its own config in a
# folder of the caller's, on free loopback ports. Sourced, not run:
#
#   source tests/integration/clickhouse.sh
#   clickhouse_require                      # exits 1 when not installed, 77 when it cannot run here
#   trap 'clickhouse_stop; rm -rf "$dir"' EXIT
#   clickhouse_start "$dir"                 # sets CLICKHOUSE_HTTP_PORT and CLICKHOUSE_PID
#   clickhouse_query / "SELECT 1"           # prints the reply's body; fails on a status other than 200
#
# The messages start with "$CLICKHOUSE_WHO: " (default "clickhouse"). The server is stopped by its
# own process id.

CLICKHOUSE_WHO="${CLICKHOUSE_WHO:-clickhouse}"
CLICKHOUSE_SERVER=""
CLICKHOUSE_HTTP_PORT=""
CLICKHOUSE_PID=""
CLICKHOUSE_DIR=""

# Finds the server; exits 1 when it is not installed, 77 (skipped) on a processor without SSE 4.2,
# which its build needs.
clickhouse_require() {
  CLICKHOUSE_SERVER=/usr/sbin/clickhouse-server
  [[ -x "$CLICKHOUSE_SERVER" ]] || CLICKHOUSE_SERVER="$(command -v clickhouse-server || true)"
  if [[ -z "$CLICKHOUSE_SERVER" ]]; then
    echo "$CLICKHOUSE_WHO: clickhouse-server is not installed (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
  if ! grep -qw sse4_2 /proc/cpuinfo; then
    echo "$CLICKHOUSE_WHO: skipped: clickhouse-server needs a processor with SSE 4.2, and this one has none"
    exit 77
  fi
}

# A loopback port nothing listens on now (the server is told which; a taken one fails its start,
# and another is tried).
clickhouse_free_port() {
  local port
  while true; do
    port=$((20000 + RANDOM % 40000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return
    fi
  done
}

# Sends $2 to path $1 of the server's HTTP port (GET when $2 is empty, else POST); prints the
# reply's body, fails on a status other than 200 (and prints the reply to standard error).
clickhouse_query() {
  local reply status method=POST
  [[ -z "$2" ]] && method=GET
  exec 3<>"/dev/tcp/127.0.0.1/$CLICKHOUSE_HTTP_PORT"
  printf '%s %s HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Length: %d\r\n\r\n%s' "$method" "$1" "${#2}" "$2" >&3
  reply="$(cat <&3)"
  exec 3>&-
  status="$(head -n 1 <<<"$reply" | cut -d' ' -f2)"
  if [[ "$status" != 200 ]]; then
    echo "$CLICKHOUSE_WHO: query failed ($status): $2" >&2
    echo "$reply" >&2
    return 1
  fi
  sed '1,/^\r$/d' <<<"$reply"
}

# One start on fresh ports in folder $1; returns 1 when the server exits (a port was taken).
clickhouse_start_once() {
  CLICKHOUSE_HTTP_PORT="$(clickhouse_free_port)"
  local tcp_port
  tcp_port="$(clickhouse_free_port)"
  mkdir -p "$1/data" "$1/tmp"
  cat >"$1/config.xml" <<XML
<?xml version="1.0"?>
<yandex>
    <logger><level>warning</level><log>$1/server.log</log><errorlog>$1/error.log</errorlog><console>0</console></logger>
    <http_port>$CLICKHOUSE_HTTP_PORT</http_port>
    <tcp_port>$tcp_port</tcp_port>
    <listen_host>127.0.0.1</listen_host>
    <path>$1/data/</path>
    <tmp_path>$1/tmp/</tmp_path>
    <users_config>/etc/clickhouse-server/users.xml</users_config>
    <mark_cache_size>67108864</mark_cache_size>
    <default_profile>default</default_profile>
    <default_database>default</default_database>
</yandex>
XML
  "$CLICKHOUSE_SERVER" --config-file="$1/config.xml" >"$1/server.out" 2>&1 &
  CLICKHOUSE_PID=$!
  for _ in $(seq 1 150); do
    if ! kill -0 "$CLICKHOUSE_PID" 2>/dev/null; then
      wait "$CLICKHOUSE_PID" 2>/dev/null || true
      CLICKHOUSE_PID=""
      return 1
    fi
    if (exec 3<>"/dev/tcp/127.0.0.1/$CLICKHOUSE_HTTP_PORT") 2>/dev/null &&
      [[ "$(clickhouse_query /ping "" 2>/dev/null)" == Ok.* ]]; then
      return 0
    fi
    sleep 0.1
  done
  echo "$CLICKHOUSE_WHO: the server did not answer within 15 s" >&2
  cat "$1/error.log" "$1/server.out" >&2 || true
  exit 1
}

# Starts the server with its files in folder $1 (made when missing) and waits until it answers;
# up to three tries on fresh ports. Exits 1 when it does not start.
clickhouse_start() {
  CLICKHOUSE_DIR="$1"
  mkdir -p "$1"
  for _ in 1 2 3; do
    if clickhouse_start_once "$1"; then return 0; fi
  done
  echo "$CLICKHOUSE_WHO: clickhouse-server did not start:" >&2
  cat "$1/error.log" "$1/server.out" >&2 || true
  exit 1
}

# Stops the server started here (SIGTERM, then SIGKILL after 5 s); nothing when none runs.
clickhouse_stop() {
  [[ -n "$CLICKHOUSE_PID" ]] || return 0
  kill "$CLICKHOUSE_PID" 2>/dev/null || true
  for _ in $(seq 1 50); do
    kill -0 "$CLICKHOUSE_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$CLICKHOUSE_PID" 2>/dev/null || true
  wait "$CLICKHOUSE_PID" 2>/dev/null || true
  CLICKHOUSE_PID=""
}
