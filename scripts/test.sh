#!/usr/bin/env bash
# Builds (if needed) and runs the whole test suite: the sanitizer build runs every unit and
# script test, the release build must compile (benchmarks included), and the sources must be
# formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=${VEX_JOBS:-$(nproc)}  # VEX_JOBS caps the parallel jobs on a shared machine

echo "== formatting"
mapfile -t sources < <(git ls-files 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.cpp' 'fuzz/*.cpp' 2>/dev/null || true)
if [ ${#sources[@]} -gt 0 ]; then
  clang-format --dry-run --Werror "${sources[@]}"
fi

echo "== release build"
# The tests run in the sanitizer build; the release build only has to compile the program and
# the benchmarks.
cmake --preset release -DVEX_BUILD_TESTS=OFF >/dev/null
cmake --build --preset release -j "$jobs"

echo "== sanitizer build and tests"
cmake --preset debug-asan >/dev/null
cmake --build --preset debug-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --preset debug-asan -j "$jobs"
