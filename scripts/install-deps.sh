#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the benchmarks and the fuzzers need.
# Already installed packages are left alone; nothing is done when all are present.
# The one list of packages lives here. With --web, also what the browser build and its tests
# need (`make web`, `make test`); plain native builds stay without them.
set -euo pipefail

PACKAGES=(
  make cmake ninja-build g++ clang libclang-rt-14-dev clang-format-14 clang-tidy-14
  libgtest-dev libbenchmark-dev
  nlohmann-json3-dev libglm-dev libbullet-dev
  libglfw3-dev libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libstb-dev fonts-dejavu-core
  pkg-config libcpp-httplib-dev
  libopenal-dev
  clickhouse-server
  # The window test (tests/window/): a virtual display, the mouse driver, and xwd (x11-apps,
  # smaller than ImageMagick) for screenshots of the display.
  xvfb xdotool x11-apps
)
# dpkg-dev brings dpkg-source, which `apt-get source bullet` unpacks with; brotli compresses the
# shipped files, caddy serves them (`make serve` and the browser tests).
WEB_PACKAGES=(emscripten chromium nodejs dpkg-dev brotli caddy)
# npm comes with some builds of nodejs, and Debian's npm package conflicts with those.
command -v npm >/dev/null 2>&1 || WEB_PACKAGES+=(npm)
if [[ "${1:-}" == "--web" ]]; then PACKAGES+=("${WEB_PACKAGES[@]}"); fi

missing=()
for package in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  echo "install-deps: missing Debian packages: ${missing[*]}" >&2
  echo "install-deps: not root, and sudo is missing or needs a password; as root run: apt-get install ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
