#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12. Runs as root or
# through sudo; does nothing when everything is already there.
set -euo pipefail
packages=(
    cmake g++ make pkg-config
    qtbase5-dev qtbase5-dev-tools libqt5svg5-dev libqt5serialport5-dev
    qttools5-dev qttools5-dev-tools qttranslations5-l10n
    libhidapi-dev
    xvfb xauth x11-apps netpbm
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
