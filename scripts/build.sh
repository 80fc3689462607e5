#!/usr/bin/env bash
# Configures and builds the project in Release into build/ (executables in build/bin/).
set -euo pipefail
cd "$(dirname "$0")/.."
generator=()
if [ ! -f build/CMakeCache.txt ] && command -v ninja >/dev/null 2>&1; then
    generator=(-G Ninja)  # a generator is only chosen for a new build folder
fi
# Configured every time, so that a build folder set up otherwise (Debug, no desktop, no
# tests, sanitizers) is brought back to what the scripts promise.
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DORVANTA_DESKTOP=ON \
    -DORVANTA_BUILD_TESTS=ON -DORVANTA_SANITIZE=OFF >/dev/null
cmake --build build --parallel "$(nproc)"
