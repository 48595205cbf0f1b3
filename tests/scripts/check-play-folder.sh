#!/usr/bin/env bash
# scripts/play.sh, called by a relative path from another folder, starts the game in that
# folder: the game's MENU.PGM is the caller's. The script runs in a copy of the repository
# whose set-up does nothing and whose built game is TTT3D, so that no build is started.
# Usage: check-play-folder.sh TTT3D KEYS SCRATCH_DIR
set -euo pipefail
program=$(realpath "$1") keys=$(realpath "$2") scratch=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$scratch"
mkdir -p "$scratch/clone/scripts" "$scratch/clone/build/play" "$scratch/games"
cp "$source_dir/scripts/play.sh" "$scratch/clone/scripts/"
printf '#!/bin/sh\necho "setup $*" > "%s/setup-called"\n' "$scratch" >"$scratch/clone/scripts/setup.sh"
chmod +x "$scratch/clone/scripts/setup.sh"
ln -s "$program" "$scratch/clone/build/play/ttt3d"
for folder in clone games; do
    printf '#!/bin/sh\npwd -P > "%s/menu-folder"\n' "$scratch" >"$scratch/$folder/MENU.PGM"
    chmod +x "$scratch/$folder/MENU.PGM"
done
status=0
(cd "$scratch/games" && ../clone/scripts/play.sh --headless --keys "$keys" --transcript game.txt \
    </dev/null >/dev/null) || status=$?
failed=0
expect() { # what, wanted, got
    if [ "$2" != "$3" ]; then
        echo "$1: wanted '$2', got '$3'" >&2
        failed=1
    fi
}
expect "exit status" 0 "$status"
expect "set-up" "setup play play" "$(cat "$scratch/setup-called" 2>/dev/null)"
expect "folder of the MENU.PGM started" "$(cd "$scratch/games" && pwd -P)" \
    "$(cat "$scratch/menu-folder" 2>/dev/null)"
expect "transcript in the caller's folder" yes "$([ -s "$scratch/games/game.txt" ] && echo yes)"
rm -rf "$scratch"
[ $failed -eq 0 ] && echo "play.sh starts the game in the folder it is called from"
