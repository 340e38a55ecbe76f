#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the demo and the tests need;
# does nothing for those already installed. Runs apt-get as root or via sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libbenchmark-dev valgrind
  libsndfile1-dev sox
  libpng-dev zlib1g-dev libcairo2-dev libx11-dev libfontconfig-dev fonts-liberation2
  libxtst-dev xvfb xauth
  clang libclang-rt-14-dev clang-format
  dpf-plugins-vst
  qtractor muse
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
