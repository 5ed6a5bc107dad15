#!/usr/bin/env bash
# Usage: layering.sh SOURCE_DIR
# Fails when core/ includes a layer above it. Three files name the model, for what a component asks of its owner:
# the key of undo steps, whether anyone hears events, and that it must be compiled again. No header of core/ does.
set -euo pipefail

cd "$1/src/core"
above='#include "(model|reactions|settings|library|changes|binding)/'
allowed='^(Edit|ModelComponent|SymbolTableChanges)\.cpp:[0-9]+:#include "model/Model\.h"$'
if upward=$(grep -nE "$above" -- *.h *.cpp | grep -vE "$allowed"); then
    echo "core/ includes the layers above it; move what it needs into core/, or the code up beside what it uses:" >&2
    echo "$upward" >&2
    exit 1
fi
