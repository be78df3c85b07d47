#!/usr/bin/env bash
# Starts the built configurator on a virtual X display and saves a PNG of what
# a user sees: the device catalogue, or one model's page opened offline.
# usage: scripts/screenshot.sh [--english] [--model NAME [--tab N]] [output.png]
#   (default output: catalogue.png)
#   --english    English texts, as with English=Yes in the settings
#   --model NAME the page of that model, opened offline as a user would
#                (through the test aid build/tests/auto/wholeprogram/show_page);
#                an unknown name lists the models
#   --tab N      with --model: the page's tab N (from 0)
# The program runs from a scratch folder laid out like build/bin (plug-ins
# linked, translations copied, its own settings file), so the build folder and
# its settings are left as they are. BUILD_DIR selects the build folder
# (default ./build); SCREENSHOT_DELAY the seconds to wait for the window and
# its plug-ins (default 5); SCREEN_SIZE the virtual screen (default 1280x1024).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
delay=${SCREENSHOT_DELAY:-5}
size=${SCREEN_SIZE:-1280x1024}

english=No
model=
tab=
out=
while [ $# -gt 0 ]; do
    case "$1" in
        --english) english=Yes ;;
        --model) model=${2:?--model needs a model name}; shift ;;
        --tab) tab=${2:?--tab needs a number}; shift ;;
        -*) echo "screenshot: unknown option $1"; exit 2 ;;
        *) out=$1 ;;
    esac
    shift
done
out=$(realpath -m "${out:-catalogue.png}")

if [ -n "$model" ]; then
    program=$build/tests/auto/wholeprogram/show_page
else
    program=$build/bin/configurator
fi
[ -x "$program" ] || { echo "screenshot: $program not built (scripts/build.sh)"; exit 1; }
for tool in xvfb-run xwd xwdtopnm pnmtopng; do
    command -v "$tool" >/dev/null || { echo "screenshot: $tool missing (scripts/deps.sh)"; exit 1; }
done

# The scratch folder holds the program's settings and a copy of the
# translations, which the English setting renames; a private runtime folder
# keeps a running instance elsewhere from being asked to come up.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
stage=$scratch/bin
mkdir -p "$stage" "$scratch/run"
chmod 700 "$scratch/run"
for entry in "$build"/bin/*; do
    [ "$(basename "$entry")" = translations ] || ln -s "$entry" "$stage/"
done
cp -r "$build/bin/translations" "$stage/"
# With English=Yes the program renames translations/ru to ru_ and shows
# English from the next start on; the scratch folder starts as after that.
[ "$english" = No ] || mv "$stage/translations/ru" "$stage/translations/ru_"
rm -f "$stage/configurator" "$stage/zvrcfg.ini"
cp "$program" "$stage/"
printf '[ZVR_Config]\nEnglish=%s\n' "$english" > "$stage/zvrcfg.ini"
run=$stage/$(basename "$program")
args=()
[ -n "$model" ] && args=("$model" ${tab:+"$tab"})

xvfb-run -a -s "-screen 0 ${size}x24" env XDG_RUNTIME_DIR="$scratch/run" QT_QPA_PLATFORM=xcb \
    bash -c '
        out=$1; delay=$2; shift 2
        "$@" & pid=$!
        sleep "$delay"
        if ! kill -0 "$pid" 2>/dev/null; then wait "$pid" || true; echo "screenshot: the program ended early"; exit 1; fi
        xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out"
        kill "$pid"; wait "$pid" 2>/dev/null || true
    ' screenshot "$out" "$delay" "$run" "${args[@]}"
echo "screenshot: $out"
