#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libgtest-dev libgmock-dev
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins libgl-dev
    libsndfile1-dev libcanberra-dev libxcb1-dev
    fonts-wine fonts-liberation fonts-dejavu-extra qt6-translations-l10n
    xvfb xauth
)
if [ "${ORVANTA_TEST_DEPS:-0}" = 1 ]; then
    # Tools the tests drive: two real RTF readers for the report, one that honours the
    # document's code page and one that reads only its Unicode escapes.
    packages+=(libreoffice-writer-nogui pandoc)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
