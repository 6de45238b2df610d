#!/usr/bin/env bash
# Installs the Debian 12 packages Velvanta needs to build, run and test, skipping those present.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev qt6-tools-dev
    qt6-image-formats-plugins qt6-translations-l10n libgl-dev libqt6sql6-sqlite libzip-dev libssl-dev
    gstreamer1.0-plugins-good
    fonts-liberation2 fonts-dejavu-core
    poppler-utils
    xdg-utils
    clang-format
    clang libclang-rt-14-dev
    poppler-utils
    libbenchmark-dev zip unzip
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
