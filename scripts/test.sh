#!/usr/bin/env bash
# Sets everything up and runs every test headless, then the sanitizer run with brief fuzzing
# (scripts/sanitize.sh; MIRELUNE_SANITIZE=0 skips it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build --output-on-failure -j2
bash scripts/windows.sh --test
bash scripts/web.sh --test
if [[ "${MIRELUNE_SANITIZE:-1}" != 0 ]]; then
  bash scripts/sanitize.sh
fi
