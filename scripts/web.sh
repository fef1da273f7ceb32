#!/usr/bin/env bash
# The game for the web: builds build-web/site/ (a static folder for any web host) and serves it.
#
#   bash scripts/web.sh             # builds, then serves it at http://127.0.0.1:8000/ (Ctrl+C ends)
#   bash scripts/web.sh --no-serve  # only builds
#   bash scripts/web.sh --test      # builds, then plays it in Chromium (web/test/); needs the
#                                   # native build in build/ (scripts/build.sh) for its references
#   bash scripts/web.sh --measure   # builds, then times the frames of title → night 1 played in
#                                   # Chromium at the game's own pace (about 2 minutes); needs
#                                   # build/ as --test does
#
# MIRELUNE_WEB_PORT changes the port.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=serve
case "${1:-}" in
  "") ;;
  --no-serve) mode=build ;;
  --test) mode=test ;;
  --measure) mode=measure ;;
  *) echo "usage: bash scripts/web.sh [--no-serve | --test | --measure]" >&2; exit 2 ;;
esac

seconds() { date +%s.%N; }
elapsed() { printf '%.0f s' "$(echo "$(seconds) - $1" | bc)"; }

t=$(seconds)
mapfile -t args < <(bash scripts/third-party.sh web --cmake-args)
echo "web: libraries ready ($(elapsed "$t"))"

t=$(seconds)
extra=(-DMIRELUNE_DATA_FROM= -DMIRELUNE_AUTOPLAY=OFF)
if [[ $mode == test || $mode == measure ]]; then
  # The tests compare the page with what the native build draws, from the same data, and
  # play night 1 in the browser with the autoplay tool.
  [[ -x build/game/mirelune-autoplay ]] || { echo "web: --test needs the native build in build/" >&2; exit 1; }
  extra=(-DMIRELUNE_DATA_FROM="$PWD/build/game/data" -DMIRELUNE_AUTOPLAY=ON)
fi
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release "${args[@]}" "${launcher[@]}" \
  "${extra[@]}" >/dev/null
cmake --build build-web
site=build-web/site
size=$(du -sb "$site" | cut -f1)
echo "web: $site built ($(elapsed "$t")), $((size / 1024)) KiB"
if ((size > 25 * 1024 * 1024)); then
  echo "web: the site is larger than 25 MB" >&2
  exit 1
fi

case $mode in
  build) ;;
  serve)
    port=${MIRELUNE_WEB_PORT:-8000}
    echo "web: serving $site at http://127.0.0.1:$port/ (Ctrl+C ends)"
    exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
    ;;
  test | measure)
    t=$(seconds)
    (cd web/test && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    echo "web: test packages ready ($(elapsed "$t"))"
    t=$(seconds)
    if [[ $mode == measure ]]; then
      node web/test/measure.mjs --site "$site" --autoplay build-web/test-site
    else
      node web/test/run.mjs --site "$site" --autoplay build-web/test-site --game build/game
      echo "web: browser tests passed ($(elapsed "$t"))"
    fi
    ;;
esac
