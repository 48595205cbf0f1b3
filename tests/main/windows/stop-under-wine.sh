#!/usr/bin/env bash
# Ctrl+C on the Windows program under Wine while it waits for keys from a pipe: it ends with
# status 130 (128 + SIGINT, as on Linux) and every file it wrote is complete: the recording's
# header gives the samples the file holds, and the last dump is a whole PNG. Wine passes
# Ctrl+C on as the console's event only to a program on a terminal: `script` gives it one.
#   stop-under-wine.sh TTT3D-WINE   (scripts/lib/ttt3d-wine.sh)
set -euo pipefail
runner=$(realpath "$1")
# A Wine prefix of this test's own, beside the other tests' running at the same time.
source "$(dirname "$0")/../../../scripts/lib/wine-prefix.sh"
own_wine_prefix wine-console
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkfifo keys
# Held open at both ends here, so that the name typed stays in it whoever opens it and when,
# and it never ends: the game waits for the next key.
exec 3<>keys
printf 'Ann\n' >&3
script -qfec "exec 3<&-; '$runner' --headless --keys keys --transcript transcript.txt --audio-out sound.wav --dump-dir dumps 2>stderr.txt; echo \$? >status.txt" /dev/null >/dev/null 2>&1 &
runner_job=$!

# The program is waiting once its second question is in the transcript.
for _ in $(seq 1 300); do
    grep -q 'instructions' transcript.txt 2>/dev/null && break
    sleep 0.1
done
sleep 0.5
pid=$(pgrep -f -n -- "ttt3d.exe --headless --keys keys") || {
    echo "the program is not waiting for keys: status $(cat status.txt 2>/dev/null), $(cat stderr.txt 2>/dev/null)" >&2
    exit 1
}
kill -INT "$pid"
for _ in $(seq 1 100); do
    [ -s status.txt ] && break
    sleep 0.1
done
wait $runner_job 2>/dev/null || true

failed=0
status=$(cat status.txt 2>/dev/null || echo none)
if [ "$status" != 130 ]; then
    echo "status $status after Ctrl+C, not 130; standard error: $(cat stderr.txt 2>/dev/null)" >&2
    failed=1
fi
le32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }
size=$(stat -c %s sound.wav)
if [ "$(le32 sound.wav 4)" != $((size - 8)) ] || [ "$(le32 sound.wav 40)" != $((size - 44)) ]; then
    echo "the recording's header does not give its $size bytes" >&2
    failed=1
fi
last=$(ls dumps/*.png | tail -n 1)
if [ "$(tail -c 8 "$last" | od -An -c | tr -d ' ')" != 'IEND256B`202' ]; then
    echo "the last dump $last is not a whole PNG" >&2
    failed=1
fi
exit $failed
