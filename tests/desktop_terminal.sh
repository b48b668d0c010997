#!/usr/bin/env bash
# The desktop program end to end on its terminal form (no display): commands
# piped in, settings in a temporary settings folder, the messages read back
# exactly and the settings file checked.
# Arguments: the build folder and the source folder. Exit 77: skipped.
set -u

build=${1:?build folder}
src=${2:?source folder}
# shellcheck source=desktop_common.bash
source "$src/tests/desktop_common.bash"
program="$build/vendral"
if [ ! -x "$program" ]; then
    echo "skip: $program was not built"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VENDRAL_SETTINGS_DIR="$work/settings"

marc8="$src/testdata/pymarc-marc8.dat"
utf8="$src/testdata/pymarc-utf8_with_leader_flag.dat"
failures=0

fail() {
    echo "FAIL: $*"
    echo "---- output"
    cat "$work/out"
    failures=$((failures + 1))
}

# run INPUT ARGS...: runs the program without a display, INPUT on stdin; the
# output lands in $work/out and the exit status in $status.
run() {
    local input=$1
    shift
    printf '%b' "$input" | env -u DISPLAY timeout 10 "$program" "$@" >"$work/out" 2>&1
    status=$?
}

expect_line() {
    grep -Fxq -- "$1" "$work/out" || fail "expected the line [$1]"
}

# expect_status N WHAT: the exit status of the last run.
expect_status() {
    [ "$status" -eq "$1" ] || fail "exit status $status, expected $1 ($2)"
}
expect_status_0() { expect_status 0 "$1"; }

# A MARC-8 file named on the terminal; the settings file is named with -i.
ini="$work/cfg/v.ini"
mkdir -p "$work/cfg"
run "$marc8\nPerform\n\n" -i "$ini"
expect_status_0 "MARC-8 file"
expect_line "== Vendral program for demonstration =="
expect_line "== Vendral program =="
expect_line "Performing task"
grep -Eq '^Started: [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$' "$work/out" || fail "no start time"
expect_line "Input file $marc8 uses generic MARC-8 character set"
[ "$(ini_value "$ini" Name)" = "$marc8" ] || fail "[File] Name is [$(ini_value "$ini" Name)]"
[ "$(ini_value "$ini" Type)" = "1" ] || fail "[File] Type is [$(ini_value "$ini" Type)]"

# A UTF-8 file stored in the settings, with its type carried through; the
# folder name holds a hyphen and a blank, and the name comes quoted.
ini="$work/my-cfg dir/v.ini"
mkdir -p "$work/my-cfg dir"
printf '[File]\nName=%s\nType=2\n' "$utf8" >"$ini"
run "Perform\n\n" -i "$ini" -q
expect_status_0 "UTF-8 file"
expect_line "Name of the file to inspect: $utf8"
expect_line "Input file $utf8 uses Unicode(TM) UTF-8 encoding"
[ "$(ini_value "$ini" Type)" = "2" ] || fail "[File] Type is [$(ini_value "$ini" Type)]"

# A missing file says so, after the settings are written.
ini="$work/cfg/missing.ini"
run "  $work/no such file.mrc  \nperform\n" -i "$ini"
expect_status 1 "missing file"
expect_line "Input file $work/no such file.mrc cannot be opened"
[ "$(ini_value "$ini" Name)" = "$work/no such file.mrc" ] || fail "[File] Name is [$(ini_value "$ini" Name)]"

# A file without a record fails the same way.
printf 'no record in here\n' >"$work/text.txt"
run "$work/text.txt\nPerform\n\n" -i "$ini"
expect_status 1 "file without records"
expect_line "Input file $work/text.txt holds no MARC records"

# A long path (623 octets) is stored whole and read back whole by the next
# start, which surveys the same file.
deep="$work"
while [ ${#deep} -lt 500 ]; do deep="$deep/$(printf 'd%.0s' $(seq 100))"; done
mkdir -p "$deep"
long="$deep/$(printf 'f%.0s' $(seq $((623 - ${#deep} - 5)))).mrc"
cp "$marc8" "$long"
[ ${#long} -eq 623 ] || fail "the long path has ${#long} octets"
ini="$work/cfg/long.ini"
run "$long\nPerform\n\n" -i "$ini"
expect_status_0 "long path, first start"
run "Perform\n\n" -i "$ini"
expect_status_0 "long path, next start"
expect_line "Name of the file to inspect: $long"
expect_line "Input file $long uses generic MARC-8 character set"
[ "$(ini_value "$ini" Name)" = "$long" ] || fail "[File] Name is [$(ini_value "$ini" Name)]"

# Without -i the settings file is Vendral.INI in the settings folder; Browse
# reads a path, and an empty name is refused before the survey.
run "Browse\n$marc8\nPerform\n\n"
expect_status_0 "default settings file"
expect_line "Input file $marc8 uses generic MARC-8 character set"
[ "$(ini_value "$VENDRAL_SETTINGS_DIR/Vendral.INI" Name)" = "$marc8" ] || fail "Vendral.INI not written"

ini="$work/cfg/empty.ini"
run "   \nPerform\n\nExit\n" -i "$ini"
expect_status_0 "empty name"
expect_line "Supply a file name"
[ ! -e "$ini" ] || fail "the settings file was written for an empty name"

# Exit, and the end of the input, leave without writing anything.
for input in "Exit\n" "" "$marc8\n"; do
    run "$input" -i "$work/cfg/exit.ini"
    expect_status_0 "exit on [$input]"
    [ ! -e "$work/cfg/exit.ini" ] || fail "the settings file was written on exit"
done

[ "$failures" -eq 0 ] || exit 1
echo "desktop_terminal: all checks passed"
