#!/usr/bin/env bash
# The installed launcher refuses a player folder it cannot keep progress in,
# with a message of its own saying why and what to do (exit code 1): one
# inside the installed game (also through a link), one of another user, one
# that cannot be written to or made. A folder of the player's own reached
# through a link is used.
#
#   launcher_test.sh BUILD_DIR
source "$(dirname -- "$0")/shell_support.sh"
build=$(cd "$1" && pwd)
DESTDIR=$tmp/root cmake --install "$build" --prefix /usr > "$tmp/install.log"
root=$tmp/root/usr
# launch [VAR=VALUE...] [-- COMMAND PREFIX...]: the launcher with --help, in a
# clean environment; its exit code is left in $code, its errors in err.txt.
launch() {
    local vars=() prefix=()
    while [[ $# -gt 0 && $1 != -- ]]; do
        vars+=("$1")
        shift
    done
    [[ $# -gt 0 ]] && shift && prefix=("$@")
    code=0
    env -i PATH="$PATH" "${vars[@]}" "${prefix[@]}" "$root/bin/mirelune" --help \
        > /dev/null 2> "$tmp/err.txt" || code=$?
}
# expect_refusal MESSAGE: exit code 1, MESSAGE said, and every line of the
# errors the launcher's own (a tool's raw complaint is never all there is).
expect_refusal() {
    [[ $code == 1 ]] || fail "exit code $code, not 1, for \"$1\": $(cat "$tmp/err.txt")"
    grep -qF -- "$1" "$tmp/err.txt" || fail "no \"$1\" in: $(cat "$tmp/err.txt")"
    if grep -qv '^mirelune: ' "$tmp/err.txt"; then
        fail "a message not the launcher's own: $(cat "$tmp/err.txt")"
    fi
}

touch "$tmp/before"
# Inside the installed game: straight, through a link, and by a home there
# (as the system's games user has).
launch XDG_DATA_HOME="$root/share"
expect_refusal "the player's folder $root/share/mirelune is inside the installed game"
mkdir "$tmp/link-base"
ln -s "$root/share/mirelune" "$tmp/link-base/mirelune"
launch XDG_DATA_HOME="$tmp/link-base"
expect_refusal "is inside the installed game ($root)"
launch HOME="$root/games"
expect_refusal "is inside the installed game"
written=$(find "$tmp/root" -newer "$tmp/before")
[[ -z $written ]] || fail "the launcher wrote into the installed game: $written"

# Another user's folder.
if [[ $(id -u) == 0 ]]; then
    mkdir -p "$tmp/others/mirelune"
    chown 65534 "$tmp/others/mirelune"
else
    mkdir "$tmp/others"
    ln -s / "$tmp/others/mirelune"
fi
launch XDG_DATA_HOME="$tmp/others"
expect_refusal "belongs to another user"

# A folder of the player's that cannot be written to, or made.
mkdir -p "$tmp/read-only/mirelune" "$tmp/no-room"
chown -R "$player" "$tmp/read-only" "$tmp/no-room"
chmod 555 "$tmp/read-only/mirelune" "$tmp/no-room"
launch XDG_DATA_HOME="$tmp/read-only" -- "${as_player[@]}"
expect_refusal "the player's folder $tmp/read-only/mirelune cannot be written to"
expect_refusal "chmod u+w '$tmp/read-only/mirelune'"
[[ -z $(ls -A "$tmp/read-only/mirelune") ]] || fail "the read-only folder was written to"
launch XDG_DATA_HOME="$tmp/no-room" -- "${as_player[@]}"
expect_refusal "cannot make the player's folder $tmp/no-room/mirelune"

# The player's own folder kept elsewhere through a link is used.
mkdir -p "$tmp/linked" "$tmp/elsewhere"
ln -s "$tmp/elsewhere" "$tmp/linked/mirelune"
launch XDG_DATA_HOME="$tmp/linked"
[[ $code == 0 ]] || fail "the linked folder was refused: $(cat "$tmp/err.txt")"
[[ -f $tmp/elsewhere/data/stages/1.mls ]] || fail "the linked folder got no link to the data"
echo "the launcher refuses folders it cannot keep progress in, each with its own message"
