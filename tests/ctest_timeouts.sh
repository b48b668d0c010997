#!/usr/bin/env bash
# Every registered test has a time limit, so a hang fails fast and names
# itself instead of stalling CI (ctest's own default is 10,000,000 seconds).
# A few minutes at most; a fuzz run may add its fuzzing time.
# Arguments: the build folder and the source folder. Exit 77: skipped.
set -u
build=${1:?build folder}
if ! command -v python3 >/dev/null; then
    echo "skip: python3 is not installed"
    exit 77
fi
ctest --test-dir "$build" --show-only=json-v1 2>/dev/null | python3 -c '
import json, sys
tests = json.load(sys.stdin)["tests"]
bad = []
for t in tests:
    props = {p["name"]: p["value"] for p in t.get("properties", [])}
    limit = float(props.get("TIMEOUT", 0))
    cap = 600 if t["name"].startswith("fuzz_") else 300
    if not 0 < limit <= cap:
        bad.append("%s: %s" % (t["name"], props.get("TIMEOUT", "no time limit")))
if not tests:
    print("FAIL: ctest listed no tests")
    sys.exit(1)
for b in bad:
    print("FAIL:", b)
if bad:
    sys.exit(1)
print("ctest_timeouts: all %d tests have a time limit" % len(tests))
'
