#!/usr/bin/env bash
# Installs what the tests need, builds the dev preset (sanitizers, fuzzers) and runs ctest, then
# the same suite on the release preset: the optimised GCC build is the game players get.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release
