#!/usr/bin/env bash
# The Windows build under Wine, in a private Wine prefix and a private Xvfb:
#   1. Mirelune.exe opens its window on the title, a click on はじめから starts day 1;
#      a second game started meanwhile is refused (the progress folder is locked).
#   2. mirelune-autoplay.exe plays from the title through night 1 to day 2; the
#      progress is in the Wine user's AppData\Roaming\Mirelune.
#   3. The installer installs silently (/S) what the zip holds, with its Start
#      menu entry; the uninstaller removes them and leaves the progress.
#   4. With portable.txt beside the program, the progress is kept beside it.
#   5. With the roaming application data folder under a user folder in Japanese
#      letters (C:\users\田中\...), night 1 keeps its progress there, and a new
#      game offers day 2 from it.
#
#   bash tests/windows/run.sh GAME_FOLDER ZIP SETUP_EXE [SHOTS_FOLDER]
# scripts/windows.sh --test runs it after the build. Screenshots of the window go
# to SHOTS_FOLDER (default: build-windows/shots).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
game=$(cd "$1" && pwd)
zip=$(realpath "$2")
setup=$(realpath "$3")
shots=${4:-$repo/build-windows/shots}
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
scripts=$repo/tools/autoplay/scripts
# Debian's interpreter, which has Pillow.
python=python3
[[ -x /usr/bin/python3 ]] && python=/usr/bin/python3

failures=0
pass() { echo "PASS: $*"; }
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
seconds() { date +%s; }
# A host path as Wine names it.
win() { printf 'Z:%s' "${1//\//\\}"; }

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installer dialogs, no desktop menu entries on the host.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
export SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8
unset SDL_VIDEODRIVER

source "$repo/scripts/xvfb.sh"
xvfb_pid=
game_pid=
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
  wineserver -k 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
StartXvfb 1280x800x24 "$work/xvfb.log" || { echo "Xvfb did not start" >&2; exit 2; }

start=$(seconds)
wineboot -i >"$work/wineboot.log" 2>&1 && wineserver -w
echo "Wine prefix made in $(($(seconds) - start)) s"
profile=$WINEPREFIX/drive_c/users/$(id -un)
[[ -d $profile ]] || { echo "no Wine profile at $profile" >&2; exit 2; }
progress=$profile/AppData/Roaming/Mirelune

# The window as a PNG; prints how it looks: "black", "talk" (day 1's talk
# window drawn) or "other", and the picture's hash.
look() {
  xwd -silent -id "$window" -out "$work/shot.xwd" 2>/dev/null &&
    "$python" "$repo/scripts/xwd-to-png.py" "$work/shot.xwd" "$shots/$1.png" >/dev/null &&
    "$python" - "$shots/$1.png" <<'PY'
import hashlib, sys
from PIL import Image, ImageStat
picture = Image.open(sys.argv[1]).convert("RGB")
hash = hashlib.sha1(picture.tobytes()).hexdigest()[:12]
# Day 1 opens with her talk window: a pale box below the room.
talk = min(ImageStat.Stat(picture.crop((80, 340, 520, 420))).mean) > 180
kind = "black" if picture.getbbox() is None else "talk" if talk else "other"
print(kind, hash)
PY
}

# Plays the autoplay scripts named, from the tool's own folder; true when they pass.
autoplay() {
  local args=()
  for name in "$@"; do
    if [[ -f $scripts/$name.txt ]]; then args+=("$(win "$scripts/$name.txt")"); else args+=("$(win "$here/$name.txt")"); fi
  done
  (cd "${from:-$game}" && wine mirelune-autoplay.exe --shots "$(win "$work/autoplay-shots")" "${args[@]}") \
    >"$work/autoplay.log" 2>&1
}
# The same, and a failure shows what the tool said.
autoplay_passes() {
  autoplay "$@" || { cat "$work/autoplay.log"; return 1; }
}
# 1. The window, the title, a click on はじめから; while the game runs, its
#    progress folder is locked.
start=$(seconds)
(cd "$game" && exec wine Mirelune.exe) >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Mirelune$' 2>/dev/null | head -n1)
if [[ -z $window ]]; then
  fail "no Mirelune window within 60 s"
