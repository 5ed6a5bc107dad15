#!/usr/bin/env bash
# Usage: installed.sh CMAKE BUILD_FOLDER INSTALLED_PROGRAM_FOLDER
# The installed command runs wherever its tree is put, on the libraries of that tree.
set -euo pipefail
DESTDIR=$(mktemp -d)
export DESTDIR
trap 'rm -rf "$DESTDIR"' EXIT

"$1" --install "$2"
tessal=$DESTDIR$3/tessal
[[ $("$tessal" -e "disp('installed')") == installed ]]

find "$DESTDIR" -name libqwzb_model.so -delete
complaint=$("$tessal" -e "disp('installed')" 2>&1) && exit 1
[[ $complaint == "tessal: cannot load the model library: $DESTDIR/"* ]]
