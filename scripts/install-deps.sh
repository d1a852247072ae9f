#!/usr/bin/env bash
# Installs the Debian packages Trail Flip needs. Usage: install-deps.sh play|test
# Only packages that are missing are installed, so a ready machine pays nothing.
set -euo pipefail

build=(cmake ninja-build g++ pkg-config
       libsdl2-dev libepoxy-dev libglm-dev libbox2d-dev libpolyclipping-dev libstb-dev
       libopenal-dev libvorbis-dev nlohmann-json3-dev libfmt-dev libcurl4-openssl-dev zlib1g-dev libcli11-dev libharfbuzz-dev fonts-noto-core
       libgl1-mesa-dri libglx-mesa0)
test_only=(clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev mono-mcs mono-runtime gettext python3
           xvfb xauth xdotool imagemagick)

case "${1:-}" in
  play) wanted=("${build[@]}") ;;
  test) wanted=("${build[@]}" "${test_only[@]}") ;;
  *) echo "usage: $0 play|test" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
