#!/usr/bin/env bash
# Bounded libFuzzer run over the record's text helpers and heading
# normalisation, in the sanitizer build only.
#   fuzz_text.sh BUILD_DIR SOURCE_DIR
# FUZZ_TEXT_SECONDS sets the fuzzing time (default 45).
set -euo pipefail
. "$(dirname "$0")/fuzz_common.bash"

# A few field-like seeds (the provider takes its numbers from the end).
write_seeds() {
  seed() { printf "$2" >"$1/seed-$3"; }
  seed "$1" '\x00\x00\x00\x00VV\x1faSmith, John,\x1fd1950-' v-heading
  seed "$1" '\x01\x01\x1b\x67abc\x1bsx \x1b(Bx\x88The \x89end' m-escape
  seed "$1" '\x03\x01\xc2\x98The \xc2\x9ctitle e\xcc\x81 \xd9\xa3.' u-marks
  seed "$1" '\x00\x02p\x1fa  The title /\x1fcby me.\x1f' p-title
}

run_fuzz_target "$1" "$2" text_fuzz "${FUZZ_TEXT_SECONDS:-45}"
