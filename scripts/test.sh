#!/usr/bin/env bash
# Sets up and builds everything, then runs every test: the normal build, the same suites under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the formatting check. The window tests
# run on a virtual X display. Release builds with GCC and with clang are built too, warnings
# as errors, so a warning that only one compiler or optimisation level raises is caught here.
# Every folder of src/ must link exactly what it includes, and only the front ends, the file
# formats and the entry points may call the operating system. The Windows version is
# cross-built and its tests run under Wine. The play command's build is held to the game alone,
# needing none of the test libraries. Each fuzzer runs a few seconds from
# its corpus, so an input that once found a fault is tried again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test default sanitize release clang fuzz

echo "== formatting"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

echo "== the play command's build: the game alone, with the play packages alone"
scripts/check-play-build.py

echo "== includes against links, and no operating system below the front ends"
scripts/check-includes.py build/default
scripts/check-os-calls.sh build/default

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
source scripts/lib/sanitizers.sh

for preset in default sanitize; do
    echo "== tests ($preset)"
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset "$preset"
done

echo "== Windows version under Wine"
scripts/windows.sh
scripts/check-includes.py build/windows
scripts/check-os-calls.sh build/windows
ctest --preset windows

echo "== fuzzers"
scripts/fuzz.sh 5

echo "== web page (headless Chromium)"
scripts/web.sh
scripts/check-includes.py build/web-build
# Debian's python3, which has Selenium, whatever python3 comes first on PATH.
/usr/bin/python3 tests/frontend/web/PageTest.py build/default/ttt3d build/web
