#!/usr/bin/env bash
# Manual check of the built game on a real (virtual) X display: the window is
# titled "Mirelune" and is 800 x 480, a screenshot of the title screen is taken,
# Escape ends the game with exit code 0, and so does SIGTERM; with
# --window-scale 2 the window is 1600 x 960, and F11 makes it fill the screen
# (screenshots of both).
#
#   bash scripts/check-window.sh [output folder]     (default: build/check-window)
#
# Needs Xvfb, xauth, xdotool, xwininfo (x11-utils), xwd (x11-apps) and python3-pil
# (scripts/xwd-to-png.py turns the xwd picture into a PNG); all are in scripts/packages.txt.
# Build the game first (scripts/build.sh).
set -uo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
game_dir=$repo/build/game
out_dir=${1:-$repo/build/check-window}
mkdir -p "$out_dir"
out_dir=$(cd "$out_dir" && pwd)

for tool in Xvfb xdotool xwininfo xwd python3; do
    if ! command -v "$tool" > /dev/null; then
        echo "missing tool: $tool (apt-get install xvfb xauth xdotool x11-utils x11-apps)" >&2
        exit 2
    fi
done
# The system's python3 carries python3-pil; another one first on PATH may not.
python=python3
[[ -x /usr/bin/python3 ]] && python=/usr/bin/python3
if [[ ! -x $game_dir/mirelune ]]; then
    echo "no game at $game_dir/mirelune: run scripts/build.sh first" >&2
    exit 2
fi

failures=0
pass() { echo "PASS: $*"; }
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A private X server on the first free display number.
source "$repo/scripts/xvfb.sh"
xvfb_pid=
game_pid=
cleanup() {
    [[ -n $game_pid ]] && kill "$game_pid" 2> /dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2> /dev/null
    wait "$xvfb_pid" 2> /dev/null
}
trap cleanup EXIT
if ! StartXvfb 1920x1200x24 "$out_dir/xvfb.log"; then
    echo "Xvfb did not start; see $out_dir/xvfb.log" >&2
    exit 2
fi
# The virtual display has no sound card; the game runs silent.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset SDL_VIDEODRIVER
echo "display $DISPLAY"

# Starts the game in its working folder and sets game_pid and window_id.
start_game() {
    (cd "$game_dir" && exec ./mirelune "$@") >> "$out_dir/game.log" 2>&1 &
    game_pid=$!
    window_id=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game_pid" 2> /dev/null |
        head -n1)
    if [[ -z $window_id ]]; then
        fail "no window appeared within 20 s (see $out_dir/game.log)"
        kill "$game_pid" 2> /dev/null
        wait "$game_pid" 2> /dev/null
        game_pid=
        return 1
    fi
}

# Waits up to 10 s for the game to end; sets exit_code (124 when it did not end).
wait_game() {
    for _ in $(seq 100); do
        kill -0 "$game_pid" 2> /dev/null || break
        sleep 0.1
    done
    if kill -0 "$game_pid" 2> /dev/null; then
        kill -KILL "$game_pid" 2> /dev/null
        wait "$game_pid" 2> /dev/null
        exit_code=124
    else
        wait "$game_pid"
        exit_code=$?
    fi
    game_pid=
}

# The window's size as "WIDTH x HEIGHT".
window_size() {
    local geometry
    geometry=$(xwininfo -id "$window_id")
    echo "$(awk '/^ *Width:/ {print $2}' <<< "$geometry") x $(awk '/^ *Height:/ {print $2}' <<< "$geometry")"
}

# Saves a screenshot of the window as $out_dir/NAME.png. The title fades in once
# its pictures are loaded, which takes a while on a busy machine: tries for up to
# 15 s until the window is not all black.
shoot() {
    for _ in $(seq 15); do
        sleep 1
        if xwd -silent -id "$window_id" -out "$out_dir/$1.xwd" &&
            "$python" "$repo/scripts/xwd-to-png.py" "$out_dir/$1.xwd" "$out_dir/$1.png"; then
            return 0
        fi
    done
    return 1
}

# Escape held for a few frames: the game reads the key state once a frame, so
# a press and release inside one frame would go unseen.
press_escape() {
    xdotool keydown Escape
    sleep 0.2
    xdotool keyup Escape
}

# 1. Title, size, screenshot, Escape.
if start_game; then
    title=$(xdotool getwindowname "$window_id")
    if [[ $title == "Mirelune" ]]; then pass "window title \"$title\""; else fail "window title \"$title\""; fi
    size=$(window_size)
    if [[ $size == "800 x 480" ]]; then
        pass "window size $size"
    else
        fail "window size $size, expected 800 x 480"
    fi
    if shoot title; then pass "screenshot $out_dir/title.png"; else fail "screenshot (missing or all black)"; fi

    xdotool windowfocus --sync "$window_id" 2> /dev/null || xdotool windowfocus "$window_id"
    sleep 0.3
    press_escape
    wait_game
    if [[ $exit_code == 0 ]]; then pass "Escape: exit code 0"; else fail "Escape: exit code $exit_code"; fi
fi

# 2. Twice the size, then fullscreen with F11, then Escape.
if start_game --window-scale 2; then
    size=$(window_size)
    if [[ $size == "1600 x 960" ]]; then pass "--window-scale 2: $size"; else fail "--window-scale 2: $size"; fi
    if shoot title-2x; then pass "screenshot $out_dir/title-2x.png"; else fail "screenshot of the 2x window"; fi
    xdotool windowfocus --sync "$window_id" 2> /dev/null || xdotool windowfocus "$window_id"
    xdotool key F11
    sleep 1
    size=$(window_size)
    # Desktop fullscreen is the window manager's job: a bare X server has none.
    if ! xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id"; then
        echo "SKIP: F11 ($size): no window manager on this display to make the window fullscreen"
    elif [[ $size == "1920 x 1200" ]]; then
        pass "F11: fullscreen $size"
    else
        fail "F11: $size, expected 1920 x 1200"
    fi
    if shoot fullscreen; then pass "screenshot $out_dir/fullscreen.png"; else fail "screenshot in fullscreen"; fi
    press_escape
    wait_game
    if [[ $exit_code == 0 ]]; then pass "Escape in fullscreen: exit code 0"; else fail "Escape in fullscreen: exit code $exit_code"; fi
fi

# 3. SIGTERM.
if start_game; then
    sleep 1
    kill -TERM "$game_pid"
    wait_game
    if [[ $exit_code == 0 ]]; then pass "SIGTERM: exit code 0"; else fail "SIGTERM: exit code $exit_code"; fi
fi

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all window checks passed"
