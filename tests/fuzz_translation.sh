#!/usr/bin/env bash
# Bounded libFuzzer run translating fields and whole records between MARC-8
# and UTF-8, both ways, in the sanitizer build only (tests/fuzz_common.bash).
#   fuzz_translation.sh BUILD_DIR SOURCE_DIR
# FUZZ_TRANSLATION_SECONDS sets the fuzzing time (default 30).
set -euo pipefail
. "$(dirname "$0")/fuzz_common.bash"
fuzz_prepare fuzz_translation "$1" "$2"
fuzz_link translation_fuzz

seed() { printf "$2" >"$corpus/seed-$1"; }
seed m-marks '\x1faThe \xe2Ecole\x1fbx\x1bb2\x1bsy\x1f6880-01\x00\x01\x02'
seed m-880 '\x1fa\x1b(NAB\x1bs \x1b$1\x21\x30\x21\x21\x1b(2\x60\x1f'
seed u-text '\x1faCafe\xcc\x81 \xd0\xb0\xe4\xb8\x80\xc3\xa9\xc7\x8e\xf0\x9f\x98\x80\xc3\x1f'
seed u-record '00080nam a2200037 a 4500245001700000\x1e10\x1faCaf\xc3\xa9 \xcc\x81\x1e\x1d'

fuzz_run translation_fuzz "${FUZZ_TRANSLATION_SECONDS:-30}" 4096
