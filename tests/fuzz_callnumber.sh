#!/usr/bin/env bash
# Bounded libFuzzer run of the call-number keys of every scheme and the other
# text-level cataloguing members; in the sanitizer build only
# (tests/fuzz_common.bash).
#   fuzz_callnumber.sh BUILD_DIR SOURCE_DIR
# FUZZ_CALLNUMBER_SECONDS sets the fuzzing time (default 30).
set -euo pipefail
. "$(dirname "$0")/fuzz_common.bash"
fuzz_prepare fuzz_callnumber "$1" "$2"
fuzz_link callnumber_fuzz

# The provider takes its numbers from the end of the input.
seed() { printf "$2" >"$corpus/seed-$1"; }
seed lc 'QA76.73 .C15 1998-2000, v. 1 (pbk.)\x00\x05'
seed dewey '641.5 B123 [Ref.]\x00\x00'
seed sudoc 'HE 20.3152:M 46/2-3/990\x00\x07'
seed utf8 'PN1995.9 .\xc3\x89t\xcc\x81 1-12345\x03\x03'

fuzz_run callnumber_fuzz "${FUZZ_CALLNUMBER_SECONDS:-30}" 4096
