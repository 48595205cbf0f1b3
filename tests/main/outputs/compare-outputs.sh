#!/bin/sh
# The headless program's outputs for fixed key files, kept byte for byte so that a change
# meant to leave behaviour alone is shown to do so: per key file the transcript, the exit
# status with what went to standard output and standard error, and a SHA-256 digest of each
# dump and of the sound recording (digests rather than the pictures keep the fixture small).
#
#   compare-outputs.sh TTT3D           compares; prints a diff and fails on any difference
#   compare-outputs.sh TTT3D --update  rewrites the fixture from TTT3D's outputs
#
# When output changes on purpose (a new pause, a new dump, a new line), run
#   tests/main/outputs/compare-outputs.sh build/default/ttt3d --update
# from the top folder, read `git diff tests/main/outputs` and commit it with the change.
set -eu

if [ $# -lt 1 ] || [ $# -gt 2 ] || { [ $# -eq 2 ] && [ "$2" != --update ]; }; then
    echo "usage: compare-outputs.sh TTT3D [--update]" >&2
    exit 2
fi
binary=$(realpath "$1")
update=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
keysOf() {
    case $1 in
    three-games) echo "$here/../../../bench/three-games.keys" ;;
    *) echo "$here/$1.keys" ;;
    esac
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C
failed=0
for name in three-games mistakes run-out; do
    run="$work/$name"
    mkdir "$run"
    status=0
    (cd "$run" && "$binary" --headless --keys "$(keysOf "$name")" --transcript transcript.txt \
        --dump-dir dumps --audio-out sound.wav </dev/null >stdout.txt 2>stderr.txt) || status=$?
    {
        echo "status $status"
        echo "standard output:"
        cat "$run/stdout.txt"
        echo "standard error:"
        cat "$run/stderr.txt"
    } >"$run/$name.result"
    cp "$run/transcript.txt" "$run/$name.transcript"
    (cd "$run" && sha256sum dumps/* sound.wav) >"$run/$name.sha256"
    for part in result transcript sha256; do
        if [ "$update" = --update ]; then
            cp "$run/$name.$part" "$here/$name.$part"
        elif ! diff -u "$here/$name.$part" "$run/$name.$part"; then
            failed=1
        fi
    done
done
if [ $failed -ne 0 ]; then
    echo "headless outputs differ from tests/main/outputs; if that is meant, rerun with --update" >&2
fi
exit $failed
