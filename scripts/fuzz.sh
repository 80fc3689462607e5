#!/usr/bin/env bash
# Fuzzes the name database reader with libFuzzer for a bounded time (default 60 seconds).
# New inputs that reach new code are kept in fuzz/corpus/, which the test suite replays.
#   scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if ! command -v clang++ >/dev/null || ! dpkg-query -W libclang-rt-14-dev >/dev/null 2>&1; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        clang libclang-rt-14-dev
fi

out=build-fuzz
mkdir -p "$out"
sources=(fuzz/database_fuzzer.cpp fuzz/DatabaseHarness.cpp engine/*.cpp platform/*.cpp texts/*.cpp)
clang++ -std=c++20 -O1 -g -I. -Itests -DORVANTA_VERSION='"fuzz"' \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    "${sources[@]}" -o "$out/database_fuzzer"

mkdir -p "$out/findings"
"$out/database_fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -artifact_prefix="$out/findings/" fuzz/corpus
