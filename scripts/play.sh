#!/usr/bin/env bash
# Sets up what playing needs and starts the game: installs the packages,
# builds only the game and its data into build/, and runs it in build/game.
# Options are passed on to the game, e.g. bash scripts/play.sh --window-scale 2
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== Checking the packages (scripts/packages.txt)"
bash scripts/install-deps.sh
echo "== Configuring the build in build/"
mkdir -p build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > build/configure.log 2>&1 || {
    cat build/configure.log >&2
    exit 1
}
echo "== Building the game and making its data (the first time takes a few minutes)"
cmake --build build --target mirelune game_data
echo "== Starting the game (Esc quits; progress is kept in build/game/save.dat)"
cd build/game
exec ./mirelune "$@"
