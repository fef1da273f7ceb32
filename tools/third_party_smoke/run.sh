#!/usr/bin/env bash
# Builds the smoke program (tools/third_party_smoke/smoke.cpp) for a target against the libraries
# scripts/third-party.sh makes, and runs it on fixtures made here:
#   web      under node, with SDL's dummy video driver and its browser audio driver on a
#            stand-in for Web Audio (tools/third_party_smoke/node-web-audio.js);
#   windows  under Wine in a private Xvfb display (a real window, the Direct3D renderer), with
#            the dummy audio driver (the virtual display has no sound card); a screenshot of the
#            frame is left in the output folder as smoke.bmp.
#
#   bash tools/third_party_smoke/run.sh web|windows [output folder]   (default: build-smoke-TARGET)
#
# Exits 0 when every check passed.
set -euo pipefail
target=${1:-}
case $target in web | windows) ;; *)
    echo "usage: $0 web|windows [output folder]" >&2
    exit 2
    ;;
esac
repo=$(cd "$(dirname "$0")/../.." && pwd)
out=${2:-$repo/build-smoke-$target}
mkdir -p "$out"
out=$(cd "$out" && pwd)

mapfile -t cmake_args < <(bash "$repo/scripts/third-party.sh" "$target" --cmake-args)
((${#cmake_args[@]})) || exit 1
export NODE_PATH=/usr/share/nodejs
cmake -S "$repo/tools/third_party_smoke" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release "${cmake_args[@]}" > "$out/configure.log" ||
    { cat "$out/configure.log"; exit 1; }
cmake --build "$out"

# The system's python3 carries python3-pil; another one first on PATH may not.
python=python3
[[ -x /usr/bin/python3 ]] && python=/usr/bin/python3
"$python" "$repo/tools/third_party_smoke/make-fixtures.py" "$out/fixtures"
font=/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf
files=("$out/fixtures/picture.png" "$font" "$out/fixtures/sound.wav" "$out/fixtures/tone.mp3")

case $target in
web)
    # Node 18 and later have fetch(), which this emscripten would use for the .wasm file path.
    timeout 300 node --no-experimental-fetch "$out/third_party_smoke.js" --video=dummy --audio=emscripten "${files[@]}" |
        tee "$out/smoke.log"
    ;;
windows)
    export WINEPREFIX=$out/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
    source "$repo/scripts/xvfb.sh"
    xvfb_pid=
    cleanup() {
        wineserver -k 2> /dev/null || true
        [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2> /dev/null
        wait "$xvfb_pid" 2> /dev/null
    }
    trap cleanup EXIT
    StartXvfb 1024x768x24 "$out/xvfb.log" || { echo "Xvfb did not start; see $out/xvfb.log" >&2; exit 1; }
    # Wine sees the Linux files on drive Z:.
    wine_files=()
    for file in "${files[@]}"; do wine_files+=("$(winepath -w "$file" 2> /dev/null)"); done
    rm -f "$out/smoke.bmp"
    (cd "$out" && timeout 300 wine third_party_smoke.exe --audio=dummy --shot=smoke.bmp \
        "${wine_files[@]}") | tr -d '\r' | tee "$out/smoke.log"
    ;;
esac
grep -qx 'smoke: all checks passed' "$out/smoke.log"
