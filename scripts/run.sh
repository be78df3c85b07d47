#!/usr/bin/env bash
# Installs what is needed, builds the program and its plug-ins (no test
# programs), and starts the configurator from the build folder. It needs a
# graphical display. With nothing changed, a second run only checks that the
# build is up to date and starts at once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" -DBUILD_TESTING=OFF
exec "${BUILD_DIR:-$root/build}/bin/configurator" "$@"
