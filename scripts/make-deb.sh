#!/usr/bin/env bash
# Makes the Debian package build/mirelune_<version>_<arch>.deb: installs the packages, builds
# what the package holds into build/ (not the tests) and has CPack put it together.
# Install it with: apt install ./build/mirelune_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
mkdir -p build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > build/configure.log 2>&1 || {
    cat build/configure.log >&2
    exit 1
}
cmake --build build --target package_contents
cd build
cpack -G DEB
