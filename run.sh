#!/usr/bin/env bash
# Sets up the machine, builds the game with its data folder and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
BUILD=build/release
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTS=OFF
cmake --build "$BUILD"
exec "$BUILD/varnels" "$@"
