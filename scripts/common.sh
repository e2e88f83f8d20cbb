# Shared by the build scripts: the source root, the core count and building one CMake preset.
# Sourced, not run.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${PAWMEND_JOBS:-$(nproc)}"  # PAWMEND_JOBS caps the build and test jobs
cd "$ROOT"

# Configures (once) and builds the preset `$1` with Ninja on every core, only the targets named
# after it when there are any; the build folder is build/$1 (see CMakePresets.json).
build_preset() {
  local preset="$1"
  shift
  local targets=()
  [[ $# -gt 0 ]] && targets=(--target "$@")
  echo "== build: $preset${*:+ $*}"
  if [[ ! -f "build/$preset/build.ninja" ]]; then
    cmake --preset "$preset" >/dev/null
  fi
  cmake --build --preset "$preset" --parallel "$JOBS" "${targets[@]}"
}

# Sanitizer reports end the process with a failure so that no report can pass unnoticed.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
