#!/usr/bin/env bash
# The Windows program's paths under Wine: UTF-8 names reach the files whole (the wide-character
# calls), two names of one file are refused as one by its volume and file index (status 2),
# a dump folder that holds dumps already is refused (status 2), and a transcript into a pipe
# whose reader has gone ends the run quietly with 141, as on Linux; an argument that holds a
# lone UTF-16 surrogate, which no UTF-8 name can stand for, is refused in one line (status 2).
#   paths-under-wine.sh TTT3D-WINE START-WITH-LONE-SURROGATE
set -euo pipefail
runner=$(realpath "$1")
launcher=$(realpath "$2")
exe=${TTT3D_EXE:-$(dirname "$runner")/../../build/windows/ttt3d.exe}
keys=$(cd "$(dirname "$0")/../../.." && pwd)/bench/three-games.keys
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
fail() {
    echo "$*" >&2
    failed=1
}

status=0
"$runner" --headless --keys "$keys" --transcript 'tränscript ü.txt' --record 'kéys.txt' \
    --dump-dir 'dümps' --audio-out 'sö.wav' </dev/null >/dev/null 2>stderr.txt || status=$?
[ "$status" = 0 ] || fail "UTF-8 names: status $status, $(cat stderr.txt)"
for name in 'tränscript ü.txt' 'kéys.txt' 'dümps/0001.txt' 'dümps/0001.png' 'sö.wav'; do
    [ -s "$name" ] || fail "UTF-8 names: $name was not written"
done
cmp -s 'kéys.txt' "$keys" || fail "UTF-8 names: the keys recorded are not the keys typed"

: >one.txt
ln one.txt other.txt
status=0
"$runner" --headless --keys "$keys" --transcript one.txt --audio-out other.txt </dev/null \
    >/dev/null 2>stderr.txt || status=$?
if [ "$status" != 2 ] || ! grep -q 'name the same file' stderr.txt; then
    fail "two names of one file: status $status, $(cat stderr.txt)"
fi
[ ! -s one.txt ] || fail "two names of one file: something was written"

status=0
"$runner" --headless --keys "$keys" --transcript - --dump-dir 'dümps' </dev/null \
    >/dev/null 2>stderr.txt || status=$?
if [ "$status" != 2 ] || ! grep -q 'already holds dumps' stderr.txt; then
    fail "a dump folder with dumps: status $status, $(cat stderr.txt)"
fi
# The reader is gone before the program starts, as the Linux test has it: a reader that left
# only after a while could find the whole short transcript in the pipe's buffer on a busy machine.
mkfifo closed.fifo
exec 3<>closed.fifo 4>closed.fifo 3<&-
status=0
"$runner" --headless --keys "$keys" --transcript - </dev/null >&4 2>stderr.txt || status=$?
exec 4>&-
if [ "$status" != 141 ] || [ -s stderr.txt ]; then
    fail "a transcript pipe closed early: status $status, $(cat stderr.txt)"
fi

cp "$exe" ttt3d.exe
status=0
"$(dirname "$runner")/wine-run.sh" "$launcher" ttt3d.exe --headless --keys "$keys" --transcript \
    </dev/null >/dev/null 2>stderr.txt || status=$?
if [ "$status" != 2 ] || ! grep -q 'lone UTF-16 surrogate' stderr.txt ||
    [ "$(wc -l <stderr.txt)" != 1 ]; then
    fail "a lone surrogate: status $status, $(cat stderr.txt)"
fi
if ls lone* >/dev/null 2>&1; then
    fail "a lone surrogate: another file was written: $(ls lone*)"
fi
exit $failed
