#!/usr/bin/env bash
# Runs the benchmark from a clean clone with one command:
#   bench/run.sh [--files 10000,100000] [--runs 5]
#   bench/run.sh --files 1000000          (the million-file case, on demand)
# Installs what it needs (the build's packages, perl rename, detox, valgrind), builds in
# Release, and prints for each size median times, time per file, ratios to the floor, each
# process's own peak memory and bytes per file, the goals beside the figures, and the
# instructions orvanta-cli preview spends per file.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

missing=()
for p in rename detox valgrind; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

scripts/build.sh
gui=()
[ -x build/bin/orvanta-gui-bench ] && gui=(--gui build/bin/orvanta-gui-bench)
exec build/bin/orvanta-bench --cli build/bin/orvanta-cli "${gui[@]}" --work build/bench-work \
    --callgrind "$@"
