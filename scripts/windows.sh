#!/usr/bin/env bash
# Builds the game for 64-bit Windows and packs it for players:
#   build-windows/game/   Mirelune.exe, mirelune-autoplay.exe, the SDL DLLs, data/
#   dist/mirelune-VERSION-windows-x86_64.zip        the game's folder, for unzipping anywhere
#   dist/mirelune-VERSION-windows-x86_64-setup.exe  a per-user installer of the same files
#
#   bash scripts/windows.sh          build and pack
#   bash scripts/windows.sh --test   the same, then the tests under Wine (tests/windows/run.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
test=0
[[ "${1:-}" == --test ]] && test=1

seconds() { date +%s; }
say() { printf 'windows.sh: %s\n' "$*" >&2; }

start=$(seconds)
# The libraries (from the cache after their first build) and the cross toolchain.
mapfile -t cross < <(bash scripts/third-party.sh windows --cmake-args)
say "libraries ready in $(($(seconds) - start)) s"

start=$(seconds)
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# The autoplay tool too: the tests under Wine play with it.
cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIRELUNE_AUTOPLAY=ON \
  "${cross[@]}" "${launcher[@]}" >/dev/null
cmake --build build-windows
say "game built in $(($(seconds) - start)) s"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
name=mirelune-$version-windows-x86_64
prefix=$(bash scripts/third-party.sh windows)

# What a player gets, the same in the zip and the installer: the game's folder
# without the autoplay tool, a README and the licences.
stage=build-windows/stage/$name
rm -rf "$stage"
mkdir -p "$stage/licenses" dist
cp build-windows/game/Mirelune.exe build-windows/game/*.dll "$stage/"
cp -r build-windows/game/data "$stage/"
sed "s/@PROJECT_VERSION@/$version/g" packaging/windows/README.txt.in | sed 's/$/\r/' \
  >"$stage/README.txt"
for package in libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype; do
  cp "$prefix/share/licenses/$package/copyright" "$stage/licenses/$package.txt"
done
# The compiler's runtime linked into the programs: mingw-w64's (winpthreads with
# it) and GCC's, under its runtime library exception.
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licenses/mingw-w64.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/gcc-runtime.txt"

rm -f "dist/$name.zip"
(cd build-windows/stage && zip -qr9X "$repo/dist/$name.zip" "$name")

python3 packaging/windows/file_list.py "$stage" build-windows/stage/files.nsh
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" \
  -DFILES="$repo/build-windows/stage/files.nsh" \
  -DICON="$repo/build-windows/packaging/windows/mirelune.ico" \
  -DOUTFILE="$repo/dist/$name-setup.exe" packaging/windows/installer.nsi
ls -l "dist/$name.zip" "dist/$name-setup.exe" >&2

if ((test)); then
  bash tests/windows/run.sh build-windows/game "dist/$name.zip" "dist/$name-setup.exe"
fi
