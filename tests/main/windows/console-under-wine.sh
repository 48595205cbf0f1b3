#!/usr/bin/env bash
# The console twin under Wine, as Command Prompt runs it: ttt3d-console.exe starts the
# ttt3d.exe beside it with the same arguments and files and ends with its status (a bad option
# 2 with its one line, a headless game the same transcript). And a zip unpacked without
# SDL2.dll: the window cannot open, and the line names the missing file and the remedy.
#   console-under-wine.sh TTT3D-WINE   (scripts/lib/ttt3d-wine.sh)
set -euo pipefail
runner=$(realpath "$1")
exe=${TTT3D_EXE:-$(dirname "$runner")/../../build/windows/ttt3d.exe}
folder=$(dirname "$exe")
wine_run=$(dirname "$runner")/wine-run.sh
keys=$(cd "$(dirname "$0")/../../.." && pwd)/bench/three-games.keys
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0

status=0
"$wine_run" "$folder/ttt3d-console.exe" --bogus </dev/null >out.txt 2>err.txt || status=$?
if [ "$status" != 2 ] || [ "$(wc -l <err.txt)" != 1 ] || ! grep -q -- '--bogus' err.txt; then
    echo "ttt3d-console --bogus: status $status, $(cat err.txt)" >&2
    failed=1
fi

"$runner" --headless --keys "$keys" --transcript direct.txt </dev/null >/dev/null 2>&1 || true
status=0
"$wine_run" "$folder/ttt3d-console.exe" --headless --keys "$keys" --transcript twin.txt \
    </dev/null >/dev/null 2>err.txt || status=$?
if [ "$status" != 0 ] || ! cmp -s direct.txt twin.txt; then
    echo "ttt3d-console headless: status $status, $(cat err.txt)" >&2
    failed=1
fi

mkdir unpacked
cp "$exe" "$folder/ttt3d-window.dll" "$folder"/lib*.dll unpacked/
status=0
env -u DISPLAY "$wine_run" unpacked/ttt3d.exe </dev/null >/dev/null 2>err.txt || status=$?
if [ "$status" != 1 ] || [ "$(wc -l <err.txt)" != 1 ] || ! grep -q 'needs SDL2.dll' err.txt ||
    ! grep -q 'unpack the whole zip again' err.txt; then
    echo "without SDL2.dll: status $status, $(cat err.txt)" >&2
    failed=1
fi
exit $failed
