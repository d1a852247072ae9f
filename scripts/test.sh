#!/usr/bin/env bash
# Installs what the tests need, builds the dev preset (sanitizers, fuzzers) and runs ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev
