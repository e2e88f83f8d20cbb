#!/usr/bin/env bash
# `make web`: builds the browser program with Emscripten in build/web (pawmend.js and
# pawmend.wasm; the scene files are embedded), lays out web/dist as it is deployed
# (web/cmake/package_web.py: hashed names, the page, the manifest and icons, the service worker,
# a .br and a .gz beside every file) and prints the compressed sizes of the first download.
# PAWMEND_WEB_SETTINGS names the settings file to ship (default web/settings.json); one whose
# collector address carries a user or a password is refused.
# When the engine uses Bullet, Bullet is built for the browser first from Debian's source package.
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$ROOT/scripts/install-deps.sh" --web

# Emscripten's own tools are node programs that need Debian's node modules.
export NODE_PATH=/usr/share/nodejs
# The system libraries are compiled on first use into Emscripten's cache; use one of our own when
# the packaged one is not writable.
if [[ ! -w /usr/share/emscripten/cache ]]; then export EM_CACHE="$ROOT/build/emscripten-cache"; fi

BUILD="$ROOT/build/web"
BULLET="$ROOT/build/web-bullet"

uses_bullet() { grep -rqsE '#include [<"](bullet/)?bt[A-Za-z]*\.h[>"]' "$ROOT/src"; }

# `apt-get source` needs a deb-src entry for every deb entry of the Debian sources.
add_deb_src() {
  apt-get source --print-uris bullet >/dev/null 2>&1 && return
  local list=/etc/apt/sources.list.d/debian.sources extra=/etc/apt/sources.list.d/pawmend-deb-src.sources
  if [[ $(id -u) -ne 0 || ! -f $list ]]; then
    echo "web: the Bullet source needs deb-src entries in the apt sources (as root: a copy of $list with Types: deb-src)" >&2
    exit 1
  fi
  echo "web: adding deb-src entries ($extra) for the Bullet source package"
  sed 's/^Types: deb$/Types: deb-src/' "$list" >"$extra"
  apt-get update -q >/dev/null
}

# LinearMath, BulletCollision, BulletDynamics and BulletSoftBody as static wasm libraries in
# $BULLET/install.
build_bullet() {
  [[ -f "$BULLET/install/.built" ]] && return
  mkdir -p "$BULLET"
  local source
  source=$(find "$BULLET" -maxdepth 2 -name CMakeLists.txt -path '*/bullet*' -printf '%h\n' | head -n 1)
  if [[ -z "$source" ]]; then
    add_deb_src
    echo "== web: fetching Debian's Bullet source"
    (cd "$BULLET" && apt-get source -q bullet >/dev/null)
    source=$(find "$BULLET" -maxdepth 2 -name CMakeLists.txt -path '*/bullet*' -printf '%h\n' | head -n 1)
  fi
  echo "== web: building Bullet for the browser from $source"
  emcmake cmake -S "$source" -B "$BULLET/build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$BULLET/install" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON \
    -DCMAKE_CXX_FLAGS="-fno-exceptions -w" >/dev/null
  cmake --build "$BULLET/build" --parallel "$JOBS" --target LinearMath BulletCollision BulletDynamics BulletSoftBody
  local include="$BULLET/install/include/bullet" lib="$BULLET/install/lib"
  mkdir -p "$include" "$lib"
  (cd "$source/src" && find . -name '*.h' -exec cp --parents {} "$include" \;)
  find "$BULLET/build" -name 'lib*.a' -exec cp {} "$lib" \;
  touch "$BULLET/install/.built"
}

cmake_args=(-G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DPAWMEND_TESTS=OFF)
if uses_bullet; then
  build_bullet
  # FindBullet's results, pointed at the browser build of Bullet.
  lib="$BULLET/install/lib"
  cmake_args+=(-DBULLET_INCLUDE_DIR="$BULLET/install/include/bullet"
               -DBULLET_DYNAMICS_LIBRARY="$lib/libBulletDynamics.a" -DBULLET_COLLISION_LIBRARY="$lib/libBulletCollision.a"
               -DBULLET_MATH_LIBRARY="$lib/libLinearMath.a" -DBULLET_SOFTBODY_LIBRARY="$lib/libBulletSoftBody.a")
fi

echo "== build: web"
emcmake cmake -S "$ROOT" -B "$BUILD" "${cmake_args[@]}" >/dev/null
cmake --build "$BUILD" --parallel "$JOBS" --target pawmend_web

dist="$ROOT/web/dist"
python3 "$ROOT/web/cmake/package_web.py" --program "$BUILD/program" --web "$ROOT/web" \
  --settings "${PAWMEND_WEB_SETTINGS:-$ROOT/web/settings.json}" --icons "$BUILD/icons" --out "$dist"

# What the first frame waits for: the page, the loader, the program (the scenes are inside it)
# and the settings, as a server sends them.
first_download() {
  local total=0 file
  for file in index.html settings.json "$dist"/pawmend.*.js "$dist"/pawmend.*.wasm; do
    total=$((total + $(wc -c <"$dist/$(basename "$file").$1")))
  done
  echo $((total / 1024))
}
wasm=$(basename "$dist"/pawmend.*.wasm)
js=$(basename "$dist"/pawmend.*.js)
echo "web: first download brotli $(first_download br) KB, gzip $(first_download gz) KB" \
  "(wasm $(($(wc -c <"$dist/$wasm.br") / 1024)) / $(($(wc -c <"$dist/$wasm.gz") / 1024)) KB," \
  "js $(($(wc -c <"$dist/$js.br") / 1024)) / $(($(wc -c <"$dist/$js.gz") / 1024)) KB)"
