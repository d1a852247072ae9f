#!/usr/bin/env bash
# Regenerates every built-in ghost and compares it with the committed one, so a change to the
# autopilot, the physics or a level cannot leave content/ghosts describing runs that no longer happen.
#   content_current_test.sh GHOSTGEN CONTENT_DIR WORK_DIR
set -euo pipefail
ghostgen=$1 content=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
"$ghostgen" --content "$content" --out "$work" 2>"$work.log" || { cat "$work.log"; exit 1; }
if ! diff -rq "$content/ghosts" "$work"; then
    echo "content/ghosts is stale: regenerate it with: ghostgen --content content" >&2
    exit 1
fi
