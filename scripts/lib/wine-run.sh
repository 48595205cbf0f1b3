#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine, as the windows preset's tests and
# scripts/windows.sh start them: in a Wine prefix of the build's own (build/wine, made on the
# first run; WINEPREFIX overrides it), with the C++ runtime's and the built libraries' DLLs on
# the program's search path, and without Wine's own chatter on standard error.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/wine}
# Wine takes the command line and file names through the locale's character set: UTF-8, as the
# program's paths are, whatever locale the caller has (a fresh machine has none).
export LC_ALL=C.UTF-8
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
winpthread=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
export WINEPATH="Z:${runtime//\//\\};Z:${winpthread//\//\\};Z:${root//\//\\}\\build\\windows-deps\\prefix\\bin"
mkdir -p "$WINEPREFIX"
exec wine "$@"
