#!/usr/bin/env bash
# Usage: readme-session.sh TESSAL PAGE.md
# Replays the statements of a page's "tessal" blocks, in one run. What they print must be what the page shows,
# apart from blanks at the ends of lines and empty lines at the end of the last block.
set -euo pipefail
tessal=$1
readme=$2

shown=$(sed -n '/^```tessal$/,/^```$/{/^```/!p}' "$readme")
[[ -n $shown ]] || { echo "$readme has no tessal block" >&2; exit 1; }

# Each statement is first echoed with its prompt, and then run.
script=$(sed -n "/^>> /{h; s/'/''/g; s/.*/disp('&')/p; g; s/^>> //p}" <<<"$shown")
printed=$("$tessal" <<<"$script" 2>&1) || { echo "$printed" >&2; exit 1; }
diff -u --ignore-trailing-space --label "$readme" --label output <(echo "$shown") <(echo "$printed")
