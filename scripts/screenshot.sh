#!/usr/bin/env bash
# Starts the built configurator on a virtual X display and saves a PNG of what
# a user sees: the device catalogue, or one model's page opened offline.
# usage: scripts/screenshot.sh [--english] [--model NAME [--tab N]] [output.png]
#   (default output: catalogue.png)
#   --english    English texts, as with English=Yes in the settings
#   --model NAME the page of that model as the catalogue names it in either
#                language (ЗВР-370-220 or ZVR-370-220), opened offline as a
#                user would; an unknown name lists the models
#   --tab N      with --model: the page's tab N (from 0); a tab the page does
#                not have lists its tabs
# The window comes from the screenshot aid build/tests/auto/wholeprogram/
# show_page (scripts/run.sh and scripts/test.sh build it): the program's own
# start-up, the catalogue loaded as the program loads it, and with --model the
# page opened by unfolding its group and clicking its tile. The picture is
# taken once the aid says the window is on the display, drawn in full; a
# busy machine only makes that take longer. It fails, with the reason and
# without leaving a picture at the output path, when the virtual display and
# the window are not up within SCREENSHOT_TIMEOUT seconds (default 120), when
# the program ends first or when the capture fails. An output path that holds
# anything but a regular file (a device, a pipe, a folder) is refused before
# anything is removed or written; the picture is written beside it and takes
# its place only once it is whole.
# The program runs from a scratch folder laid out like build/bin (plug-ins
# linked, translations copied, its own settings file), so the build folder and
# its settings are left as they are. BUILD_DIR selects the build folder
# (default ./build); SCREEN_SIZE the virtual screen, WIDTHxHEIGHT in pixels
# (default 1280x1024), the window filling it as the program fits its window
# to a screen of that size.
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
tab_given=no
out=
while [ $# -gt 0 ]; do
    case "$1" in
        --english) english=Yes ;;
        --model) model=${2:?--model needs a model name}; shift ;;
        --tab) tab=${2:?--tab needs a number}; tab_given=yes; shift ;;
        -*) echo "screenshot: unknown option $1" >&2; exit 2 ;;
        *) out=$1 ;;
    esac
    shift
done
# Links followed: through a link to a picture, the file it names gets the new
# one and the link stays.
out=$(realpath -m "${out:-catalogue.png}")
[[ "$timeout" =~ ^[1-9][0-9]*$ ]] || fail "SCREENSHOT_TIMEOUT must be a whole number of seconds"
[[ "$size" =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || fail "SCREEN_SIZE must be WIDTHxHEIGHT in pixels, as 1024x768"
[ "$tab_given" = no ] || [ -n "$model" ] || fail "--tab picks a tab of a model's page: it needs --model"
# Only a picture is ever replaced: a device, a pipe or a folder at the output
# path (/dev/null for one who only wants the model list) stays as it is.
if [ -e "$out" ] && [ ! -f "$out" ]; then
    fail "$out is not a regular file; it is left as it is and no picture is taken"
fi

program=$build/tests/auto/wholeprogram/show_page
[ -x "$program" ] || fail "$program is not built (scripts/run.sh or scripts/build.sh builds it)"
[ -d "$build/bin/translations" ] || fail "$build/bin holds no built program (scripts/run.sh builds it)"
for tool in xvfb-run setsid xwd xwdtopnm pnmtopng; do
    command -v "$tool" >/dev/null || fail "$tool missing (scripts/deps.sh installs it)"
done
[ -d "$(dirname "$out")" ] || fail "no folder $(dirname "$out")"

# An older picture at the output path goes first: a failed run leaves none,
# so it can't be taken for a new one. The new one is written beside it under
# a temporary name and renamed only once it is whole.
rm -f "$out"
scratch=$(mktemp -d)
partial=$(mktemp "$(dirname "$out")/.$(basename "$out").XXXXXX")
display=
cleanup() {
    # The virtual display runs in a process group of its own (see below):
    # whatever still runs there ends with the script.
    if [ -n "$display" ]; then
        kill -TERM -- "-$display" 2>/dev/null || true
    fi
    rm -rf "$scratch"
    rm -f "$partial"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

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
[ -n "$model" ] && args=("$model")
[ "$tab_given" = no ] || args+=("$tab")

# On the virtual display: start the program, wait for its word that the
# window is shown, then take the whole screen. Every step's failure ends the
# run with its reason; the program's own messages follow when it failed.
# SCREENSHOT_TIMEOUT covers the start of the display as well: xvfb-run waits
# without end for a display server that never says it is ready, so it runs in
# a process group of its own that is ended when the time is up. Its
# authority file lives in the scratch folder, so nothing of it is left
# behind when it is ended.
# Deadlines in milliseconds since the epoch.
deadline=$(($(date +%s%3N) + timeout * 1000))
ready=$scratch/display-ready
setsid xvfb-run -a -f "$scratch/Xauthority" -s "-screen 0 ${size}x24" \
    env XDG_RUNTIME_DIR="$scratch/run" QT_QPA_PLATFORM=xcb \
    bash -c '
        set -uo pipefail
        png=$1; log=$2; timeout=$3; deadline=$4; ready=$5; shift 5
        : >"$ready"
        # Made before the program starts, so the wait below never reads a
        # log that is not there yet.
        : >"$log.out"
        : >"$log.err"
        "$@" >>"$log.out" 2>>"$log.err" &
        pid=$!
        fail() {
            echo "screenshot: $*" >&2
            kill "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
            exit 1
        }
        until grep -qx "show_page: shown" "$log.out"; do
            if ! kill -0 "$pid" 2>/dev/null; then
                wait "$pid"
                code=$?
                if [ -s "$log.out" ]; then
                    # The aid refused the model or the tab and said why.
                    sed "1s/^show_page: /screenshot: /" "$log.out" >&2
                else
                    echo "screenshot: the program ended (status $code) before its window was shown:" >&2
                    cat "$log.err" >&2
                fi
                exit 1
            fi
            [ "$(date +%s%3N)" -lt "$deadline" ] || fail "the window was not shown within $timeout s (SCREENSHOT_TIMEOUT)"
            sleep 0.1
        done
        xwd -root -silent >"$log.xwd" || fail "xwd could not read the screen"
        xwdtopnm <"$log.xwd" 2>"$log.conv" | pnmtopng >"$png" 2>>"$log.conv" \
            || fail "the conversion to PNG failed: $(cat "$log.conv")"
        kill -0 "$pid" 2>/dev/null || fail "the program ended while the screen was read"
        kill "$pid"
        wait "$pid" 2>/dev/null
        exit 0
    ' screenshot "$partial" "$scratch/program" "$timeout" "$deadline" "$ready" "$run" "${args[@]}" &
display=$!
until [ -e "$ready" ] || ! kill -0 "$display" 2>/dev/null; do
    if [ "$(date +%s%3N)" -ge "$deadline" ]; then
        kill -TERM -- "-$display" 2>/dev/null || true
        wait "$display" 2>/dev/null || true
        display=
        fail "the virtual display did not start within $timeout s (SCREENSHOT_TIMEOUT); no picture taken"
    fi
    sleep 0.1
done
status=0
wait "$display" || status=$?
display=
[ "$status" -eq 0 ] || fail "no picture taken"

# A PNG starts with its 8-byte signature; anything else is no picture.
[ "$(head -c 8 "$partial" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
    || fail "the capture gave no PNG picture"
chmod "$(printf %o $((0666 & ~0$(umask))))" "$partial" # as a new file gets it
mv -f "$partial" "$out"
echo "screenshot: $out"
