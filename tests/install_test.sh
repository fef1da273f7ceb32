#!/usr/bin/env bash
# Installs the built game into a temporary DESTDIR and plays the first night
# headless through the installed launcher, with HOME in a temporary folder:
# save.dat must end up in the player's folder, never in the installed tree.
#
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

DESTDIR=$tmp/root cmake --install "$build" --prefix /usr > "$tmp/install.log"
root=$tmp/root/usr
app=org.mirelune.Mirelune
for file in bin/mirelune libexec/mirelune/mirelune libexec/mirelune/mirelune-autoplay; do
    [[ -x $root/$file ]] || fail "$file is not installed as a program"
done
for file in share/mirelune/data/stages/1.mls share/applications/$app.desktop \
    share/metainfo/$app.metainfo.xml; do
    [[ -f $root/$file ]] || fail "$file is not installed"
done
for size in 16 32 48 64 128 256; do
    icon=$root/share/icons/hicolor/${size}x${size}/apps/$app.png
    [[ -f $icon ]] || fail "no ${size}px icon"
    # The PNG header holds the width and height as 32-bit big-endian numbers.
    [[ $(od -An -tu4 --endian=big -j16 -N8 "$icon" | tr -s ' ') == " $size $size" ]] ||
        fail "the ${size}px icon has another size"
done
if command -v appstreamcli > /dev/null; then
    appstreamcli validate --no-net "$root/share/metainfo/$app.metainfo.xml" ||
        fail "metainfo does not validate"
fi
if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$root/share/applications/$app.desktop" ||
        fail "desktop entry does not validate"
fi

# The first day and night, played by the autoplay tool through the launcher,
# as a player without any settings of their own.
home=$tmp/home
mkdir -p "$home" "$tmp/shots"
scripts=$source/tools/autoplay/scripts
env -i PATH="$PATH" HOME="$home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$root/bin/mirelune" --autoplay --shots "$tmp/shots" "$scripts/title-start.txt" \
    "$scripts/day1-opening.txt" "$scripts/day1-laptop.txt" "$scripts/night1-closet.txt" \
    > "$tmp/play.log" 2>&1 || {
    cat "$tmp/play.log" >&2
    fail "the scripted first night did not pass"
}
folder=$home/.local/share/mirelune
[[ -s $folder/save.dat ]] || fail "no save.dat in $folder"
[[ -L $folder/data && -f $folder/data/stages/1.mls ]] || fail "$folder/data does not reach the data"
if find "$tmp/root" -name save.dat | grep -q .; then
    fail "save.dat was written into the installed tree"
fi

# XDG_DATA_HOME, when set to an absolute path, is where the folder goes.
env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$tmp/xdg" "$root/bin/mirelune" --help > /dev/null
[[ -L $tmp/xdg/mirelune/data ]] || fail "XDG_DATA_HOME was not used"
echo "installed game played the first night; progress kept in the player's folder"
