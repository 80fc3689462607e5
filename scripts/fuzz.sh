#!/usr/bin/env bash
# Fuzzes the name database reader with libFuzzer for a bounded time (default 60 seconds).
# New inputs that reach new code are kept in fuzz/corpus/, which the test suite replays.
#   scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
command -v clang++ >/dev/null || { echo "clang++ is needed (Debian package clang)"; exit 2; }

out=build-fuzz
mkdir -p "$out"
sources=(fuzz/database_fuzzer.cpp fuzz/DatabaseHarness.cpp engine/*.cpp platform/*.cpp texts/*.cpp)
clang++ -std=c++20 -O1 -g -I. -DORVANTA_VERSION='"fuzz"' \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    "${sources[@]}" -o "$out/database_fuzzer"

mkdir -p "$out/findings"
"$out/database_fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -artifact_prefix="$out/findings/" fuzz/corpus
