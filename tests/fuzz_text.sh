#!/usr/bin/env bash
# Bounded libFuzzer run over the record's text helpers and heading
# normalisation, in the sanitizer build only (tests/fuzz_common.bash).
#   fuzz_text.sh BUILD_DIR SOURCE_DIR
# FUZZ_TEXT_SECONDS sets the fuzzing time (default 45).
set -euo pipefail
. "$(dirname "$0")/fuzz_common.bash"
fuzz_prepare fuzz_text "$1" "$2"
fuzz_link text_fuzz

# A few field-like seeds (the provider takes its numbers from the end).
seed() { printf "$2" >"$corpus/seed-$1"; }
seed v-heading '\x00\x00\x00\x00VV\x1faSmith, John,\x1fd1950-'
seed m-escape '\x01\x01\x1b\x67abc\x1bsx \x1b(Bx\x88The \x89end'
seed u-marks '\x03\x01\xc2\x98The \xc2\x9ctitle e\xcc\x81 \xd9\xa3.'
seed p-title '\x00\x02p\x1fa  The title /\x1fcby me.\x1f'

fuzz_run text_fuzz "${FUZZ_TEXT_SECONDS:-45}" 4096
