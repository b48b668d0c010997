#!/usr/bin/env bash
# Another project builds on the library in the two ways the README gives:
# against the package installed into a temporary prefix (find_package), and
# with Vendral's source tree added as a subdirectory. The example program of
# examples/ is built the first way and run on a file of MARC-8 records, then
# on its own output.
# Arguments: the build folder and the source folder. Exit 77: skipped.
set -u

build=$(cd "${1:?build folder}" && pwd)
src=$(cd "${2:?source folder}" && pwd)
if [ ! -f "$build/libvendral.a" ] || [ ! -f "$build/cmake_install.cmake" ]; then
    echo "skip: the library or its install rules are not in $build"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# The outside projects use the compiler and build type the library was built with.
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
outside=(-DCMAKE_CXX_COMPILER="$(cache CMAKE_CXX_COMPILER)" -DCMAKE_BUILD_TYPE="$(cache CMAKE_BUILD_TYPE)")

# run LOG COMMAND...: runs a step, its output kept in LOG and shown on failure.
run() {
    local log=$1
    shift
    if ! "$@" >"$log" 2>&1; then
        tail -30 "$log"
        return 1
    fi
}

# ---- The installed package.
prefix="$work/prefix"
run "$work/install.log" cmake --install "$build" --prefix "$prefix" --component vendral \
    || { echo "FAIL: cmake --install"; exit 1; }

# Headers under their floor folders, with the tables they include; nothing
# of the tests or of the desktop program.
for h in record/Utf8MarcRecordClass.h app/Utf8MarcFileClass.h unicode/SpecialCharacters.inc text/Clock.h; do
    [ -f "$prefix/include/$h" ] || fail "include/$h is not installed"
done
private=$(cd "$prefix/include" && find . -name '*_test*' -o -name '*TestSupport*' -o -name '*TestAccess*' \
          -o -path './app/desktop*' -o -path './testsupport*' -o -path '*/tables/*' -o -path '*/testcases/*')
[ -z "$private" ] && [ ! -e "$prefix/bin" ] || fail "installed beyond the library: $private $(ls "$prefix/bin" 2>/dev/null)"
# The installed headers, all together, compile against the prefix alone.
cxx=$(cache CMAKE_CXX_COMPILER)
(cd "$prefix/include" && find . -name '*.h' | sed 's|^\./||' | sort) >"$work/headers"
[ -s "$work/headers" ] || fail "no header installed"
sed 's/.*/#include "&"/' "$work/headers" >"$work/all_headers.cpp"
"$cxx" -std=c++20 -fsyntax-only -I"$prefix/include" "$work/all_headers.cpp" >"$work/headers.log" 2>&1 \
    || fail "the installed headers need more than the prefix: $(grep -m3 error "$work/headers.log")"

run "$work/configure.log" cmake -S "$src/examples" -B "$work/installed" -DCMAKE_PREFIX_PATH="$prefix" \
    "${outside[@]}" || { echo "FAIL: the example does not configure against the package"; exit 1; }
