#!/usr/bin/env bash
# Installs what is needed, builds the program, its plug-ins and the screenshot
# aid (no test programs), and starts the configurator from the build folder
# with the given arguments. It needs a graphical display. The build folder
# (./build or $BUILD_DIR) has the same settings as scripts/test.sh gives it,
# so the two never configure it back and forth; with nothing changed, a
# second run checks the build in well under a second and starts at once.
# JOBS sets the parallel jobs of the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
TARGETS="program show_page" "$root/scripts/build.sh" -DBUILD_TESTING=ON
exec "${BUILD_DIR:-$root/build}/bin/configurator" "$@"
