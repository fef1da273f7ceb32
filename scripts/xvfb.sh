# Sourced by the scripts that run a program on a private X server.
#
# StartXvfb GEOMETRY LOG: starts Xvfb (screen GEOMETRY, e.g. 1024x768x24, its messages to LOG)
# on the first free display number, sets xvfb_pid and exports DISPLAY; returns 1 when the
# server does not say within 10 s which display it took. The caller kills $xvfb_pid when done.
StartXvfb() {
    local geometry=$1 log=$2 display_file
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp 3> "$display_file" 2> "$log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s $display_file ]] && break
        sleep 0.1
    done
    if [[ ! -s $display_file ]]; then
        rm -f "$display_file"
        return 1
    fi
    export DISPLAY=:$(head -n1 "$display_file")
    rm -f "$display_file"
}
