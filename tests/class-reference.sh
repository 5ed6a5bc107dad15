#!/usr/bin/env bash
# Usage: class-reference.sh CLASS_REFERENCE classes.md
# Fails when the page no longer says what the library registers.
set -euo pipefail

"$1" | diff -u --label "$2" --label registered "$2" - || { echo "Run scripts/update-reference." >&2; exit 1; }
