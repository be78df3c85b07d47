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
# busy machine only makes that take longer. It fails, with the reason, when
# the arguments are wrong, the model or the tab is unknown, the virtual
# display and the window are not up within SCREENSHOT_TIMEOUT seconds
# (default 120), the program ends first or the capture fails. What is at the
# output path stays as it was until a new picture replaces it: the picture is
# written beside it and takes its place only once it is whole, and an output
# path that holds anything but a regular file (a device, a pipe, a folder) is
# refused before anything is written. When the time is up, everything the
# run started (the display, the program and their children) is ended, with a
# hard kill for what ignores the request to end.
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
out_given=no
while [ $# -gt 0 ]; do
    case "$1" in
        --english) english=Yes ;;
        --model)
            [ $# -ge 2 ] && [ -n "$2" ] || fail "--model needs a model name, as ZVR-460-102"
            model=$2
            shift
            ;;
        --tab)
            [ $# -ge 2 ] && [ -n "$2" ] || fail "--tab needs a tab number, counted from 0"
            tab=$2
            tab_given=yes
            shift
            ;;
        -*) echo "screenshot: unknown option $1" >&2; exit 2 ;;
        *)
            # The last of two paths would win silently, and the first one
            # may be what the user meant.
            [ "$out_given" = no ] || fail "one output path only, \"$out\" and \"$1\" given"
            [ -n "$1" ] || fail "the output path is empty"
            out=$1
            out_given=yes
            ;;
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

# Whatever is at the output path stays until a new picture replaces it: the
# new one is written beside it under a temporary name and renamed only once
# it is whole.
scratch=$(mktemp -d)
partial=$(mktemp "$(dirname "$out")/.$(basename "$out").XXXXXX")
# Seconds a process gets to end when asked before it is ended hard.
grace=2
# The process group of the run (see below): the virtual display, the program
# and whatever they start.
group=

now_ms() { date +%s%3N; }

# Ends everything the run started that still runs: asked first, then after
# the grace ended hard, so a program or a display that ignores the request
# can't keep the run (or itself) going. Returns once they are gone, or only
# left for their new parent to collect.
end_run() {
    [ -n "$group" ] || return 0
    local end
    if kill -TERM -- "-$group" 2>/dev/null; then
        end=$(($(now_ms) + grace * 1000))
        while kill -0 -- "-$group" 2>/dev/null && [ "$(now_ms)" -lt "$end" ]; do
            sleep 0.1
        done
        kill -KILL -- "-$group" 2>/dev/null || true
        end=$(($(now_ms) + 5000))
        while kill -0 -- "-$group" 2>/dev/null && [ "$(now_ms)" -lt "$end" ]; do
            sleep 0.1
        done
    fi
    group=
}
cleanup() {
    # The run ends before its files go, so nothing of it writes the
    # partial picture again once it is removed.
    end_run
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
# without end for a display server that never says it is ready. The display,
# the program and their children run in a process group of their own, which
# is ended when the time is up and whenever the script ends. Its authority
# file lives in the scratch folder, so nothing of it is left behind when it
# is ended.
# Deadlines in milliseconds since the epoch.
deadline=$(($(now_ms) + timeout * 1000))
ready=$scratch/display-ready
setsid xvfb-run -a -f "$scratch/Xauthority" -s "-screen 0 ${size}x24" \
    env XDG_RUNTIME_DIR="$scratch/run" QT_QPA_PLATFORM=xcb \
    bash -c '
        set -uo pipefail
        png=$1; log=$2; timeout=$3; deadline=$4; ready=$5; grace=$6; shift 6
        : >"$ready"
        # Made before the program starts, so the wait below never reads a
        # log that is not there yet.
        : >"$log.out"
        : >"$log.err"
        "$@" >>"$log.out" 2>>"$log.err" &
        pid=$!
        # Asked to end, and ended hard after the grace: a program that
        # ignores the request must not hold the run.
        stop_program() {
            kill "$pid" 2>/dev/null
            local end=$(($(date +%s%3N) + grace * 1000))
            while kill -0 "$pid" 2>/dev/null && [ "$(date +%s%3N)" -lt "$end" ]; do
                sleep 0.1
            done
            kill -KILL "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
        }
        fail() {
            echo "screenshot: $*" >&2
            stop_program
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
        stop_program
        exit 0
    ' screenshot "$partial" "$scratch/program" "$timeout" "$deadline" "$ready" "$grace" "$run" "${args[@]}" &
group=$!
until [ -e "$ready" ] || ! kill -0 "$group" 2>/dev/null; do
    if [ "$(now_ms)" -ge "$deadline" ]; then
        end_run
        fail "the virtual display did not start within $timeout s (SCREENSHOT_TIMEOUT); no picture taken"
    fi
    sleep 0.1
done
# The run keeps its own deadline and ends its program hard if need be, in
# two graces at most; past that something else holds it (xvfb-run waiting
# for a display that does not end).
limit=$((deadline + (2 * grace + 3) * 1000))
while kill -0 "$group" 2>/dev/null; do
    if [ "$(now_ms)" -ge "$limit" ]; then
        end_run
        fail "the run did not end within $timeout s (SCREENSHOT_TIMEOUT); no picture taken"
    fi
    sleep 0.1
done
status=0
wait "$group" || status=$?
# What the run left running (a child of the program, a display still
# ending) goes before the picture is looked at.
end_run
[ "$status" -eq 0 ] || fail "no picture taken"

# A PNG starts with its 8-byte signature; anything else is no picture.
[ "$(head -c 8 "$partial" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
    || fail "the capture gave no PNG picture"
chmod "$(printf %o $((0666 & ~0$(umask))))" "$partial" # as a new file gets it
mv -f "$partial" "$out"
echo "screenshot: $out"
