#!/usr/bin/env bash
# Bounded libFuzzer run over ISO 2709 validation, reading and writing and
# the leader and fixed-field accessors, in the sanitizer build only
# (tests/fuzz_common.bash), seeded with the records of testdata/ and, when
# present, ../shared/corpus. Inputs that once failed are kept in
# testdata/fuzz-iso2709/ and replayed first.
#   fuzz_iso2709.sh BUILD_DIR SOURCE_DIR
# FUZZ_ISO2709_SECONDS sets the fuzzing time (default 30).
set -euo pipefail
. "$(dirname "$0")/fuzz_common.bash"
fuzz_prepare fuzz_iso2709 "$1" "$2"
fuzz_link iso2709_fuzz

# One seed per record, behind a set-up octet: a few small records of each
# file, so that the seeds alone take a few seconds under the sanitizers.
sources=("$src/testdata")
[ -d "$src/../shared/corpus" ] && sources+=("$src/../shared/corpus")
python3 - "$corpus" "${sources[@]}" <<'PY'
import os, sys
out, roots = sys.argv[1], sys.argv[2:]
n = 0
for root in roots:
    for folder, _, files in sorted(os.walk(root)):
        for name in sorted(files):
            if name.endswith(".md") or "fuzz-" in folder:
                continue
            data = open(os.path.join(folder, name), "rb").read()
            at = 0
            taken = 0
            while at + 24 <= len(data) and n < 400 and taken < 4:
                head = data[at:at + 5]
                if not head.isdigit() or int(head) < 24:
                    break
                record = data[at:at + int(head)]
                at += int(head)
                if len(record) <= 4000:
                    open(os.path.join(out, "seed-%04d" % n), "wb").write(bytes([n % 256]) + record)
                    n += 1
                    taken += 1
PY

if compgen -G "$src/testdata/fuzz-iso2709/*" >/dev/null; then
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1} \
  UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    "$work/iso2709_fuzz" -error_exitcode=1 "$src"/testdata/fuzz-iso2709/* 2>&1 | tail -3
fi
fuzz_run iso2709_fuzz "${FUZZ_ISO2709_SECONDS:-30}" 8192
