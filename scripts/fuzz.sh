#!/usr/bin/env bash
# Fuzzes one reader of outside input with libFuzzer for a bounded time (default 60 seconds):
# the name database reader (the default), the report reader or the settings file. New inputs
# that reach new code are kept in the fuzzer's corpus (fuzz/corpus/, fuzz/report-corpus/,
# fuzz/profile-corpus/), which the test suite replays.
#   scripts/fuzz.sh [database|report|profile] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
target=database
case "${1:-}" in
database | report | profile)
    target="$1"
    shift
    ;;
esac
seconds="${1:-60}"
case "$target" in
database)
    corpus=fuzz/corpus
    options=(-max_len=4096)
    ;;
report)
    corpus=fuzz/report-corpus
    options=(-max_len=8192 -dict=fuzz/report.dict)
    ;;
profile)
    corpus=fuzz/profile-corpus
    options=(-max_len=4096)
    ;;
esac

if ! command -v clang++ >/dev/null || ! dpkg-query -W libclang-rt-14-dev >/dev/null 2>&1; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        clang libclang-rt-14-dev
fi

out=build-fuzz
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$out/CMakeCache.txt" ]; then
    cmake -S . -B "$out" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTA_FUZZERS=ON -DORVANTA_DESKTOP=OFF \
        -DORVANTA_BUILD_TESTS=OFF
fi
cmake --build "$out" --target "${target}_fuzzer"

mkdir -p "$out/findings"
"$out/bin/${target}_fuzzer" -max_total_time="$seconds" "${options[@]}" -timeout=10 \
    -artifact_prefix="$out/findings/${target}-" "$corpus"