found=$(sed -n 's/^vendral_DIR:PATH=//p' "$work/installed/CMakeCache.txt")
case "$found" in
"$prefix"/*) ;;
*) fail "find_package(vendral) found '$found', not the package in $prefix" ;;
esac
run "$work/build.log" cmake --build "$work/installed" -j4 \
    || { echo "FAIL: the example does not build against the package"; exit 1; }
example="$work/installed/read_edit_write"

# The eight Library of Congress MARC-8 test records.
(cd "$work" && timeout 60 "$example" "$src/testdata/marc4j-brkrtest.mrc" out >"$work/titles" 2>"$work/stderr") \
    || fail "the example failed on the MARC-8 records: $(cat "$work/stderr")"
cat >"$work/expected" <<'EOF'
New test record number 1 with ordinary data
New test record number 2 with currently defined ANSEL characters (mostly diacritics) input with their real hexadecimal values
New test record number 3 with currently defined ANSEL characters (mostly diacritics) input with mnemonic strings
New test record number 4 with newly-defined diacritics
New test record number 5 for all diacritics
A new ultimate test record for diacritics
A check of the processing of unrecognized mnemonic strings like &zilch; which might be encountered in the MARCMakr input file.
A check of the processing of the dollar sign and mnemonic strings used for real dollar signs (associated with prices).
EOF
diff "$work/expected" "$work/titles" >/dev/null || fail "titles printed: $(diff "$work/expected" "$work/titles")"
for n in 1 2 3 4 5 6 7 8; do
    [ -f "$work/out-$n.xml" ] || { fail "no MARCXML document out-$n.xml"; continue; }
    grep -q '<marc:subfield code="a">\[edited\] ' "$work/out-$n.xml" || fail "out-$n.xml lacks the edited 245 \$a"
    if command -v xmllint >/dev/null; then
        xmllint --noout "$work/out-$n.xml" 2>/dev/null || fail "out-$n.xml is not well-formed"
    fi
done
[ -f "$work/out-9.xml" ] && fail "more MARCXML documents than records"
# Records as MARC-8 (not the RLIN/Voyager layout) in UTF-8: the degree sign
# of the sixth record is U+00B0.
grep -q $'98.6\xc2\xb0' "$work/out.mrc" || fail "out.mrc lacks the degree sign in UTF-8"

# The ISO 2709 output reads back: the same records, each title edited once more.
(cd "$work" && timeout 60 "$example" out.mrc again >"$work/titles-again" 2>"$work/stderr") \
    || fail "the example failed on its own output: $(cat "$work/stderr")"
sed 's/^/[edited] /' "$work/expected" >"$work/expected-again"
diff "$work/expected-again" "$work/titles-again" >/dev/null \
    || fail "titles read back: $(diff "$work/expected-again" "$work/titles-again")"

# A record that cannot be read (record 2: its base address lies past its end)
# or written after the edit (record 3: the edit takes its 245 past 9999
# octets) is skipped with one line on the error output; the others are
# written as before.
(cd "$work" && timeout 60 "$example" "$src/testdata/read-edit-write-refused.mrc" refused \
    >"$work/titles-refused" 2>"$work/stderr-refused") \
    || fail "the example failed on the refused records: $(cat "$work/stderr-refused")"
cat >"$work/expected-refused" <<'EOF'
record 2 skipped: Base address of data longer than record length
record 3 skipped: Field 245 is longer than 9999 octets
EOF
diff "$work/expected-refused" "$work/stderr-refused" >/dev/null \
    || fail "error output on refused records: $(diff "$work/expected-refused" "$work/stderr-refused")"
sed -n '1p;4p' "$work/expected" >"$work/expected-kept"
sed -n '1p;3p' "$work/titles-refused" >"$work/titles-kept"
diff "$work/expected-kept" "$work/titles-kept" >/dev/null && [ "$(wc -l <"$work/titles-refused")" -eq 3 ] \
    || fail "titles printed beside refused records: $(cut -c1-80 "$work/titles-refused")"
for n in 2 3; do
    [ ! -e "$work/refused-$n.xml" ] || fail "a MARCXML document refused-$n.xml for a skipped record"
done
for n in 1 4; do
    [ -f "$work/refused-$n.xml" ] || fail "no MARCXML document refused-$n.xml"
done
(cd "$work" && timeout 60 "$example" refused.mrc refused-again >"$work/titles-refused-again" 2>"$work/stderr")
sed 's/^/[edited] /' "$work/expected-kept" >"$work/expected-kept-again"
diff "$work/expected-kept-again" "$work/titles-refused-again" >/dev/null && [ ! -s "$work/stderr" ] \
    || fail "refused.mrc does not hold records 1 and 4 alone: $(cat "$work/titles-refused-again" "$work/stderr")"

# ---- Vendral's source tree as a subdirectory of another project: it
# configures without Vendral's tests, benchmarks or program, and the example
# compiles against the source tree's headers. The library is not compiled a
# second time here (that takes minutes on a busy machine); linking it is
# checked above, through the installed package.
run "$work/sub-configure.log" cmake -G "Unix Makefiles" -S "$src/examples" -B "$work/sub" \
    -DVENDRAL_SOURCE_DIR="$src" "${outside[@]}" \
    || { echo "FAIL: the example does not configure with add_subdirectory"; exit 1; }
cmake --build "$work/sub" --target help >"$work/targets" 2>&1
grep -qx '\.\.\. vendral' "$work/targets" || fail "add_subdirectory gives no target vendral"
extra=$(grep -E '_tests$|_bench$|vendral_program$' "$work/targets")
[ -z "$extra" ] || fail "add_subdirectory builds Vendral's own: $extra"
run "$work/sub-build.log" cmake --build "$work/sub" --target read_edit_write.o \
    || fail "the example does not compile with add_subdirectory"

if [ "$failures" -ne 0 ]; then
    echo "library_package: $failures failures"
    exit 1
fi
echo "library_package: installed package and add_subdirectory both serve the example"
