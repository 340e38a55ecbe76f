#!/usr/bin/env bash
# Installs the Debian 12 packages one job needs; does nothing for those
# already installed. Runs apt-get as root or via sudo.
#   scripts/install-deps.sh main      build the plug-in and vsthost, run the demo
#   scripts/install-deps.sh package   main, and build the Debian package
#   scripts/install-deps.sh windows   main, and cross-build the Windows DLL and its zip
#   scripts/install-deps.sh arm64     main, and cross-build the ARM64 module and test it under qemu
#   scripts/install-deps.sh [test]    package, windows and arm64, and run the whole suite
set -euo pipefail

# The plug-in module and vsthost, the LV2 bundle (lv2-dev: the format's
# headers), and the demo's signal (sox). The editor draws its text in
# Liberation Sans.
main=(
  build-essential cmake ninja-build pkg-config
  libpng-dev zlib1g-dev libcairo2-dev libx11-dev fonts-liberation2
  lv2-dev
  libsndfile1-dev sox
)
# CPack's Debian generator: dpkg-shlibdeps, and file to find the binaries.
package=(
  dpkg-dev file
)
# The suite: GoogleTest, benchmarks, the leak checker, the editor's tests
# under Xvfb, the fuzzer's clang, the formatter, LV2's validator (sordi),
# lilv and its tools, lv2file and GStreamer, other plug-ins and hosts to test against,
# and python3, whose json module reads the --json documents back.
test=(
  libgtest-dev libbenchmark-dev valgrind
  lintian # Debian's package checker, on the .deb
  man-db groff-base bsdextrautils # the manual page test: man, groff and col
  libfontconfig-dev libxtst-dev xvfb xauth
  clang libclang-rt-14-dev clang-format
  dpf-plugins-vst
  liblilv-dev lilv-utils lv2file sordi
  gstreamer1.0-tools gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad # its lv2 element
  qtractor muse ardour # Ardour 7: its VST3 scanner and ardour7-lua
  python3
  wine wine64 wine64-tools icoutils
)
# The Windows DLL: MinGW-w64 and its zlib; dpkg-source unpacks Debian's
# libpng source, which scripts/mingw-libpng.sh cross-builds. The suite runs
# the Windows tests under Wine and reads the DLL with wrestool (icoutils).
windows=(
  g++-mingw-w64-x86-64 mingw-w64-tools libz-mingw-w64-dev dpkg-dev
)

# The ARM64 Linux build: Debian's aarch64 cross compiler, and qemu-user to
# run its tests (the arm64 libraries go into the build tree, not the system).
arm64=(
  g++-aarch64-linux-gnu qemu-user dpkg-dev
)

case ${1:-test} in
  main) packages=("${main[@]}") ;;
  package) packages=("${main[@]}" "${package[@]}") ;;
  windows) packages=("${main[@]}" "${windows[@]}") ;;
  arm64) packages=("${main[@]}" "${arm64[@]}") ;;
  test) packages=("${main[@]}" "${package[@]}" "${windows[@]}" "${arm64[@]}" "${test[@]}") ;;
  *) echo "usage: install-deps.sh [main|package|windows|arm64|test]" >&2; exit 2 ;;
esac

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
