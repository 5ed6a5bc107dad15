#!/usr/bin/env bash
# Usage: hosting.sh CMAKE GENERATOR BUILD_FOLDER PLATFORM_FOLDER COMPILER FLAGS
# A host builds on an installed tree alone, as docs/hosting.md tells it to, and runs that tree's model library.
set -euo pipefail
cmake=$1 generator=$2 build=$3 platform=$4 compiler=$5 flags=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

page=$(dirname "$0")/../../docs/hosting.md

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
(cd "$platform" && printf '#include "%s"\n' adt/*.h host/*.h toolbox/*.h) >"$work/headers.cpp"
# The page's program, and what it says that the program prints.
sed -n '/^```cpp$/,/^```$/{/^```/!p}' "$page" >"$work/example.cpp"
printed=$(sed -n '/^```text$/,/^```$/{/^```/!p}' "$page")
[[ -s $work/example.cpp && -n $printed ]]
"$cmake" -S "$(dirname "$0")" -B "$work/host" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
    -DHEADERS="$work/headers.cpp" -DEXAMPLE="$work/example.cpp"
[[ $(grep '^Velorin_DIR:' "$work/host/CMakeCache.txt") == "Velorin_DIR:PATH=$prefix/"* ]]
"$cmake" --build "$work/host"

host=$work/host/host
[[ $("$host") == $'A -> B\nVelorin:ReactionParser:BadParse' ]]
example=$work/host/example
diff -u --label "$page" --label output <(echo "$printed") <("$example")

find "$prefix" -name libqwzb_model.so -delete
complaint=$("$host" 2>&1) && exit 1
[[ $complaint == "host: cannot load the model library: $prefix/"* ]]
complaint=$("$example" 2>&1) && exit 1
[[ $complaint == "myhost: cannot load the model library: $prefix/lib/libqwzb_model.so: "* ]]
