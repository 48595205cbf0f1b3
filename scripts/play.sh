#!/usr/bin/env bash
# Sets up, builds and starts the game. Options are passed on to ttt3d (see --help). The game
# runs in the folder the script is called from: F12's screenshots land there and MENU.PGM is
# looked for there, as with ttt3d itself.
set -euo pipefail
repository=$(cd "$(dirname "$0")/.." && pwd)
"$repository/scripts/setup.sh" play play
exec "$repository/build/play/ttt3d" "$@"
