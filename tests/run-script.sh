#!/usr/bin/env bash
# Usage: run-script.sh TESSAL SCRIPT.tsl
# Runs one script as a test. A first line "% options: ..." gives options for the command, and
# SCRIPT.out, if there is one, must equal the standard output. SCRIPT.err, if there is one, must equal
# the standard error, and the script must then end with the status of a failed statement.
set -euo pipefail
tessal=$1
script=$2
expected=${script%.tsl}.out
errors=${script%.tsl}.err

read -ra options <<<"$(sed -n '1s/^% options://p' "$script")"
if [[ -f $errors ]]; then
    output=$(mktemp)
    trap 'rm -f "$output"' EXIT
    status=0
    "$tessal" "${options[@]}" "$script" >"$output" 2>"$output.err" || status=$?
    trap 'rm -f "$output" "$output.err"' EXIT
    diff -u --label "$errors" --label errors "$errors" "$output.err"
    [[ ! -f $expected ]] || diff -u --label "$expected" --label output "$expected" "$output"
    [[ $status == 1 ]] || { echo "exit status $status, not 1"; exit 1; }
elif [[ -f $expected ]]; then
    "$tessal" "${options[@]}" "$script" | diff -u --label "$expected" --label output "$expected" -
else
    "$tessal" "${options[@]}" "$script"
fi
