#!/usr/bin/env bash
# Usage: command-line.sh TESSAL
# Options, sources of statements, the two output streams and the exit statuses.
set -u
tessal=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
failures=0

# check STATUS OUTPUT_PATTERN ERROR_PATTERN [ARGUMENT]...
check() {
    local status=$1 output=$2 errors=$3
    shift 3
    "$tessal" "$@" >output 2>errors
    local actual=$?
    [[ $actual == "$status" && $(<output) == $output && $(<errors) == $errors ]] && return
    echo "tessal $*: status $actual, output '$(<output)', errors '$(<errors)'"
    failures=$((failures + 1))
}

printf "disp('a')\nmissing\ndisp('b')" >script.tsl
undefined="2: error: * \[Tessal:UndefinedName\]"

check 1 a "script.tsl:$undefined" script.tsl
check 1 $'a\nb' "script.tsl:$undefined" --keep-going script.tsl
check 1 a "<stdin>:$undefined" <script.tsl
check 1 a "-e:$undefined" -e "$(<script.tsl)"
check 0 -1 '' --deployed -e -1
check 0 '' '' -e '' <script.tsl
check 0 'tessal [0-9]*' '' --version
check 0 '*--keep-going*' '' --help

# A file is read in large blocks: a line that crosses the end of one, or spans several, keeps its text and number.
{
    printf '%%%65532s\ndisp(%s)\n' '' "'a'"
    printf "x = '%s';\n" "$(head -c 140000 /dev/zero | tr '\0' b)"
    printf 'disp(numel(x))\nmissing'
} >long.tsl
check 1 $'a\n140000' "long.tsl:5: error: * \[Tessal:UndefinedName\]" long.tsl

check 2 '' "*'absent.tsl'*" absent.tsl
check 2 '' '*cannot read*' .
check 2 '' '?*' --unknown
check 2 '' '?*' script.tsl script.tsl
check 2 '' '?*' -e 1 script.tsl
check 2 '' '*NAME=0 or NAME=1*' --feature Switch=2 script.tsl
check 2 '' "*no feature switch 'Misspelt'" --feature Misspelt=1 --feature Other=0 script.tsl

exit $((failures > 0))
