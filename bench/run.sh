#!/usr/bin/env bash
# Runs the benchmark from a clean clone with one command:
#   bench/run.sh [--files 10000,100000] [--runs 3]
# Installs what it needs (the build's packages, perl rename, detox, valgrind), builds in
# Release, and prints median times, ratios to the floor, peak memory and the engine's
# instructions per file.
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
work=build/bench-work
mkdir -p "$work"
gui=()
[ -x build/bin/orvanta-gui-bench ] && gui=(--gui build/bin/orvanta-gui-bench)

status=0
build/bin/orvanta-bench --cli build/bin/orvanta-cli "${gui[@]}" --work "$work" "$@" || status=$?

# Instructions the engine's preview spends per file (callgrind counts, repeatable).
count() {
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
        --toggle-collect='orvanta::Engine::BuildPreview()' \
        build/bin/orvanta-bench --preview-only "$1" >/dev/null 2>&1
    awk '/^(summary|totals):/ { print $2; exit }' "$work/callgrind.out"
}
base=$(count 0)
full=$(count 10000)
echo
echo "engine preview: $(( (full - base) / 10000 )) instructions per file (callgrind)"
rm -f "$work/callgrind.out"
exit $status
