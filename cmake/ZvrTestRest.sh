#!/bin/sh
# Runs a QtTest program's test functions except the parts that run as tests
# of their own (zvr_add_test ... PARTS):
#   sh ZvrTestRest.sh <program> <part>...
# The program itself lists its functions, so one added later runs here. It
# then takes this shell's place (exec): CTest waits on the program itself and
# sees how it ended, so a crash shows as a crash, not as a failed script.
set -eu
program=$1
shift
if ! listed=$("$program" -functions); then
    echo "$program -functions failed" >&2
    exit 1
fi
functions=$(printf '%s\n' "$listed" | sed -n 's/^\([A-Za-z_][A-Za-z_0-9]*\)()$/\1/p')
for part in "$@"; do
    if ! printf '%s\n' "$functions" | grep -qx "$part"; then
        echo "$program has no test function $part" >&2
        exit 1
    fi
done
rest=
for function in $functions; do
    case " $* " in
        *" $function "*) ;;
        *) rest="$rest $function" ;;
    esac
done
if [ -z "$rest" ]; then
    # Without names the program would run every function, the parts again.
    echo "every function of $program runs as a part of its own" >&2
    exit 1
fi
# Identifiers only: split on the spaces, nothing to expand.
# shellcheck disable=SC2086
exec "$program" $rest
