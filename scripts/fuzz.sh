#!/usr/bin/env bash
# Fuzzes one reader with libFuzzer for a bounded time (default 60 seconds): the name
# database reader (the default) or the report reader. New inputs that reach new code are kept
# in the fuzzer's corpus (fuzz/corpus/ or fuzz/report-corpus/), which the test suite replays.
#   scripts/fuzz.sh [database|report] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
target=database
case "${1:-}" in
database | report)
    target="$1"
    shift
    ;;
esac
seconds="${1:-60}"
case "$target" in
database)
    harness=fuzz/DatabaseHarness.cpp
    corpus=fuzz/corpus
    options=(-max_len=4096)
    ;;
report)
    harness=fuzz/ReportHarness.cpp
    corpus=fuzz/report-corpus
    options=(-max_len=8192 -dict=fuzz/report.dict)
    ;;
esac

if ! command -v clang++ >/dev/null || ! dpkg-query -W libclang-rt-14-dev >/dev/null 2>&1; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        clang libclang-rt-14-dev
fi

out=build-fuzz
mkdir -p "$out"
sources=("fuzz/${target}_fuzzer.cpp" "$harness" engine/*.cpp platform/*.cpp texts/*.cpp)
clang++ -std=c++20 -O1 -g -I. -Itests -DORVANTA_VERSION='"fuzz"' \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    "${sources[@]}" -o "$out/${target}_fuzzer"

mkdir -p "$out/findings"
"$out/${target}_fuzzer" -max_total_time="$seconds" "${options[@]}" -timeout=10 \
    -artifact_prefix="$out/findings/${target}-" "$corpus"
