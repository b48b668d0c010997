#!/usr/bin/env bash
# Bounded libFuzzer run over ISO 2709 validation, reading and writing and
# the leader and fixed-field accessors, in the sanitizer build only, seeded
# with the records of ../shared/corpus (or testdata/ without it).
#   fuzz_iso2709.sh BUILD_DIR SOURCE_DIR
# Exit 77 skips (see fuzz_common.bash). FUZZ_ISO2709_SECONDS sets the
# fuzzing time (default 30). Inputs that once failed are kept in
# testdata/fuzz-iso2709/ and replayed first.
set -euo pipefail
source "$(dirname "$0")/fuzz_common.bash"
fuzz_prepare fuzz_iso2709 "$1" "$2"
seconds=${FUZZ_ISO2709_SECONDS:-30}
fuzz_link iso2709_fuzz tests/fuzz/iso2709_fuzz.cpp

# One seed per record, behind a set-up octet; large records are left out.
corpus="$work/iso2709-corpus"
mkdir -p "$corpus"
sources=("$src/testdata")
[ -d "$src/../shared/corpus" ] && sources+=("$src/../shared/corpus")
python3 - "$corpus" "${sources[@]}" <<'PY'
import os, sys
out, roots = sys.argv[1], sys.argv[2:]
n = 0
for root in roots:
    for folder, _, files in sorted(os.walk(root)):
        for name in sorted(files):
            if name.endswith(".md"):
                continue
            data = open(os.path.join(folder, name), "rb").read()
            at = 0
            while at + 24 <= len(data) and n < 3000:
                head = data[at:at + 5]
                if not head.isdigit() or int(head) < 24:
                    break
                record = data[at:at + int(head)]
                at += int(head)
                if len(record) <= 20000:
                    open(os.path.join(out, "seed-%04d" % n), "wb").write(bytes([n % 256]) + record)
                    n += 1
PY

cd "$work"
if [ -d "$src/testdata/fuzz-iso2709" ]; then
  ./iso2709_fuzz "$src"/testdata/fuzz-iso2709/* 2>&1 | tail -3
fi
./iso2709_fuzz -max_total_time="$seconds" -max_len=20000 -timeout=20 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus" 2>&1 | tail -25
exit "${PIPESTATUS[0]}"
