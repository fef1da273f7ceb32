#!/usr/bin/env bash
# Sets everything up and plays the game in build/game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build/game
exec ./mirelune
