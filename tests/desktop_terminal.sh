#!/usr/bin/env bash
# The desktop program end to end on its terminal form (no display): commands
# piped in, settings in a temporary settings folder, the messages read back
# exactly and the settings file checked.
# Arguments: the build folder and the source folder. Exit 77: skipped.
set -u

build=${1:?build folder}
src=${2:?source folder}
# Absolute, as ctest gives them: the checks change folder and compare paths.
build=$(cd "$build" && pwd)
src=$(cd "$src" && pwd)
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
    echo "---- error output"
    cat "$work/err"
    failures=$((failures + 1))
}

# run INPUT ARGS...: runs the program without a display, INPUT on stdin; the
# output lands in $work/out, the error output in $work/err and the exit
# status in $status.
run() {
    local input=$1
    shift
    printf '%b' "$input" | env -u DISPLAY timeout 10 "$program" "$@" >"$work/out" 2>"$work/err"
    status=$?
}

expect_line() {
    grep -Fxq -- "$1" "$work/out" || fail "expected the line [$1]"
}

expect_error_line() {
    grep -Fxq -- "$1" "$work/err" || fail "expected the error line [$1]"
}

expect_no_error() {
    [ ! -s "$work/err" ] || fail "unexpected error output"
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
run "Perform\n\n" -i "$ini"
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

# A file with no record of MARC shape gets no verdict, however its "records"
# (cut at any digit) survey: text, MARCXML, random octets, and a program,
# whose number-formatting tables are long runs of digits.
head -c 4096 /dev/urandom >"$work/random.bin"
for f in "$src/README.md" "$src/testdata/xml-hostile.xml" "$work/random.bin" "$program"; do
    run "$f\nPerform\n\n" -i "$work/cfg/shape.ini"
    expect_status 1 "no MARC record in $f"
    expect_line "Input file $f holds no MARC records"
done

# A setting that cannot be saved: the verdict stands, the error output says
# where the settings should have gone.
printf 'x' >"$work/plain-file"
for ini in "$work/no/such/dir/v.ini" "$work/cfg" "$work/plain-file/v.ini"; do
    run "$marc8\nPerform\n\n" -i "$ini"
    expect_status_0 "settings in $ini"
    expect_line "Input file $marc8 uses generic MARC-8 character set"
    expect_error_line "Vendral: The settings could not be saved in $ini"
done
VENDRAL_SETTINGS_DIR="$work/plain-file" run "$marc8\nPerform\n\n"
expect_status_0 "settings folder that is a file"
expect_error_line "Vendral: The settings could not be saved in $work/plain-file/Vendral.INI"
run "$marc8\nPerform\n\n" -i "$work/cfg/fine.ini"
expect_no_error

# A settings file no one may write is left alone, whoever runs the program
# (root may write any file), and the user is told.
ini="$work/cfg/readonly.ini"
printf '[File]\nName=kept\n' >"$ini"
chmod 0444 "$ini"
run "$marc8\nPerform\n\n" -i "$ini"
expect_status_0 "read-only settings file"
[ "$(ini_value "$ini" Name)" = "kept" ] || fail "a read-only settings file was written"
[ "$(stat -c %a "$ini")" = "444" ] || fail "the read-only settings file changed its mode"
expect_error_line "Vendral: The settings could not be saved in $ini"

# A name holding a carriage return cannot be saved, so the type is not saved
# either: an absent settings file stays absent, an existing one stays byte
# for byte as it was, and the verdict stands.
crname="$work/$(printf 'a\rb.mrc')"
cp "$marc8" "$crname"
ini="$work/cfg/cr.ini"
for start in "" '[File]\nName=old.mrc\n'; do
    rm -f "$ini"
    [ -z "$start" ] || printf '%b' "$start" >"$ini"
    run "$crname\nPerform\n\n" -i "$ini"
    expect_status_0 "a name holding CR, settings file [$start]"
    expect_line "Input file $crname uses generic MARC-8 character set"
    expect_error_line "Vendral: The settings could not be saved in $ini"
    if [ -z "$start" ]; then
        [ ! -e "$ini" ] || fail "a settings file was made for a name holding CR"
    else
        [ "$(od -c "$ini")" = "$(printf '%b' "$start" | od -c)" ] ||
            fail "the settings file changed for a name holding CR: $(od -c "$ini")"
    fi
done

# A link to a settings file that does not exist yet: the file is made where
# the link points, and the link stays.
ln -s "$work/cfg/linked-target.ini" "$work/cfg/dangling.ini"
run "$marc8\nPerform\n\n" -i "$work/cfg/dangling.ini"
expect_status_0 "dangling link"
[ -L "$work/cfg/dangling.ini" ] || fail "the link was replaced"
[ "$(ini_value "$work/cfg/linked-target.ini" Name)" = "$marc8" ] || fail "the link's target was not written"

# A relative name that opens is saved absolute; one that does not, as typed.
ini="$work/cfg/relative.ini"
(cd "$src/testdata" && run "pymarc-marc8.dat\nPerform\n\n" -i "$ini" && [ "$status" -eq 0 ]) ||
    fail "relative name: the survey failed"
[ "$(ini_value "$ini" Name)" = "$(cd "$src/testdata" && pwd -P)/pymarc-marc8.dat" ] ||
    fail "relative name saved as [$(ini_value "$ini" Name)]"
(cd "$work" && run "no-such.mrc\nPerform\n\n" -i "$ini")
[ "$(ini_value "$ini" Name)" = "no-such.mrc" ] || fail "missing relative name saved as [$(ini_value "$ini" Name)]"

# Help and version go to the output and end at once (nothing is read); an
# argument not understood is named on the error output, with status 2.
for arg in -h --help --version; do
    run "$marc8\nPerform\n\n" "$arg"
    expect_status_0 "$arg"
    grep -Eq '^vendral [0-9]+\.[0-9]+\.[0-9]+$' "$work/out" || fail "$arg: no version line"
    ! grep -q "Input file" "$work/out" || fail "$arg: the program ran"
    expect_no_error
done
run "" --help
expect_line "Usage: vendral [-i SETTINGS-FILE]"
# Beside -h, --help or --version, wherever it stands, too: those answer only
# a command line understood whole.
for args in "-i=$work/x.ini" "x.ini" "-q" "-i $work/x.ini -q" "-i" "--ini $work/x.ini" "-I x.ini" \
    "--version x.ini" "x.ini --version" "--help -x" "-h -i" "-i --help" "--version -i=$work/x.ini"; do
    # shellcheck disable=SC2086
    run "$marc8\nPerform\n\n" $args
    expect_status 2 "arguments [$args]"
    [ ! -s "$work/out" ] || fail "arguments [$args]: the program ran"
    grep -q "^vendral: " "$work/err" || fail "arguments [$args]: nothing on the error output"
done
run "" x.ini
expect_error_line "vendral: argument not understood: x.ini"
run "" -i "$work/x.ini" -q
expect_error_line "vendral: argument not understood: -q"
run "" --help -x
expect_error_line "vendral: argument not understood: -x"

# A name typed at Browse is taken in the folder shown.
run "$marc8\nBrowse\npymarc-utf8_with_leader_flag.dat\nPerform\n\n" -i "$work/cfg/browse.ini"
expect_status_0 "Browse with a bare name"
expect_line "Folder: $src/testdata"
expect_line "Input file $utf8 uses Unicode(TM) UTF-8 encoding"

# Output that cannot be written is a failure, whatever the verdict.
printf '%s\nPerform\n\n' "$marc8" | env -u DISPLAY timeout 10 "$program" -i "$work/cfg/full.ini" >/dev/full 2>"$work/err"
status=$?
expect_status 1 "output to a full device"
expect_error_line "vendral: the output could not be written"
for arg in -h --help --version; do
    env -u DISPLAY timeout 10 "$program" "$arg" >/dev/full 2>"$work/err" </dev/null
    status=$?
    expect_status 1 "$arg to a full device"
    expect_error_line "vendral: the output could not be written"
done

# Exit, and the end of the input, leave without writing anything.
for input in "Exit\n" "" "$marc8\n"; do
    run "$input" -i "$work/cfg/exit.ini"
    expect_status_0 "exit on [$input]"
    [ ! -e "$work/cfg/exit.ini" ] || fail "the settings file was written on exit"
done

[ "$failures" -eq 0 ] || exit 1
echo "desktop_terminal: all checks passed"
