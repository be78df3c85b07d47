#!/usr/bin/env bash
# What went wrong in each failed test of a ctest run in the given build
# folder, shown once more at the very end of scripts/test.sh's output:
#   scripts/show-failures.sh <build folder>
# It reads ctest's output, kept in <build folder>/ctest-output.log, and
# ctest's own log of the run. A failed test's whole output comes earlier
# among the others' and may run to thousands of lines; a reader who sees only
# the end of the run (a CI page that folds the middle) still learns which
# test failed and how (a failed check, a time-out, a crash), and which check
# it was, where, with which values, or in which test function the program
# crashed or aborted, or hung (a test program that is still running near its
# time-out ends itself, naming the test function and row). Of a test that
# ended without a word of why, and of every test that CTest ended at its
# time-out, whatever failed in it before, the last line it printed says how
# far it got.
set -euo pipefail
folder=$1
echo "== what failed =="
grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*\*\*\*' "$folder/ctest-output.log" || true
log=$folder/Testing/Temporary/LastTest.log
[ -f "$log" ] || exit 0
# The tests that CTest ended at their time-out, a name a line.
timed_out=$(sed -n -E 's/.*Test +#[0-9]+: ([^ ]+) .*\*\*\*Timeout.*/\1/p' "$folder/ctest-output.log")
awk -v timed_out="$timed_out" '
    BEGIN {
        count = split(timed_out, names, "\n")
        for (i = 1; i <= count; ++i)
            ended_by_ctest[names[i]] = 1
    }
    /^[0-9]+\/[0-9]+ Testing: / { name = $3; kept = ""; last = ""; output = 0; message = 0; next }
    /^Command: / { next }
    /^Output:$/ { output = 1; next }
    /^<end of output>$/ { output = 0; message = 0; next }
    # A failure message of several lines runs on to its "Loc:" line, or to
    # the next line of QtTest.
    /^[A-Z!]+ *: |^Totals: / { message = 0 }
    /FAIL!/ { message = 1 }
    /Loc: \[/ { message = 0; kept = kept "  " $0 "\n"; next }
    message || /^   Actual|^   Expected|QFATAL|ERROR: [A-Za-z]+Sanitizer|runtime error|^SUMMARY: |Received signal|^Aborted[ ;]|^Ended by the sanitizer|^Timed out|^Totals: / {
        kept = kept "  " $0 "\n"
        next
    }
    output && NF && !/^-+$/ { last = $0 }
    /^Test Failed/ {
        printf "%s:\n%s", name, kept
        if ((kept == "" || name in ended_by_ctest) && last != "")
            printf "  last line of its output: %s\n", last
    }
' "$log"
