#!/usr/bin/env bash
# Starts the built configurator on a virtual X display and saves a PNG of what
# a user sees after start-up (the device catalogue).
# usage: scripts/screenshot.sh [output.png]     (default: catalogue.png)
# BUILD_DIR selects the build folder (default ./build); SCREENSHOT_DELAY the
# seconds to wait for the window and its plug-ins (default 4); SCREEN_SIZE the
# virtual screen (default 1280x1024).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
out=$(realpath -m "${1:-catalogue.png}")
delay=${SCREENSHOT_DELAY:-4}
size=${SCREEN_SIZE:-1280x1024}
program=$build/bin/configurator

[ -x "$program" ] || { echo "screenshot: $program not built (scripts/build.sh)"; exit 1; }
for tool in xvfb-run xwd xwdtopnm pnmtopng; do
    command -v "$tool" >/dev/null || { echo "screenshot: $tool missing (scripts/deps.sh)"; exit 1; }
done

# The program runs with a settings file of its own folder and a private
# runtime folder, so a running instance elsewhere is not asked to come up.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT

xvfb-run -a -s "-screen 0 ${size}x24" env XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb \
    bash -c '
        "$1" & pid=$!
        sleep "$2"
        if ! kill -0 "$pid" 2>/dev/null; then echo "screenshot: the program ended early"; exit 1; fi
        xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$3"
        kill "$pid"; wait "$pid" 2>/dev/null || true
    ' screenshot "$program" "$delay" "$out"
echo "screenshot: $out"
