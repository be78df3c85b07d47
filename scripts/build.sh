#!/usr/bin/env bash
# Configures and builds into ./build (or $BUILD_DIR). Arguments are cmake
# settings (-DNAME=VALUE, or anything else cmake takes); TARGETS names what to
# build (default: everything); JOBS sets the parallel jobs (default: the
# number of processors).
#
# A new build folder is made for Ninja when it is installed (scripts/deps.sh
# installs it): Ninja finds an up-to-date tree in a fraction of a second,
# where the Makefiles' recursive check takes several seconds. A folder keeps
# the generator it was made with. cmake runs only for a new folder or when a
# setting given here differs from the folder's cache; the build itself runs
# cmake again whenever a CMakeLists.txt has changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
# A unity build compiles the sources of a library or plug-in in groups of
# eight, so that Qt's headers are parsed once per group rather than once per
# source: on two processors the build takes about a third less time.
settings=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON "$@")
cache=$build/CMakeCache.txt

# The value the cache holds for NAME (its line is NAME:TYPE=VALUE).
cached() {
    awk -v name="$1:" 'index($0, name) == 1 { sub(/^[^=]*=/, ""); print; found = 1; exit }
                       END { exit !found }' "$cache"
}

configure=no
if [ ! -f "$cache" ] || { [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; }; then
    configure=new
else
    for setting in "${settings[@]}"; do
        case "$setting" in
            -D?*=*)
                name=${setting#-D}
                value=${name#*=}
                name=${name%%=*}
                name=${name%%:*}
                if ! current=$(cached "$name") || [ "$current" != "$value" ]; then
                    configure=yes
                fi
                ;;
            *) configure=yes ;;
        esac
    done
fi

if [ "$configure" = new ] && [ ! -f "$cache" ] && command -v ninja >/dev/null; then
    cmake -S "$root" -B "$build" -G Ninja "${settings[@]}" >/dev/null
elif [ "$configure" != no ]; then
    cmake -S "$root" -B "$build" "${settings[@]}" >/dev/null
fi

targets=()
if [ -n "${TARGETS:-}" ]; then
    read -r -a names <<<"$TARGETS"
    targets=(--target "${names[@]}")
fi
cmake --build "$build" -j"${JOBS:-$(nproc)}" "${targets[@]}"
