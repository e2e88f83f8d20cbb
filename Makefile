# The everyday commands. Each installs the Debian packages it needs (scripts/install-deps.sh),
# configures a CMake preset into build/PRESET and builds it with Ninja on every core.

.PHONY: all run test lint fuzz bench deps clean web web-test serve

all: run

# Build the release preset and play: in a window with a display, else three levels by the built-in player.
run:
	@scripts/run.sh

# Tests (dev), `make lint`, tests under ASan+UBSan (asan), the threads' tests under ThreadSanitizer
# (tsan), tests in the Release build, the browser build's tests in Chromium, then the fuzz programs
# for 20 s side by side; names every test that failed once and was run again.
test:
	@scripts/test.sh

# Formatting (clang-format) and clang-tidy over the tree; `make test` runs it too.
lint:
	@scripts/lint.sh

# Each fuzz program for FUZZ_SECONDS (default 5 minutes).
FUZZ_SECONDS ?= 300
fuzz:
	@scripts/fuzz.sh $(FUZZ_SECONDS)

# Build the release preset and run every benchmark program.
bench:
	@scripts/bench.sh

# The browser build into web/dist (Emscripten; hashed, compressed, with its service worker), and
# its tests in Chromium.
web:
	@scripts/web.sh

web-test:
	@scripts/web-test.sh

# The browser build served by Caddy as deployed (web/Caddyfile) on 127.0.0.1:8080 until stopped;
# PAWMEND_SERVE_PORT picks another port, PAWMEND_COLLECTOR_URL the collector the page's events go to.
serve:
	@scripts/serve.sh

deps:
	@scripts/install-deps.sh

# Remove the preset build folders.
clean:
	rm -rf build/dev build/release build/asan build/tsan build/fuzz build/web build/web-bullet web/dist web/dist.new web/dist.old
