#!/usr/bin/env bash
# Starts the built configurator on a virtual X display and saves a PNG of what
# a user sees: the device catalogue, or one model's page opened offline.
# usage: scripts/screenshot.sh [--english] [--model NAME [--tab N]] [output.png]
#   (default output: catalogue.png)
#   --english    English texts, as with English=Yes in the settings
#   --model NAME the page of that model as the catalogue names it, opened
#                offline as a user would; an unknown name lists the models
#   --tab N      with --model: the page's tab N (from 0)
# The window comes from the screenshot aid build/tests/auto/wholeprogram/
# show_page (scripts/run.sh and scripts/test.sh build it): the program's own
# start-up, the catalogue loaded as the program loads it, and with --model the
# page opened by unfolding its group and clicking its tile. The picture is
# taken once the aid says the window is on the display, drawn in full; a
# busy machine only makes that take longer. It fails, with the reason and
# without leaving a picture at the output path, when the window is not shown
# within SCREENSHOT_TIMEOUT seconds (default 120), when the program ends first
# or when the capture fails.
# The program runs from a scratch folder laid out like build/bin (plug-ins
# linked, translations copied, its own settings file), so the build folder and
# its settings are left as they are. BUILD_DIR selects the build folder
# (default ./build); SCREEN_SIZE the virtual screen (default 1280x1024).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
timeout=${SCREENSHOT_TIMEOUT:-120}
size=${SCREEN_SIZE:-1280x1024}

fail() {
    echo "screenshot: $*" >&2
    exit 1
}

english=No
model=
tab=
out=
while [ $# -gt 0 ]; do
    case "$1" in
        --english) english=Yes ;;
        --model) model=${2:?--model needs a model name}; shift ;;
        --tab) tab=${2:?--tab needs a number}; shift ;;
        -*) echo "screenshot: unknown option $1" >&2; exit 2 ;;
        *) out=$1 ;;
    esac
    shift
done
out=$(realpath -m "${out:-catalogue.png}")
[[ "$timeout" =~ ^[1-9][0-9]*$ ]] || fail "SCREENSHOT_TIMEOUT must be a whole number of seconds"

program=$build/tests/auto/wholeprogram/show_page
[ -x "$program" ] || fail "$program is not built (scripts/run.sh or scripts/build.sh builds it)"
[ -d "$build/bin/translations" ] || fail "$build/bin holds no built program (scripts/run.sh builds it)"
for tool in xvfb-run xwd xwdtopnm pnmtopng; do
    command -v "$tool" >/dev/null || fail "$tool missing (scripts/deps.sh installs it)"
done
[ -d "$(dirname "$out")" ] || fail "no folder $(dirname "$out")"

# An older picture at the output path goes first: a failed run leaves none,
# so it can't be taken for a new one. The new one is written beside it under
# a temporary name and renamed only once it is whole.
rm -f "$out"
scratch=$(mktemp -d)
partial=$(mktemp "$(dirname "$out")/.$(basename "$out").XXXXXX")
trap 'rm -rf "$scratch"; rm -f "$partial"' EXIT

# The scratch folder holds the program's settings and a copy of the
# translations, which the English setting renames; a private runtime folder
# keeps a running instance elsewhere from being asked to come up.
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

# On the virtual display: start the program, wait for its word that the
# window is shown, then take the whole screen. Every step's failure ends the
# run with its reason; the program's own messages follow when it failed.
status=0
xvfb-run -a -s "-screen 0 ${size}x24" env XDG_RUNTIME_DIR="$scratch/run" QT_QPA_PLATFORM=xcb \
    bash -c '
        set -uo pipefail
        png=$1; log=$2; timeout=$3; shift 3
        "$@" >"$log.out" 2>"$log.err" &
        pid=$!
        fail() {
            echo "screenshot: $*" >&2
            kill "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
            exit 1
        }
        deadline=$((SECONDS + timeout))
        until grep -qx "show_page: shown" "$log.out"; do
            if ! kill -0 "$pid" 2>/dev/null; then
                wait "$pid"
                code=$?
                echo "screenshot: the program ended (status $code) before its window was shown:" >&2
                cat "$log.err" >&2
                exit 1
            fi
            [ "$SECONDS" -lt "$deadline" ] || fail "the window was not shown within $timeout s (SCREENSHOT_TIMEOUT)"
            sleep 0.1
        done
        xwd -root -silent >"$log.xwd" || fail "xwd could not read the screen"
        xwdtopnm <"$log.xwd" 2>"$log.conv" | pnmtopng >"$png" 2>>"$log.conv" \
            || fail "the conversion to PNG failed: $(cat "$log.conv")"
        kill -0 "$pid" 2>/dev/null || fail "the program ended while the screen was read"
        kill "$pid"
        wait "$pid" 2>/dev/null
        exit 0
    ' screenshot "$partial" "$scratch/program" "$timeout" "$run" "${args[@]}" || status=$?
[ "$status" -eq 0 ] || fail "no picture taken"

# A PNG starts with its 8-byte signature; anything else is no picture.
[ "$(head -c 8 "$partial" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
    || fail "the capture gave no PNG picture"
chmod "$(printf %o $((0666 & ~0$(umask))))" "$partial" # as a new file gets it
mv -f "$partial" "$out"
echo "screenshot: $out"
