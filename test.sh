#!/usr/bin/env bash
# Sets up the machine, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors, runs every test (unit, end-to-end, data checks,
# include order, fuzzers); before the tests it builds everything once more with GCC.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
BUILD=build/test
cmake -S . -B "$BUILD" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_C_FLAGS_DEBUG="-g -O1" \
  -DSANITIZE=ON -DFUZZ=ON -DBUILD_BENCH=ON -DWERROR=ON
cmake --build "$BUILD"
# The distribution's default compiler must build everything too (warnings are not errors here).
GCC_BUILD=build/gcc
cmake -S . -B "$GCC_BUILD" -G Ninja -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCH=ON
cmake --build "$GCC_BUILD"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" "$@"
