#!/usr/bin/env bash
# Builds the libraries the game links (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf and FreeType) from
# Debian's source packages for a target Debian ships no such libraries for, and keeps them in a
# cache, so that only the first run builds (several minutes; docs/platforms.md has figures) and
# later ones take seconds.
#
#   bash scripts/third-party.sh TARGET               prints the prefix (building it first if needed)
#   bash scripts/third-party.sh TARGET --cmake-args  prints what a project's CMake configure
#                                                    needs to find them, one argument a line
#
#   TARGET  web      WebAssembly with Debian's emscripten; static libraries
#           windows  64-bit Windows with Debian's mingw-w64 (posix threads); SDL2*.dll with
#                    import libraries, FreeType linked into SDL2_ttf.dll
#
# Only the prefix (or the arguments) goes to standard output; progress goes to standard error,
# each build's output to a log that is shown when it fails. The prefix is
#   ${XDG_CACHE_HOME:-$HOME/.cache}/mirelune-deps/TARGET-KEY
# where KEY is a hash of the target's toolchain package versions, the Debian source versions,
# this script, the deb-src helper and the toolchain file: a change of any of them builds anew
# into a new prefix. A prefix counts as built only once its stamp file is written, last; a build
# that stopped half-way is removed and made again by the next run. Runs as root on Debian 12:
# installs the target's packages (scripts/packages.txt) and adds deb-src entries for Debian's
# archive when there are none (scripts/add-deb-src.py).
#
# A project built for the target also needs NODE_PATH=/usr/share/nodejs in the environment for
# the web (emscripten's linker runs JavaScript tools that look for acorn there).
set -euo pipefail

usage() {
    sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
    exit 2
}
target=${1:-}
mode=${2:---print-prefix}
case $target in web | windows) ;; *) usage ;; esac
case $mode in --print-prefix | --cmake-args) ;; *) usage ;; esac

repo=$(cd "$(dirname "$0")/.." && pwd)
say() { echo "third-party ($target): $*" >&2; }

bash "$repo/scripts/install-deps.sh" "$target" >&2

sources=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype)
mingw_toolchain=$repo/cmake/toolchain-mingw64.cmake
emscripten_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
case $target in
web)
    toolchain_packages=(emscripten binaryen clang-14 lld-14 llvm-14)
    toolchain_file=$emscripten_toolchain
    export NODE_PATH=/usr/share/nodejs
    ;;
windows)
    toolchain_packages=(gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
        binutils-mingw-w64-x86-64)
    toolchain_file=$mingw_toolchain
    ;;
esac

# Makes sure apt can fetch the source packages (adds the deb-src entries Debian's archive lacks,
# then reads its indexes again) and sets version[NAME] to the version `apt-get source` would
# fetch, read from the name of its .dsc file; updates once more if one is still unknown.
declare -A version
read_versions() {
    local uris name
    uris=$(apt-get source --print-uris -qq "${sources[@]}" 2> /dev/null || true)
    for name in "${sources[@]}"; do
        version[$name]=$(sed -n "s/^'[^']*\/${name}_\([^']*\)\.dsc' .*/\1/p" <<< "$uris" |
            sed 's/%2[bB]/+/g; s/%3[aA]/:/g' | head -n1)
        [[ -n ${version[$name]} ]] || return 1
    done
}
resolve_versions() {
    local changed
    if ! changed=$(python3 "$repo/scripts/add-deb-src.py"); then
        apt-get update -qq >&2
        changed=$(python3 "$repo/scripts/add-deb-src.py")
    fi
    if [[ $changed != 0 ]]; then
        say "added deb-src entries for Debian's archive; reading its indexes"
        apt-get update -qq >&2
    fi
    if ! read_versions; then
        apt-get update -qq >&2
        read_versions || {
            say "apt finds not all of the source packages ${sources[*]}"
            exit 1
        }
    fi
}
resolve_versions

key=$(
    echo "target $target"
    dpkg-query -W -f='${Package} ${Version}\n' "${toolchain_packages[@]}"
    for name in "${sources[@]}"; do echo "source $name ${version[$name]}"; done
    sha256sum "$repo/scripts/third-party.sh" "$repo/scripts/add-deb-src.py" "$mingw_toolchain" |
        sed "s|  $repo/| |"
)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/mirelune-deps
prefix=$cache_root/$target-$(sha256sum <<< "$key" | cut -c1-16)
stamp=$prefix/mirelune-deps.stamp

print_result() {
    if [[ $mode == --cmake-args ]]; then
        echo "-DCMAKE_TOOLCHAIN_FILE=$toolchain_file"
        echo "-DCMAKE_PREFIX_PATH=$prefix"
        # Emscripten's toolchain file roots every search in its own sysroot; the prefix must be
        # a root too. (The mingw toolchain file does this itself.)
        [[ $target == web ]] && echo "-DCMAKE_FIND_ROOT_PATH=$prefix"
        # Node 18 and later have fetch(), which this emscripten's output would use to read its
        # .wasm file from a path, and fail.
        [[ $target == web ]] && echo "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch"
    else
        echo "$prefix"
    fi
}

