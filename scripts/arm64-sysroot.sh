#!/usr/bin/env bash
# Unpacks Debian's arm64 libraries and headers for the ARM64 build into
# SYSROOT (the build tree's own, under build-arm64/):
#   scripts/arm64-sysroot.sh SYSROOT
# The packages come through a private apt state in SYSROOT/../apt-arm64 (its
# own lists, cache and an empty package status, architecture arm64), so the
# machine's apt configuration and dpkg architectures stay as they are. The C
# library, libstdc++ and libgcc are left out: the cross toolchain brings its own.
set -euo pipefail
sysroot=$1
[ -f "$sysroot/.complete" ] && exit 0

state=$(dirname "$sysroot")/apt-arm64
mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/sources"
: >"$state/status"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && cp "$f" "$state/sources/"
done
[ -f /etc/apt/sources.list ] && cp /etc/apt/sources.list "$state/sources/plain.list"
cat >"$state/apt.conf" <<CONF
APT::Architecture "arm64";
APT::Architectures { "arm64"; };
Dir::State "$state";
Dir::State::Lists "$state/lists";
Dir::State::status "$state/status";
Dir::Cache "$state/cache";
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$state/sources";
Debug::NoLocking "1";
APT::Install-Recommends "0";
CONF
export APT_CONFIG=$state/apt.conf

packages=(libcairo2-dev libx11-dev libpng-dev zlib1g-dev libsndfile1-dev liblilv-dev lv2-dev libfontconfig-dev
  libgtest-dev libxtst-dev)
apt-get -q update >"$state/update.log" 2>&1 || { cat "$state/update.log" >&2; exit 1; }
apt-get -q -y install --download-only "${packages[@]}" >"$state/fetch.log" 2>&1 ||
  { cat "$state/fetch.log" >&2; exit 1; }

rm -rf "$sysroot"
mkdir -p "$sysroot"
# Which package holds each shared library, and its version, for the arm64
# package's dependencies (cmake/packaging_arm64.cmake): "soname package version".
for deb in "$state"/cache/archives/*.deb; do
  name=$(dpkg-deb -f "$deb" Package) version=$(dpkg-deb -f "$deb" Version)
  dpkg-deb -c "$deb" | awk '{print $6}' | sed -n 's|.*/lib/aarch64-linux-gnu/\(lib[^/]*\.so\.[0-9][^/]*\)$|\1|p' |
    while read -r file; do echo "$file $name $version"; done
done >"$sysroot.shlibs.tmp"
for deb in "$state"/cache/archives/*.deb; do
  case $(basename "$deb") in
    libc6_* | libc6-dev_* | libstdc++* | libgcc* | linux-libc-dev_* | libcrypt*) continue ;;
  esac
  dpkg-deb -x "$deb" "$sysroot"
done
# Absolute links inside the sysroot point into it.
find "$sysroot" -type l -lname '/*' | while read -r link; do
  ln -sfn "$sysroot$(readlink "$link")" "$link"
done
mv "$sysroot.shlibs.tmp" "$sysroot/.shlibs"
touch "$sysroot/.complete"
echo "arm64-sysroot: $(ls "$state"/cache/archives/*.deb | wc -l) packages unpacked into $sysroot"
