#!/usr/bin/env bash
# Usage: no-thread-state.sh READELF LIBRARY...
# Fails when a library keeps state of a thread's own. The libraries are used from one thread, and the storage
# that such state takes in a library loaded at run time trips the sanitizers' runtime at exit, now and then.
set -euo pipefail
readelf=$1
shift
status=0
for library in "$@"; do
    if "$readelf" --program-headers --wide "$library" | grep -q '^ *TLS '; then
        echo "$library keeps thread-local state: make it a plain static." >&2
        status=1
    fi
done
exit $status
