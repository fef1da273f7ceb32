#!/usr/bin/env bash
# The sanitizer run: builds the game, its tests and the fuzz harnesses with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer in build-san/, runs the tests there (the
# end-to-end plays included; the soak, already run in the normal build, is left out), then runs
# each fuzz harness briefly from its seed corpus.
# The game data is the normal build's (scripts/build.sh makes it first).
# MIRELUNE_FUZZ_SECONDS sets the time per harness (default 15).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
fuzz_seconds=${MIRELUNE_FUZZ_SECONDS:-15}

san="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-san -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_CXX_FLAGS="$san" -DCMAKE_EXE_LINKER_FLAGS="$san" \
  -DMIRELUNE_BENCH=OFF -DMIRELUNE_FUZZ=ON -DMIRELUNE_DATA_FROM="$root/build/game/data"
cmake --build build-san

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Left to the normal build, where they have already run: the soak (the first day over and
# over), the whole story in one play (the same scripts the per-day plays run here) and the
# install and package tests (packaging, not the game's code). Under the sanitizers each would
# add minutes. The start on huge pictures measures the game's own time and memory, which the
# sanitizers' shadow memory would swamp.
ctest --test-dir build-san --output-on-failure -j2 \
  -E '^(SoakTest\.|EachLanguage/PlayStoryTest\.|HugePictures\.|InstallAndPlayNightOne$|DebianPackagePlaysNightOne$|KitStart\.WithoutADisplay)'
# Started without a display, SDL probes its video drivers, which load system libraries and
# unload them again; what those leak is reported with no frames to name (the library is gone),
# so no suppression can match it. That one test runs without leak detection; address and
# undefined-behaviour checks stay on.
ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 \
  ctest --test-dir build-san --output-on-failure -R '^KitStart\.WithoutADisplay'

# Each harness starts from the seeds in fuzz/corpus/NAME (crashes found earlier are kept there
# too, so they are replayed every run); what it finds new goes to a scratch folder.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for harness in build-san/fuzz/fuzz_*; do
  name=$(basename "$harness")
  mkdir -p "$scratch/$name"
  echo "fuzzing $name for ${fuzz_seconds}s"
  (cd "$scratch" && "$root/$harness" -max_total_time="$fuzz_seconds" -timeout=20 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$scratch/$name-" \
    "$scratch/$name" "$root/fuzz/corpus/$name" 2>&1 | grep -E '^(#|stat::|==|SUMMARY|INFO: (seed|A corpus))' || true)
  # A crash leaves an artifact (and a non-zero status, lost in the pipe above).
  if compgen -G "$scratch/$name-*" >/dev/null; then
    echo "fuzzing $name found a failure: $(ls "$scratch/$name"-*)" >&2
    exit 1
  fi
done
