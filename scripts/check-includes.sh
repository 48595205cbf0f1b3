#!/usr/bin/env bash
# Holds the includes of each folder of src/ against the libraries its target links directly,
# as CMake recorded them in BUILD/folder-links.txt (default build/default). Fails, naming the
# file and the header, when a folder
#   - includes a header of a folder whose library it does not link,
#   - includes a project header by any other path than folder/File.h from src/,
#   - links a library of the project of which it includes nothing, or
#   - lies above src/platform/ and includes a header from outside the C++ standard library.
# Usage: scripts/check-includes.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
graph=$build/folder-links.txt
if [ ! -r "$graph" ]; then
    echo "check-includes: cannot read $graph; configure that build first" >&2
    exit 2
fi

declare -A folderOf targetOf linksOf
while IFS=$'\t' read -r folder target links; do
    folderOf[$target]=$folder
    # A target that only shows some headers of a folder stands for that folder in links; the
    # folder's own includes are held against the library built from it.
    if [ "$links" != "(headers)" ]; then
        targetOf[$folder]=$target
        linksOf[$target]=$links
    fi
done <"$graph"

failures=0
fail() {
    echo "check-includes: $*" >&2
    failures=$((failures + 1))
}

for folder in "${!targetOf[@]}"; do
    target=${targetOf[$folder]}
    dir=src
    [ "$folder" = . ] || dir=src/$folder
    declare -A allowed=([$folder]=1) used=()
    for linked in ${linksOf[$target]}; do
        if [ -n "${folderOf[$linked]:-}" ]; then
            allowed[${folderOf[$linked]}]=$linked
        fi
    done
    shopt -s nullglob
    for file in "$dir"/*.h "$dir"/*.cpp; do
        while IFS= read -r header; do
            included=${header%/*}
            if [ "$included" = "$header" ]; then
                included=.
            fi
            if [ "$included" = . ] && [ "$folder" != . ]; then
                fail "$file includes \"$header\"; headers are included as folder/File.h from src/"
            elif [ ! -f "src/$header" ] ||
                [ -z "${targetOf[$included]:-}" ]; then
                fail "$file includes \"$header\", which is not a header of a folder of src/"
            elif [ -z "${allowed[$included]:-}" ]; then
                fail "$file includes $header, but $target does not link ${targetOf[$included]}"
            else
                used[$included]=1
            fi
        done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
        if [[ $folder != platform* && $folder != . ]]; then
            while IFS= read -r header; do
                fail "$file includes <$header>; above src/platform/ only the C++ standard" \
                    "library may be included"
            done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*[./][^>]*\)>.*/\1/p' "$file")
        fi
    done
    for included in "${!allowed[@]}"; do
        if [ "$included" != "$folder" ] && [ -z "${used[$included]:-}" ]; then
            fail "$target links ${allowed[$included]} but $dir includes nothing of src/$included"
        fi
    done
    unset allowed used
done

if [ "$failures" -gt 0 ]; then
    echo "check-includes: $failures problem(s); each library links exactly what its folder" \
        "includes (CMakeLists.txt)" >&2
    exit 1
fi