if [[ -f $stamp ]]; then
    print_result
    exit 0
fi

# One build of a prefix at a time (other worktrees share the cache); the winner's stamp ends
# the wait of the others.
mkdir -p "$cache_root"
exec 9> "$prefix.lock"
flock 9
if [[ -f $stamp ]]; then
    print_result
    exit 0
fi

# What a stopped build left is thrown away; the sources and build folders live beside the
# prefix while it is made.
work=$prefix.work
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work/logs"
trap 'rm -rf "$work"' EXIT
cd "$work"
started=$SECONDS

# Runs a step with its output in a log; shows the log's end when it fails.
step() {
    local log=$work/logs/$1.log
    shift
    if ! "$@" > "$log" 2>&1; then
        say "failed: $*"
        tail -n 40 "$log" >&2
        say "(whole log: $log, kept)"
        trap - EXIT
        exit 1
    fi
}

say "fetching ${sources[*]}"
for name in "${sources[@]}"; do
    # As root, apt cannot hand the download to its own user in a folder under /root.
    step "source-$name" apt-get source -qq -o APT::Sandbox::User=root "$name=${version[$name]}"
done

# The folder dpkg-source unpacked a package into (the upstream version without the epoch).
source_dir() {
    local upstream=${version[$1]#*:}
    echo "$work/$1-${upstream%-*}"
}

# Only what the prefix holds is found: neither the build machine's pkg-config files nor its
# CMake packages leak into a cross build.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_INSTALL_LIBDIR=lib)
case $target in
web)
    configure=(emcmake cmake)
    common+=(-DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
    sdl=(-DSDL_SHARED=OFF -DSDL_STATIC=ON)
    ;;
windows)
    configure=(cmake)
    # The DLLs carry their own copy of the compiler's runtime, as the game does, and no symbols.
    common+=(-DCMAKE_TOOLCHAIN_FILE="$mingw_toolchain" -DBUILD_SHARED_LIBS=ON
        "-DCMAKE_SHARED_LINKER_FLAGS=-static-libgcc -static -s")
    sdl=(-DSDL_SHARED=ON -DSDL_STATIC=OFF)
    ;;
esac

# build NAME SOURCE_SUBFOLDER CMAKE_ARGUMENTS...: configures, builds and installs one library.
build() {
    local name=$1 dir=$2
    shift 2
    local begun=$SECONDS
    say "building $name ${version[$name]}"
    step "configure-$name" "${configure[@]}" -S "$dir" -B "$work/build-$name" "${common[@]}" "$@"
    step "build-$name" cmake --build "$work/build-$name"
    step "install-$name" cmake --install "$work/build-$name"
    say "  $name took $((SECONDS - begun)) s"
}

build libsdl2 "$(source_dir libsdl2)" "${sdl[@]}" -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_CCACHE=OFF

# FreeType reads the game's TrueType and OpenType faces; none of its optional helpers is needed
# (compressed bitmap fonts, PNG colour glyphs, shaping, WOFF2). Linked statically everywhere.
build freetype "$(source_dir freetype)" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON

# PNG (and JPEG) through the stb_image code in the tarball; no other image library exists here.
build libsdl2-image "$(source_dir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF

# WAV and MP3 (dr_mp3) only: the decoders that need no other library.
build libsdl2-mixer "$(source_dir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS= -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_WAVE=ON

build libsdl2-ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=OFF

# SDL2_image's installed package file asks for the JPEG and PNG libraries whenever those formats
# are on, though the stb backend needs neither: with it, it asks for none. A file that does not
# read as expected stops the build rather than leave a prefix that cannot be found.
image_config=$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake
sed -i -E 's/^if\(SDL2IMAGE_(JPG|PNG) AND NOT SDL2IMAGE_VENDORED /if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED /' \
    "$image_config"
if [[ $(grep -c '^if(SDL2IMAGE_\(JPG\|PNG\) AND NOT SDL2IMAGE_BACKEND_STB ' "$image_config") != 2 ]]; then
    say "$image_config does not ask for JPEG and PNG as expected; look at it"
    exit 1
fi

# The source packages' licence files, for whoever ships the libraries.
for name in "${sources[@]}"; do
    mkdir -p "$prefix/share/licenses/$name"
    cp "$(source_dir "$name")/debian/copyright" "$prefix/share/licenses/$name/copyright"
done

echo "$key" > "$prefix/mirelune-deps.key"
touch "$stamp"
say "built in $((SECONDS - started)) s: $prefix ($(du -sh "$prefix" | cut -f1))"
print_result
