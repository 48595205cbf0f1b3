#!/usr/bin/env bash
# The manual page keeps up with the README: every key of the README's table of window keys is
# in the page's KEYS, every numbered exit status of its table in the page's EXIT STATUS.
# Usage: check-manual-readme.sh README MANPAGE
set -euo pipefail
readme=$1 page=$2

# The first cells of the README table whose header line starts with $1, split at commas.
readme_first_cells() {
    awk -v start="$1" 'index($0, start) == 1 { inside = 1; next }
                       inside && /^\|[-|]+\|$/ { next }
                       inside && /^\|/ { split($0, cells, "|"); print cells[2]; next }
                       inside { exit }' "$readme" |
        tr ',' '\n' | sed -e 's/^ *//' -e 's/ *$//' -e 's/`//g'
}

# The text of one section of the page, its macros and escapes removed.
page_section() {
    awk -v name="$1" '/^\.SH / { inside = (substr($0, 5) == name); next } inside' "$page" |
        sed -e 's/^\.[A-Z]* *//' -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/"//g'
}

failed=0
keys=$(page_section KEYS)
while read -r key; do
    case $key in *…* | "") continue ;; esac
    grep -qF -- "$key" <<<"$keys" || { echo "the manual page's KEYS lack: $key" >&2; failed=1; }
done < <(readme_first_cells '| Key | Does |')

statuses=$(page_section 'EXIT STATUS' | grep -oE '\b[0-9]+\b' | sort -u)
while read -r status; do
    [[ $status =~ ^[0-9]+$ ]] || continue
    grep -qx "$status" <<<"$statuses" || { echo "the manual page's EXIT STATUS lacks: $status" >&2; failed=1; }
done < <(readme_first_cells '| Exit status |')

[ $failed -eq 0 ] || { echo "(edit data/ttt3d.6.in)" >&2; exit 1; }
echo "the manual page has every key and exit status of the README"
