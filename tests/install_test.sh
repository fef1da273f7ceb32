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
# as a player without any settings of their own. Meanwhile other games started
# on the same folder (the autoplay tool and the game itself) are refused
# without touching the save, which is only ever absent or whole.
home=$tmp/home
mkdir -p "$home" "$tmp/shots"
scripts=$source/tools/autoplay/scripts
player=(env -i PATH="$PATH" HOME="$home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)
"${player[@]}" "$root/bin/mirelune" --autoplay --shots "$tmp/shots" "$scripts/title-start.txt" \
    "$scripts/day1-opening.txt" "$scripts/day1-laptop.txt" "$scripts/night1-closet.txt" \
    > "$tmp/play.log" 2>&1 &
first=$!
folder=$home/.local/share/mirelune
one_night_won=0100000000000000ff
save_bytes() {
    od -An -v -tx1 "$folder/save.dat" | tr -d ' \n'
}
for _ in $(seq 200); do
    [[ -f $folder/save.lock ]] && ! flock -n "$folder/save.lock" true && break
    sleep 0.05
done
refusals=0
while kill -0 "$first" 2> /dev/null; do
    for second in "--autoplay $scripts/title-start.txt" ""; do
        code=0
        # Bounded: a game started just as the first ended would run on.
        # shellcheck disable=SC2086 # the options are meant to split
        timeout 20 "${player[@]}" "$root/bin/mirelune" $second > /dev/null 2> "$tmp/second.log" ||
            code=$?
        if kill -0 "$first" 2> /dev/null; then
            [[ $code == 1 ]] || fail "a second game ($second) on the folder ended with $code"
            grep -qF "Another Mirelune is already running in $folder" "$tmp/second.log" ||
                fail "the second game did not say why: $(cat "$tmp/second.log")"
            refusals=$((refusals + 1))
        fi
        if [[ -e $folder/save.dat ]]; then
            [[ $(save_bytes) == "$one_night_won" ]] || fail "save.dat holds $(save_bytes)"
        fi
    done
done
wait "$first" || {
    cat "$tmp/play.log" >&2
    fail "the scripted first night did not pass"
}
((refusals > 0)) || fail "no second game was started while the first played"
[[ $(save_bytes) == "$one_night_won" ]] || fail "save.dat in $folder holds $(save_bytes)"
[[ -L $folder/data && -f $folder/data/stages/1.mls ]] || fail "$folder/data does not reach the data"
if find "$tmp/root" -name save.dat | grep -q .; then
    fail "save.dat was written into the installed tree"
fi

# XDG_DATA_HOME, when set to an absolute path, is where the folder goes.
env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$tmp/xdg" "$root/bin/mirelune" --help > /dev/null
[[ -L $tmp/xdg/mirelune/data ]] || fail "XDG_DATA_HOME was not used"
echo "installed game played the first night, refusing $refusals other games meanwhile;" \
    "progress kept in the player's folder"
