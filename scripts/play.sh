#!/usr/bin/env bash
# Sets up, builds and starts the game. Options are passed on to ttt3d (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh play play
exec build/play/ttt3d "$@"
