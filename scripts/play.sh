#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game.
# Extra arguments go to the game (for example --autoplay).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh play
cmake --preset release >/dev/null
cmake --build --preset release --target trailflip
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running headless (stop with Ctrl+C)."
  exec ./build/release/src/app/trailflip --headless "$@"
fi
exec ./build/release/src/app/trailflip "$@"
