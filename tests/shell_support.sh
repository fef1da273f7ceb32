# Sourced by the shell tests: a temporary folder any user may enter, removed
# at exit (after the test's own at_exit, which it may define), failing with a
# message, and running a command as a user for whom file modes count.
set -euo pipefail
tmp=$(mktemp -d)
at_exit() { :; }
trap 'at_exit; rm -rf "$tmp"' EXIT
chmod 755 "$tmp"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# Put before a command, runs it as such a user: root becomes nobody, whose id
# `player` holds; any other user stays as it is.
as_player=()
player=$(id -u)
if [[ $player == 0 ]]; then
    as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
    player=65534
fi
