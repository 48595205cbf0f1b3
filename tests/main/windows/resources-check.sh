#!/usr/bin/env bash
# The resources of a Windows program as Explorer reads them: the game's icon at every size of
# data/icons/hicolor/, a version resource that names VERSION, and a manifest with per-monitor
# DPI awareness and UTF-8 as the code page.
#   resources-check.sh PROGRAM.exe VERSION
set -euo pipefail
exe=$1 version=$2
failed=0
fail() {
    echo "$exe: $1" >&2
    failed=1
}
x86_64-w64-mingw32-objdump -h "$exe" | grep -q ' \.rsrc ' || fail "no resources at all"
icons=$(grep -c -a -o $'\x89PNG\r\n\x1a\n' "$exe" || true)
[ "$icons" -ge 7 ] || fail "an icon of $icons images, not 7"
# The version resource's strings are UTF-16.
strings -el "$exe" | grep -qx 'FileVersion' || fail "no version resource"
strings -el "$exe" | grep -qx "$version" || fail "no version $version"
for said in 'PerMonitorV2' '>UTF-8</activeCodePage>' '>true/pm</dpiAware>'; do
    grep -q -a -F "$said" "$exe" || fail "the manifest lacks $said"
done
exit $failed
