#!/usr/bin/env bash
# Installs what is needed, builds the program, its plug-ins and the screenshot
# aid (no test programs), and starts the configurator from the build folder
# with the given arguments. It needs a graphical display, and says so before
# it builds when there is none. The build folder
# (./build or $BUILD_DIR) has the same settings as scripts/test.sh gives it,
# so the two never configure it back and forth; with nothing changed, a
# second run checks the build in well under a second and starts at once.
# JOBS sets the parallel jobs of the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# Without a display Qt ends the program at its start, after a build that
# can take minutes: say so before anything is installed or built. A platform
# chosen outright (QT_QPA_PLATFORM or -platform, say offscreen) needs none.
needs_display=yes
case "${QT_QPA_PLATFORM:-}" in
    "" | xcb* | wayland*) ;;
    *) needs_display=no ;;
esac
for argument in "$@"; do
    case "$argument" in -platform | --platform) needs_display=no ;; esac
done
if [ "$needs_display" = yes ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set): the configurator" \
        "needs a graphical session, or xvfb-run; nothing was built (scripts/build.sh builds" \
        "without starting it)" >&2
    exit 1
fi

"$root/scripts/deps.sh"
TARGETS="program show_page" "$root/scripts/build.sh" -DBUILD_TESTING=ON
exec "${BUILD_DIR:-$root/build}/bin/configurator" "$@"
