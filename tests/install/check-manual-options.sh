#!/usr/bin/env bash
# The options that `ttt3d --help` lists and those the manual page describes must be the same
# set, and the page must format without a warning.
# Usage: check-manual-options.sh TTT3D MANPAGE
set -euo pipefail
program=$1 page=$2

help_options() {
    "$program" --help | awk '$1 ~ /^-/ { n = split($1, names, ","); for (i = 1; i <= n; i++) print names[i] }'
}

# The tag line after each .TP of the OPTIONS section, with groff's escaped hyphens undone.
page_options() {
    awk '/^\.SH / { inside = ($2 == "OPTIONS") } inside && tag { print } { tag = inside && /^\.TP/ }' "$page" |
        sed 's/\\-/-/g' | grep -oE '(^|[[:space:]])--?[a-z][a-z-]*' | tr -d '[:blank:]'
}

help_list=$(help_options | sort -u)
page_list=$(page_options | sort -u)
[ -n "$help_list" ] || { echo "no options found in the output of $program --help" >&2; exit 1; }
if [ "$help_list" != "$page_list" ]; then
    echo "--help and the manual page list different options (add the missing ones to data/ttt3d.6.in):" >&2
    comm -3 <(echo "$help_list") <(echo "$page_list") |
        sed -e 's/^\t\(.*\)/  only in the manual page: \1/' -e 's/^\([^ ].*\)/  only in --help: \1/' >&2
    exit 1
fi

warnings=$(groff -man -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
    echo "the manual page does not format cleanly:" >&2
    echo "$warnings" >&2
    exit 1
fi
echo "--help and the manual page agree on $(echo "$help_list" | wc -l) options"
