#!/usr/bin/env bash
# The Windows program's recording on a full disk under Wine: one line, status 4, and a header
# that counts the samples the file holds, as on Linux. The disk is a small tmpfs, which only
# root can mount; without it the test is skipped.
#   full-disk-under-wine.sh TTT3D-WINE   (scripts/lib/ttt3d-wine.sh)
set -euo pipefail
runner=$(realpath "$1")
keys=$(cd "$(dirname "$0")/../../.." && pwd)/bench/three-games.keys
if [ "$(id -u)" != 0 ]; then
    echo "skipped: mounting a small tmpfs needs root"
    exit 0
fi
work=$(mktemp -d)
mkdir "$work/small"
mount -t tmpfs -o size=64k tmpfs "$work/small"
trap 'umount "$work/small"; rm -rf "$work"' EXIT
cd "$work"

status=0
"$runner" --headless --keys "$keys" --audio-out small/game.wav </dev/null >/dev/null \
    2>stderr.txt || status=$?
size=$(stat -c %s small/game.wav)
# The data chunk's size, little-endian, at byte 40.
counted=$(od -An -tu4 -j40 -N4 small/game.wav | tr -d ' ')
if [ "$status" != 4 ] || [ "$(wc -l <stderr.txt)" != 1 ] ||
    ! grep -q 'cannot write the recording small/game.wav' stderr.txt; then
    echo "a full disk: status $status, $(cat stderr.txt)" >&2
    exit 1
fi
if [ "$counted" != $((size - 44)) ]; then
    echo "a full disk: the header counts $counted bytes of samples in a file of $size bytes" >&2
    exit 1
fi
