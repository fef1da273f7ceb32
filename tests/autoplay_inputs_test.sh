#!/usr/bin/env bash
# The autoplay tool refuses bad inputs at once with a clear message and exit
# code 1: a script that is a folder, a pipe, a device, too long or unreadable;
# a screenshot or mix it cannot write; a --dir without data/; a folder another
# game is using. SIGTERM and SIGINT stop it between frames with exit code
# 128 + the signal's number.
#
#   autoplay_inputs_test.sh BUILD_DIR
source "$(dirname -- "$0")/shell_support.sh"
build=$(cd "$1" && pwd)
runner=
at_exit() {
    [[ -z $runner ]] || kill "$runner" 2> /dev/null || true
}
# A copy of the tool and the data any user may reach, for the cases run as a
# user without root's power over file modes.
mkdir "$tmp/game"
cp -r "$build/game/data" "$build/game/mirelune-autoplay" "$tmp/game/"
chmod -R a+rX "$tmp/game"
tool=$tmp/game/mirelune-autoplay

printf 'until screen Title 5\n' > "$tmp/title.txt"
printf 'until screen Title 5\nscreenshot %s\n' /dev/full > "$tmp/shot-full.txt"
printf 'until screen Title 5\nscreenshot %s\n' "$tmp/locked/shot.png" > "$tmp/shot-locked.txt"
printf 'frames 100000000\n' > "$tmp/endless.txt"
mkfifo "$tmp/pipe.txt"
truncate -s 2M "$tmp/huge.txt"
printf 'until screen Title 5\n' > "$tmp/secret.txt"
chmod 000 "$tmp/secret.txt"
mkdir -m 555 "$tmp/locked" "$tmp/no-data"

# expect_refusal MESSAGE COMMAND...: exit code 1 within the time limit, and
# MESSAGE on standard error.
expect_refusal() {
    local message=$1 code=0
    shift
    (cd "$tmp/game" && timeout 60 "$@") > "$tmp/out.txt" 2> "$tmp/err.txt" || code=$?
    [[ $code == 1 ]] || fail "$* ended with $code, not 1: $(cat "$tmp/err.txt")"
    grep -qF -- "$message" "$tmp/err.txt" ||
        fail "$*: no \"$message\" in: $(cat "$tmp/err.txt")"
}
expect_refusal "cannot read the script $tmp: not a regular file" "$tool" "$tmp"
expect_refusal "cannot read the script $tmp/pipe.txt: not a regular file" "$tool" "$tmp/pipe.txt"
expect_refusal "cannot read the script /dev/zero: not a regular file" "$tool" /dev/zero
expect_refusal "cannot read the script $tmp/huge.txt: larger than 1048576 bytes" \
    "$tool" "$tmp/huge.txt"
expect_refusal "cannot read the script $tmp/missing.txt: No such file or directory" \
    "$tool" "$tmp/missing.txt"
expect_refusal "cannot read the script $tmp/secret.txt: Permission denied" \
    "${as_player[@]}" "$tool" --dir "$tmp/game" "$tmp/secret.txt"
expect_refusal "could not write the screenshot: cannot write /dev/full: No space left on device" \
    "$tool" "$tmp/shot-full.txt"
expect_refusal "could not write the screenshot: cannot open $tmp/locked/shot.png: Permission denied" \
    "${as_player[@]}" "$tool" "$tmp/shot-locked.txt"
expect_refusal "the mix: cannot write /dev/full: No space left on device" \
    "$tool" --mix /dev/full "$tmp/title.txt"
expect_refusal "the mix: cannot open $tmp/locked/mix.wav: Permission denied" \
    "${as_player[@]}" "$tool" --mix "$tmp/locked/mix.wav" "$tmp/title.txt"
expect_refusal "$tmp/no-data has no data/ folder" "$tool" --dir "$tmp/no-data" "$tmp/title.txt"
[[ -z $(ls -A "$tmp/no-data") ]] || fail "the folder without data/ was written to"

# Waits, a bounded while, until the tool started in the background holds the
# game folder's lock: then it runs its frames. The kernel's list of locks is
# read rather than the lock tried, since a try that held it even for a moment
# could make the starting tool find the folder in use and stop.
wait_for_lock() {
    local lock=$tmp/game/save.lock
    for _ in $(seq 1200); do
        if [[ -e $lock ]] && grep -q ":$(stat -c %i "$lock") " /proc/locks; then
            return 0
        fi
        sleep 0.05
    done
    fail "the tool never locked its folder"
}

# A second game on the folder is refused while the first plays on.
(cd "$tmp/game" && exec "$tool" "$tmp/endless.txt") > /dev/null 2>&1 &
runner=$!
wait_for_lock
expect_refusal "Another Mirelune is already running in $tmp/game" "$tool" "$tmp/title.txt"

# The signals that ask it to stop end the run between frames.
for signal in TERM INT; do
    if [[ -z $runner ]]; then
        (cd "$tmp/game" && exec "$tool" "$tmp/endless.txt") > /dev/null 2> "$tmp/err.txt" &
        runner=$!
        wait_for_lock
    fi
    kill -s "$signal" "$runner"
    code=0
    wait "$runner" || code=$?
    runner=
    expected=$((128 + $(kill -l "$signal")))
    [[ $code == "$expected" ]] || fail "SIG$signal ended the tool with $code, not $expected"
done
grep -qF "stopped by SIGINT" "$tmp/err.txt" ||
    fail "no word of SIGINT in: $(cat "$tmp/err.txt")"
echo "the autoplay tool refuses each bad input with a message and stops on SIGTERM and SIGINT"
