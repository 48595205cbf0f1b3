#!/usr/bin/env bash
# The kept PNGs of the icon are what scripts/make-icons.sh makes of the drawings now: a drawing
# changed without rendering it again would leave the menus showing the old picture.
# Usage: check-icons.sh SCRATCH_DIR
set -euo pipefail
source_dir="$(dirname "$0")/../.."
scratch=$1
rm -rf "$scratch"
"$source_dir/scripts/make-icons.sh" "$scratch" >/dev/null
failed=0
for kept in "$source_dir"/data/icons/hicolor/*/apps/ttt3d.png; do
    size=$(basename "$(dirname "$(dirname "$kept")")")
    # Pixels, not bytes, so that another build of the renderer's PNG writer does not matter.
    differing=$(compare -metric AE -fuzz 2% "$kept" "$scratch/$size/apps/ttt3d.png" null: 2>&1) || true
    if [ "$differing" != 0 ]; then
        echo "data/icons/hicolor/$size differs from its drawing in $differing pixels: run scripts/make-icons.sh" >&2
        failed=1
    fi
done
rm -rf "$scratch"
# Every icon is the size its folder names. The small ones are drawn on the pixel grid, as the
# game's pictures are: at most 16 colours, and every pixel either opaque or clear, so no edge
# falls between pixels.
for kept in "$source_dir"/data/icons/hicolor/*/apps/ttt3d.png; do
    size=$(basename "$(dirname "$(dirname "$kept")")")
    read -r width height colours < <(identify -format '%w %h %k\n' "$kept")
    if [ "${width}x$height" != "$size" ]; then
        echo "data/icons/hicolor/$size holds a picture of ${width}x$height" >&2
        failed=1
    fi
    case $size in 16x16 | 24x24 | 32x32 | 48x48) ;; *) continue ;; esac
    alpha_levels=$(convert "$kept" -alpha extract -format '%k' info:)
    if [ "$colours" -gt 16 ] || [ "$alpha_levels" -gt 2 ]; then
        echo "data/icons/hicolor/$size has $colours colours and $alpha_levels levels of transparency: draw it on the pixel grid (at most 16 colours, opaque or clear)" >&2
        failed=1
    fi
done
[ $failed -eq 0 ] && echo "every kept icon matches its drawing, at its size, the small ones on the pixel grid"
