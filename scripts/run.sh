#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
if [ -x build/bin/orvanta ]; then
    exec build/bin/orvanta "$@"
fi
exec build/bin/orvanta-cli --help
