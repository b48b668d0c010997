#!/usr/bin/env bash
# Bounded libFuzzer run of random cursor moves, searches and edits on a small
# record, checking the field table after every step; in the sanitizer build
# only (tests/fuzz_common.bash).
#   fuzz_fields.sh BUILD_DIR SOURCE_DIR
# FUZZ_FIELDS_SECONDS sets the fuzzing time (default 30).
set -euo pipefail
. "$(dirname "$0")/fuzz_common.bash"
fuzz_prepare fuzz_fields "$1" "$2"
fuzz_link fields_fuzz

seed() { printf "$2" >"$corpus/seed-$1"; }
seed add-place '\x08\x05\x00\x0110\x10\x1f\x1fb\x1fa\x08\x13\x00\x1c\x1fa\x1fk\x1fl\x00\x23\x24'
seed replace '\x0b\x0f\x10\x1fax\x11\x1e\x21\x1f\x24\x0c\x02\x14\x13'
seed subfields '\x1d\x1bl\x1cxy\x1e\x05z\x1f\x20\x21\x22\x23\x24\x25'

fuzz_run fields_fuzz "${FUZZ_FIELDS_SECONDS:-30}" 2048
