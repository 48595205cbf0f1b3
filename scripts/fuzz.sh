#!/usr/bin/env bash
# Builds the libFuzzer harnesses (the fuzz preset: clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 60) from its corpus in
# tests/fuzz/corpus/NAME/. New inputs that reach new code are kept in build/fuzz/corpus/NAME/
# for the next run. An input that makes a harness fail is copied into the corpus in the
# repository, so that every later run (scripts/test.sh runs each harness for a few seconds)
# meets it again until the fault is mended: commit it with the fix.
# Usage: scripts/fuzz.sh [SECONDS] [NAME...]; the names are those of the folders of
# tests/fuzz/corpus/, one for each harness (tests/fuzz/CMakeLists.txt defines them), all of
# them when none is named.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "fuzz: SECONDS is a whole number above 0, not '$seconds'" >&2; exit 2; }
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    shopt -s nullglob
    for corpus in tests/fuzz/corpus/*/; do
        corpus=${corpus%/}
        names+=("${corpus##*/}")
    done
fi
[ ${#names[@]} -gt 0 ] || { echo "fuzz: no corpus folder in tests/fuzz/corpus/" >&2; exit 2; }

scripts/setup.sh fuzz fuzz >/dev/null

root=$PWD
# The harnesses run in a folder of their own: the game would start a MENU.PGM it finds.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source scripts/lib/sanitizers.sh

failed=()
for name in "${names[@]}"; do
    harness=$root/build/fuzz/tests/fuzz/fuzz_$name
    corpus=$root/tests/fuzz/corpus/$name
    found=$root/build/fuzz/corpus/$name
    [ -x "$harness" ] && [ -d "$corpus" ] || { echo "fuzz: no harness named $name" >&2; exit 2; }
    mkdir -p "$found" "$work/$name"
    echo "== fuzz_$name, ${seconds} s"
    # -close_fd_mask=2: the game's own lines on standard error (the keys ran out) would fill
    # the log; the sanitizers' and libFuzzer's reports still come through.
    log=$work/$name.log
    status=0
    (cd "$work" && "$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$work/$name/" \
        "$found" "$corpus" >"$log" 2>&1) || status=$?
    grep -E 'DONE|stat::number_of_executed_units' "$log" || true
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$log" >&2
        failed+=("$name")
        for artifact in "$work/$name"/*; do
            [ -e "$artifact" ] || continue
            cp "$artifact" "$corpus/"
            echo "fuzz: fuzz_$name failed on $(basename "$artifact"), now in tests/fuzz/corpus/$name/" >&2
        done
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: failed: ${failed[*]}" >&2
    exit 1
fi
