#!/usr/bin/env bash
# Installs the Debian packages Parkade builds with, when any is missing (root: apt-get; else sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/steps.sh
packages=(cmake ninja-build g++ pkg-config ccache libsdl2-dev libasound2-dev libepoxy-dev libbullet-dev
  libimgui-dev libstb-dev libglm-dev nlohmann-json3-dev libsimdjson-dev libsqlite3-dev libcli11-dev
  libgtest-dev
  libbenchmark-dev fonts-dejavu-core xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  clang libclang-rt-14-dev brotli
  desktop-file-utils appstream man-db groff-base dpkg-dev libx11-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "==> packages: all ${#packages[@]} installed"
  exit 0
fi
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt_install() {
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$@"
}
step "installing ${#missing[@]} packages: ${missing[*]}" install apt_install "${missing[@]}"
