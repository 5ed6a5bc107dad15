#!/usr/bin/env bash
# Usage: run-script.sh TESSAL SCRIPT.tsl
# Runs one script as a test. A first line "% options: ..." gives options for the command, and
# SCRIPT.out, if there is one, must equal the standard output.
set -euo pipefail
tessal=$1
script=$2
expected=${script%.tsl}.out

read -ra options <<<"$(sed -n '1s/^% options://p' "$script")"
if [[ -f $expected ]]; then
    "$tessal" "${options[@]}" "$script" | diff -u --label "$expected" --label output "$expected" -
else
    "$tessal" "${options[@]}" "$script"
fi
