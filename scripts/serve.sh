#!/usr/bin/env bash
# `make serve`: builds web/dist (scripts/web.sh) and serves it with Caddy as it is deployed
# (web/Caddyfile: the .br and .gz copies, application/wasm, a year's caching for hashed files,
# revalidation for the page, the service worker and the settings) until stopped.
#   PAWMEND_SERVE_HOST, PAWMEND_SERVE_PORT  where to listen (default 127.0.0.1:8080)
#   PAWMEND_DIST                            the folder to serve (default web/dist)
#   PAWMEND_COLLECTOR_URL                   where the page's events go (POST /events), with the
#                                           credentials and the insert: the same form as the
#                                           native collectorUrl, http://[user[:password]@]host[:port][/path][?query].
#                                           It stays on the server; the page never sees it.
#   PAWMEND_COLLECTOR_URL_FILE              a file holding that address instead
# --no-build serves what is there (the browser tests start it so, on a free port).
set -euo pipefail
source "$(dirname "$0")/common.sh"

build=1
if [[ "${1:-}" == "--no-build" ]]; then build=0; shift; fi
if [[ $build -eq 1 ]]; then
  "$ROOT/scripts/web.sh"
fi
command -v caddy >/dev/null || "$ROOT/scripts/install-deps.sh" --web

export PAWMEND_SERVE_HOST="${PAWMEND_SERVE_HOST:-127.0.0.1}"
export PAWMEND_SERVE_PORT="${PAWMEND_SERVE_PORT:-8080}"
export PAWMEND_DIST="${PAWMEND_DIST:-$ROOT/web/dist}"
[[ -f "$PAWMEND_DIST/index.html" ]] || { echo "serve: no build in $PAWMEND_DIST: run make web" >&2; exit 1; }

# The collector's address taken apart for web/Caddyfile: host:port, the insert (path and query)
# and the Authorization header. Messages never quote the address: it holds a password.
collector="${PAWMEND_COLLECTOR_URL:-}"
if [[ -n "${PAWMEND_COLLECTOR_URL_FILE:-}" ]]; then
  collector="$(head -c 4096 "$PAWMEND_COLLECTOR_URL_FILE" | tr -d '\r\n')"
fi
export PAWMEND_EVENTS=off
if [[ -n "$collector" ]]; then
  if [[ ! "$collector" =~ ^http://(([^@/?#]*)@)?([A-Za-z0-9.-]+|\[[0-9A-Fa-f:.]+\])(:([0-9]{1,5}))?([/?][^#]*)?$ ]]; then
    echo "serve: the collector address is not of the form http://[user[:password]@]host[:port][/path][?query]" >&2
    exit 2
  fi
  userinfo="${BASH_REMATCH[2]}"
  upstream="${BASH_REMATCH[3]}:${BASH_REMATCH[5]:-80}"
  target="${BASH_REMATCH[6]:-/}"
  [[ "$target" == \?* ]] && target="/$target"
  target="${target// /%20}"
  if [[ "$target" =~ [[:cntrl:]\"\'{}\\\ ] ]]; then
    echo "serve: the collector's path and query may not hold quotes, braces, backslashes or control characters" >&2
    exit 2
  fi
  export PAWMEND_EVENTS=on
  export PAWMEND_COLLECTOR_UPSTREAM="$upstream"
  export PAWMEND_COLLECTOR_TARGET="$target"
  export PAWMEND_COLLECTOR_AUTHORIZATION=""
  if [[ -n "$userinfo" ]]; then
    PAWMEND_COLLECTOR_AUTHORIZATION="Basic $(printf '%s' "$userinfo" | base64 -w 0)"
  fi
fi

echo "serve: http://$PAWMEND_SERVE_HOST:$PAWMEND_SERVE_PORT/ from $PAWMEND_DIST (events: $PAWMEND_EVENTS)"
exec caddy run --config "$ROOT/web/Caddyfile" --adapter caddyfile
