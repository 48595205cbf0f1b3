#!/usr/bin/env bash
# Renders the icon into data/icons/hicolor/ at the sizes of the hicolor theme. The PNGs are
# kept in the repository so that a build needs no SVG renderer; run this after changing a
# drawing and look at the results before committing them. With a folder as argument it
# renders there instead (the test suite compares that with the kept PNGs).
#   ttt3d-N.xpm      16, 24, 32 and 48 px, drawn pixel by pixel as the game's pictures are:
#                    whole-pixel edges, at most 16 colours (a scaled-down drawing blurs), one
#                    grid line each way from 32 px on, the X and the O larger and brighter
#   ttt3d.svg        64 px and up, and the scalable icon
set -euo pipefail
out_dir=$(realpath -m "${1:-$(dirname "$0")/../data/icons/hicolor}")
cd "$(dirname "$0")/../data/icons"
command -v rsvg-convert >/dev/null && command -v convert >/dev/null || {
    echo "make-icons.sh: needs rsvg-convert (librsvg2-bin) and convert (imagemagick)" >&2
    exit 1
}

render() { # size source
    local out="$out_dir/$1x$1/apps/ttt3d.png"
    mkdir -p "$(dirname "$out")"
    case $2 in
    *.svg) rsvg-convert --width "$1" --height "$1" --output "$out" "$2" ;;
    *) convert "$2" -strip "PNG32:$out" ;;
    esac
    echo "${out#"$PWD"/}"
}

for size in 16 24 32 48; do
    render "$size" "ttt3d-$size.xpm"
done
for size in 64 128 256; do
    render "$size" ttt3d.svg
done
