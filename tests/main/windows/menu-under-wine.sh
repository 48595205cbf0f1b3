#!/usr/bin/env bash
# MENU.PGM under Wine: the Windows program starts the one of the current folder after the
# farewell, waits for it and ends with its status. The one here is the program itself, which
# started without options looks for its window front end beside it, finds none, says so and
# ends with 1; one that is no program ends the game with 126 after the advice. Without a
# MENU.PGM the game gives its advice about the wrong disk, as on Linux. The help, too, is
# checked here: it offers only what the Windows program has.
#   menu-under-wine.sh TTT3D-WINE   (scripts/lib/ttt3d-wine.sh)
set -euo pipefail
runner=$(realpath "$1")
exe=${TTT3D_EXE:-$(dirname "$runner")/../../build/windows/ttt3d.exe}
keys=$(cd "$(dirname "$0")/../../.." && pwd)/bench/three-games.keys
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0

cp "$exe" MENU.PGM
status=0
env -u DISPLAY "$runner" --headless --keys "$keys" --transcript transcript.txt </dev/null \
    >/dev/null 2>stderr.txt || status=$?
if [ "$status" != 1 ] || ! grep -q 'ttt3d-window.dll is missing' stderr.txt ||
    [ "$(tail -n 1 transcript.txt)" != 'See you soon!' ]; then
    echo "MENU.PGM started: status $status, $(cat stderr.txt)" >&2
    failed=1
fi

# One that is no Windows program: the error trap's advice, one line naming it, status 126.
echo 'echo hello' >MENU.PGM
status=0
"$runner" --headless --keys "$keys" --transcript transcript.txt </dev/null >/dev/null \
    2>stderr.txt || status=$?
if [ "$status" != 126 ] || [ "$(wc -l <stderr.txt)" != 1 ] ||
    ! grep -q '^ttt3d: MENU.PGM cannot be started: ' stderr.txt ||
    ! grep -q 'UNEXPECTED error number' transcript.txt; then
    echo "MENU.PGM no program: status $status, $(cat stderr.txt)" >&2
    failed=1
fi

# The help offers only what the Windows program has.
"$runner" --help >help.txt 2>stderr.txt
if grep -q -- '--terminal' help.txt || ! grep -q -- '--headless' help.txt; then
    echo "the help offers what Windows has not: $(cat help.txt)" >&2
    failed=1
fi

rm MENU.PGM
status=0
"$runner" --headless --keys "$keys" --transcript transcript.txt </dev/null >/dev/null \
    2>stderr.txt || status=$?
if ! grep -q 'wrong disk' transcript.txt; then
    echo "no MENU.PGM: status $status, no advice about the wrong disk; $(cat stderr.txt)" >&2
    failed=1
fi
exit $failed
