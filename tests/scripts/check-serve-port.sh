#!/usr/bin/env bash
# The page's server (scripts/web.sh serve) on a port that another server holds, and on what is
# no port: one line on standard error that says so, nothing on standard output, status 1.
# Usage: check-serve-port.sh
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
serve=$source_dir/scripts/lib/serve-page.py
folder=$(mktemp -d)
holder=
trap 'rm -rf "$folder"; [ -z "$holder" ] || kill "$holder" 2>/dev/null || true' EXIT
# Holds a free port that the system picks, and says which.
python3 -c 'import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen()
print(s.getsockname()[1], flush=True); time.sleep(60)' >"$folder/port" &
holder=$!
for _ in $(seq 100); do [ -s "$folder/port" ] && break; sleep 0.05; done
port=$(cat "$folder/port")
failed=0
check() { # what, port, wanted text of the line
    local status=0
    python3 "$serve" "$2" "$folder" >"$folder/out" 2>"$folder/err" </dev/null || status=$?
    if [ "$status" != 1 ] || [ -s "$folder/out" ] || [ "$(wc -l <"$folder/err")" != 1 ] ||
        ! grep -q -- "$3" "$folder/err"; then
        echo "$1: status $status, out '$(cat "$folder/out")', err '$(cat "$folder/err")'" >&2
        failed=1
    fi
}
check "a port taken" "$port" "cannot serve the game on port $port: it is taken"
check "no port" "80a" "is not a port"
exit $failed