else
  pass "window open after $(($(seconds) - start)) s"
  # The title has faded in when two looks half a second apart agree.
  previous=
  title=
  for i in $(seq 60); do
    now=$(look title)
    if [[ $now == other* && $now == "$previous" ]]; then
      title=$now
      break
    fi
    previous=$now
    sleep 0.5
  done
  if [[ -z $title ]]; then
    fail "the title screen did not settle (last look: $now)"
  else
    pass "title screen drawn ($shots/title.png)"
    # Held for a few frames: the game reads the buttons once a frame, so a press
    # and release inside one frame would go unseen. A click while the window is
    # still being made active can go unseen too: one that leaves the title as
    # it was is given again, at most three times.
    xdotool windowfocus "$window" 2>/dev/null
    # The title with the pointer over the button, which lights it.
    xdotool mousemove --window "$window" 225 125
    sleep 0.5
    hovered=$(look title-hovered)
    day1=
    for attempt in 1 2 3; do
      xdotool mousedown 1
      sleep 0.2
      xdotool mouseup 1
      for i in $(seq 20); do
        sleep 0.5
        now=$(look day1)
        [[ $now == talk* ]] && day1=yes && break 2
        # Still the title: the click was not taken.
        [[ $now == "$hovered" ]] && break
      done
      echo "the click on はじめから was not taken ($attempt)"
    done
    if [[ -n $day1 ]]; then
      pass "a click on はじめから starts day 1 ($shots/day1.png)"
    else
      fail "day 1 did not start after the click ($shots/day1.png)"
    fi
  fi
  if autoplay day2-offered; then
    fail "a second game ran while the first held the progress folder"
  elif grep -q "already running" "$work/autoplay.log"; then
    pass "a second game is refused while the first runs (LockFileEx)"
  else
    fail "a second game failed otherwise: $(cat "$work/autoplay.log")"
  fi
  xdotool windowfocus "$window" 2>/dev/null
  xdotool keydown Escape
  sleep 0.2
  xdotool keyup Escape
fi
for _ in $(seq 100); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
  fail "Escape did not end the game"
  kill "$game_pid"
else
  wait "$game_pid" && pass "Escape ends the game with exit code 0" ||
    fail "the game ended with exit code $? (log: $(cat "$work/game.log"))"
fi
game_pid=
wineserver -w

# What night 1 survived leaves in save.dat (game flag 0 set).
night1_save=0100000000000000ff
check_progress() {
  local found
  found=$(od -An -tx1 "$1/save.dat" 2>/dev/null | tr -d ' \n')
  if [[ $found == "$night1_save" ]]; then
    pass "$2: the progress is in ${1#"$WINEPREFIX"/}"
  else
    fail "$2: ${1#"$WINEPREFIX"/}/save.dat holds '${found}', not $night1_save"
  fi
}

# 2. Title to night 1 to day 2.
start=$(seconds)
if autoplay_passes title-start day1-opening day1-laptop night1-closet; then
  pass "autoplay: title, day 1, night 1 survived, day 2 begins ($(($(seconds) - start)) s)"
fi
check_progress "$progress" "autoplay"

# 3. The installer and the uninstaller, silent.
installed=$profile/AppData/Local/Programs/Mirelune
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Mirelune.lnk"
start=$(seconds)
wine "$setup" /S && wineserver -w
# The zip's files, without the folder they are packed in.
expected=$(unzip -Z1 "$zip" | grep -v '/$' | sed 's|^[^/]*/|./|' | sort)
got=$(cd "$installed" 2>/dev/null && find . -type f ! -name uninstall.exe | sort)
if [[ -n $expected && $got == "$expected" && -f $installed/uninstall.exe && -f $shortcut ]]; then
  pass "installer: the zip's $(wc -l <<<"$expected") files in ${installed#"$WINEPREFIX"/}, the uninstaller and a Start menu entry ($(($(seconds) - start)) s)"
  # The uninstaller runs from a copy of itself in the temporary folder.
  wine "$(win "$installed")\\uninstall.exe" /S && wineserver -w
  if [[ ! -e $installed && ! -e $shortcut ]]; then
    pass "uninstaller: the game and its Start menu entry are gone"
  else
    fail "uninstaller left $(find "$installed" "$shortcut" 2>/dev/null | head -3)"
  fi
else
  fail "installer: files, uninstaller or Start menu entry missing: $(diff <(echo "$expected") <(echo "$got") | head -5)"
fi
check_progress "$progress" "after the uninstaller"

# 4. A portable game: with portable.txt beside the program, the progress is
#    the one beside it (here night 1's), not the empty roaming folder's.
mv "$progress/save.dat" "$work/night1-save.dat"
cp -r "$game" "$work/portable"
cp "$work/night1-save.dat" "$work/portable/save.dat"
: >"$work/portable/portable.txt"
if from=$work/portable autoplay_passes day2-offered && [[ -f $work/portable/save.lock ]]; then
  pass "portable.txt: the progress and the lock beside the program"
else
  fail "portable.txt: the progress beside the program was not used"
fi

# 5. The roaming folder in a user folder with Japanese letters.
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' \
  /v AppData /t REG_EXPAND_SZ /d 'C:\users\田中\AppData\Roaming' /f >/dev/null && wineserver -w
start=$(seconds)
if autoplay_passes title-start day1-opening day1-laptop night1-closet; then
  pass "autoplay with AppData in C:\\users\\田中: night 1 survived ($(($(seconds) - start)) s)"
fi
check_progress "$WINEPREFIX/drive_c/users/田中/AppData/Roaming/Mirelune" "AppData in Japanese letters"
# A game started afresh reads that progress.
if autoplay_passes day2-offered; then
  pass "a new game offers day 2 from the progress in C:\\users\\田中"
fi

if ((failures > 0)); then
  echo "$failures Windows check(s) failed"
  exit 1
fi
echo "all Windows checks passed"
