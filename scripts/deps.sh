#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12. Runs as root or
# through sudo; does nothing when everything is already there (one query of
# the package database, so scripts/run.sh starts the program at once).
set -euo pipefail
packages=(
    cmake g++ make ninja-build lld pkg-config
    qtbase5-dev qtbase5-dev-tools qtbase5-private-dev libqt5svg5-dev libqt5serialport5-dev
    qttools5-dev qttools5-dev-tools qttranslations5-l10n
    libhidapi-dev
    xvfb xauth x11-apps netpbm
)
declare -A installed=()
while read -r name state; do
    [ "$state" = "install ok installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
    [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
