#!/usr/bin/env bash
# The cross-built ttt3d.exe under Wine, called as the Linux program is, for the scripts and
# tests that run the program by its path (tests/main/outputs/compare-outputs.sh). The
# program is build/windows/ttt3d.exe unless TTT3D_EXE names another.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=${TTT3D_EXE:-$here/../../build/windows/ttt3d.exe}
exec "$here/wine-run.sh" "$exe" "$@"
