#!/usr/bin/env bash
# Makes the Debian package from the build and checks it without installing it:
# lintian must report no errors, its dependencies must name the libraries
# dpkg-shlibdeps finds, and the first night, played headless through the
# launcher of the package unpacked into a temporary root with HOME in a
# temporary folder, must keep save.dat in the player's folder and write nothing
# into the unpacked tree.
#
#   deb_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
tmp=$(mktemp -d)
lintian_pid=
trap '[[ -n $lintian_pid ]] && kill "$lintian_pid" 2> /dev/null; rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v lintian > /dev/null || fail "lintian is missing (bash scripts/install-deps.sh installs it)"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" > "$tmp/cpack.log" 2>&1 || {
    cat "$tmp/cpack.log" >&2
    fail "cpack did not make the package"
}
debs=("$tmp"/out/mirelune_*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || fail "cpack made no single mirelune_*.deb"
deb=${debs[0]}

# lintian takes a while: it runs while the game plays.
lintian --info "$deb" > "$tmp/lintian.txt" 2>&1 &
lintian_pid=$!

# dpkg-shlibdeps names each library's package with the lowest version that has
# the symbols the programs use; a hand-written list would lack those versions.
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//')
for package in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 \
    libfontconfig1; do
    grep -qx "$package (>= [^)]*)" <<< "$depends" ||
        fail "the package does not depend on $package as dpkg-shlibdeps finds it: $depends"
done

root=$tmp/root
dpkg-deb -x "$deb" "$root"
# The version is the project's, and its changelog and the metainfo's newest
# release say the same.
version=$(dpkg-deb -f "$deb" Version)
zcat "$root/usr/share/doc/mirelune/changelog.gz" > "$tmp/changelog"
[[ $(dpkg-parsechangelog -l "$tmp/changelog" -S Version) == "$version" ]] ||
    fail "the changelog's newest entry is not version $version"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/org.mirelune.Mirelune.metainfo.xml" ||
    fail "the metainfo has no release $version"

# The first day and night, through the packaged launcher, as a player without
# any settings of their own.
home=$tmp/home
mkdir -p "$home" "$tmp/shots"
touch "$tmp/before-play"
scripts=$source/tools/autoplay/scripts
env -i PATH="$PATH" HOME="$home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$root/usr/games/mirelune" --autoplay --shots "$tmp/shots" "$scripts/title-start.txt" \
    "$scripts/day1-opening.txt" "$scripts/day1-laptop.txt" "$scripts/night1-closet.txt" \
    > "$tmp/play.log" 2>&1 || {
    cat "$tmp/play.log" >&2
    fail "the scripted first night did not pass through the packaged launcher"
}
folder=$home/.local/share/mirelune
[[ -s $folder/save.dat ]] || fail "no save.dat in $folder"
[[ $(readlink -f "$folder/data") == "$root/usr/share/mirelune/data" ]] ||
    fail "$folder/data does not lead to the unpacked package's data"
written=$(find "$root" -newer "$tmp/before-play")
[[ -z $written ]] || fail "playing wrote into the unpacked package: $written"

wait "$lintian_pid" || {
    lintian_pid=
    cat "$tmp/lintian.txt" >&2
    fail "lintian reports errors"
}
lintian_pid=
grep '^[EWI]:' "$tmp/lintian.txt" || true
echo "the package passes lintian, depends on what dpkg-shlibdeps found and plays the first night"
