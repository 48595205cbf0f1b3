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
[ $failed -eq 0 ] && echo "every kept icon matches its drawing"
