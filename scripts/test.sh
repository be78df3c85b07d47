#!/usr/bin/env bash
# Installs what is needed, then runs every test with ctest on the offscreen
# platform twice: first in the ordinary build (./build or $BUILD_DIR, with
# the settings scripts/run.sh gives it too), then in a build with
# AddressSanitizer (leak checks included) and UndefinedBehaviorSanitizer
# ($BUILD_DIR-sanitize). Arguments go to ctest. SANITIZE=no leaves the
# second pass out; JOBS sets the parallel jobs of the build (ctest runs
# one test more).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
jobs=${JOBS:-$(nproc)}
export JOBS=$jobs
# One test more than there are processors: the tests spend much of their
# time waiting on pseudo-terminals, timers and the file system.
test_jobs=$((jobs + 1))
"$root/scripts/deps.sh"

echo "== tests =="
BUILD_DIR=$build "$root/scripts/build.sh" -DBUILD_TESTING=ON
# run_tests <build folder> [ctest arguments]
run_tests() {
    local folder=$1
    shift
    local status=0
    (cd "$folder" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$test_jobs" "$@") 2>&1 \
        | tee "$folder/ctest-output.log" || status=$?
    # What failed, once more at the very end of the output.
    [ "$status" -eq 0 ] || "$root/scripts/show-failures.sh" "$folder"
    return "$status"
}
if [ "${SANITIZE:-yes}" = no ]; then
    run_tests "$build" "$@"
    exit 0
fi

sanitize="$build-sanitize"
flags="-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer"
# -O1 with line tables only: about a sixth of the compile time of -O2 -g
# under the sanitizers, and reports still name functions and lines. The
# sanitizers make every test several times slower, so its time-out grows.
# Qt leaves Q_ASSERT out of a build that is not a debug build; this one
# keeps it, so that what the code asserts (a page's helpers run only on a
# built page) is checked too. The test programs and the test kit keep their
# own options here too (ZVR_TEST_COMPILE_OPTIONS, cmake/ZvrTestHelpers.cmake).
sanitize_build() {
    BUILD_DIR=$sanitize "$root/scripts/build.sh" -DBUILD_TESTING=ON -DZVR_TEST_TIMEOUT_SCALE=4 \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG -DQT_FORCE_ASSERTS" \
        "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_EXE_LINKER_FLAGS=$flags" \
        "-DCMAKE_SHARED_LINKER_FLAGS=$flags" "-DCMAKE_MODULE_LINKER_FLAGS=$flags"
}

# The sanitizer build runs while the ordinary tests run, at the lowest
# priority: those tests spend much of their time waiting on pseudo-terminals
# and timers, and some run alone, so on a machine with few processors the
# build takes the time they leave. Its output is kept apart and shown once
# the ordinary tests are done; a failed ordinary test ends the script, and
# the build with it.
mkdir -p "$sanitize"
build_log="$sanitize/build.log"
export -f sanitize_build
export root sanitize flags
setsid nice -n 19 bash -c sanitize_build >"$build_log" 2>&1 &
builder=$!
# The build has a process group of its own; it ends with this script.
trap 'kill -- -"$builder" 2>/dev/null || true' EXIT
run_tests "$build" "$@"

echo "== tests with sanitizers =="
# Now nothing of this run waits for the build: it no longer yields, or on a
# machine with other work at ordinary priority it would get almost no time
# at all. Raising a priority takes root (as CI runs); elsewhere the build
# keeps the lowest. Compilers already running finish at the lowest; those
# started from now on take the build's new priority.
renice -n "$(nice)" -g "$builder" >/dev/null 2>&1 || true
status=0
wait "$builder" || status=$?
cat "$build_log"
[ "$status" -eq 0 ] || exit "$status"
# A new folder takes the ordinary pass's record of each test's time, so that
# its longest tests start first there too rather than late, alone, at the end.
costs=Testing/Temporary/CTestCostData.txt
if [ -f "$build/$costs" ] && [ ! -f "$sanitize/$costs" ]; then
    mkdir -p "$(dirname "$sanitize/$costs")"
    cp "$build/$costs" "$sanitize/$costs"
fi
# Leaks are reported at each program's exit; only third-party ones are
# suppressed. Any undefined behaviour ends the program at once.
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
run_tests "$sanitize" "$@"
