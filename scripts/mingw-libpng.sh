#!/usr/bin/env bash
# Cross-builds libpng for MinGW-w64 as a static library into PREFIX, from
# Debian's own source package (Debian ships no MinGW libpng):
#   scripts/mingw-libpng.sh PREFIX TOOLCHAIN_FILE
# The source is fetched through a private apt state in a temporary folder, so
# nothing of the machine's apt configuration changes; it is deleted after.
set -euo pipefail
prefix=$1
toolchain=$2
[ -f "$prefix/lib/libpng16.a" ] && exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
apt_dir=$work/apt
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"

# The machine's own package sources, asked for source packages instead.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources/plain.list"
fi
apt_private=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1)

apt-get -q "${apt_private[@]}" update >"$work/update.log" 2>&1 || { cat "$work/update.log" >&2; exit 1; }
cd "$work"
# The newest version first; a mirror may not yet carry a security update's
# source, and the release's own version is always there.
if ! apt-get -q "${apt_private[@]}" source --download-only libpng1.6 >fetch.log 2>&1; then
  apt-get -q "${apt_private[@]}" source --download-only libpng1.6/bookworm >fetch.log 2>&1 ||
    { cat fetch.log >&2; exit 1; }
fi
dpkg-source -q -x ./libpng1.6_*.dsc source >/dev/null 2>&1

cmake -S source -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a \
  -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include -DSKIP_INSTALL_PROGRAMS=ON \
  -DSKIP_INSTALL_FILES=ON >build.log 2>&1 || { cat build.log >&2; exit 1; }
cmake --build build >>build.log 2>&1 || { tail -40 build.log >&2; exit 1; }
cmake --install build >>build.log 2>&1 || { tail -40 build.log >&2; exit 1; }
echo "mingw-libpng: $(ls ./libpng1.6_*.dsc | sed 's/.*libpng1.6_//; s/\.dsc$//') installed into $prefix"
