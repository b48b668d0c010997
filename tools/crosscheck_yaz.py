#!/usr/bin/env python3
"""Cross-checks the MARC-8 to UTF-8 record translation against YAZ.

For every file of ../shared/corpus, the benchmark program writes the MARC-8
records it reads cleanly (as they are) and their UTF-8 translation; YAZ
translates the same records with `yaz-marcdump -f MARC-8 -t UTF-8 -o marc`.
Fields are compared after canonical decomposition (NFD), leaving out field
066 and the leader; fields where our side left a "[MARC+..]" marker are
counted apart. Run by hand:

  tools/crosscheck_yaz.py BUILD_DIR [--show N]

BUILD_DIR is a build with benchmarks (it holds marc8_utf8_bench).
"""

import collections
import os
import subprocess
import sys
import tempfile
import unicodedata
from pathlib import Path

SHARED = Path(os.environ.get("VENDRAL_SHARED_DIR") or Path(__file__).resolve().parent.parent.parent / "shared")


def records(data):
    at = 0
    while at + 24 <= len(data):
        try:
            length = int(data[at:at + 5])
        except ValueError:
            length = 0
        if length < 25 or at + length > len(data) or data[at + length - 1] != 0x1D:
            end = data.find(b"\x1d", at)
            length = (len(data) if end < 0 else end + 1) - at
        yield data[at:at + length]
        at += length


def fields(rec):
    try:
        base = int(rec[12:17])
        out = []
        for p in range(24, base - 1 - 11, 12):
            e = rec[p:p + 12]
            tag, length, start = e[:3].decode("latin-1"), int(e[3:7]), int(e[7:12])
            out.append((tag, rec[base + start:base + start + length - 1]))
        return out
    except ValueError:
        return None


def nfd(b):
    return unicodedata.normalize("NFD", b.decode("utf-8", "surrogateescape"))


# Where the two sides read MARC 21's table differently by design: alif at
# U+02BE here (U+02BC in the table), and the ligature and double-tilde halves
# as U+FE20 to U+FE23 (the table's alternatives) where YAZ writes U+0361 and
# U+0360 for the first half and drops the second.
def table_choice(text):
    for a, b in (("\u02be", "\u02bc"), ("\ufe20", "\u0361"), ("\ufe21", ""), ("\ufe22", "\u0360"), ("\ufe23", "")):
        text = text.replace(a, b)
    return text


def main():
    build = Path(sys.argv[1])
    show = int(sys.argv[sys.argv.index("--show") + 1]) if "--show" in sys.argv else 5
    tool = build / "marc8_utf8_bench"
    stats = collections.Counter()
    examples = collections.defaultdict(list)
    with tempfile.TemporaryDirectory() as tmp:
        ours_path, source_path = Path(tmp) / "ours.mrc", Path(tmp) / "source.mrc"
        for path in sorted((SHARED / "corpus").rglob("*")):
            if not path.is_file() or path.suffix == ".md":
                continue
            subprocess.run([str(tool), "--translate", str(path), str(ours_path), str(source_path)],
                           check=True, capture_output=True)
            ours = list(records(ours_path.read_bytes()))
            if not ours:
                continue
            yaz = subprocess.run(["yaz-marcdump", "-f", "MARC-8", "-t", "UTF-8", "-o", "marc", str(source_path)],
                                 capture_output=True).stdout
            theirs = list(records(yaz))
            if len(theirs) != len(ours):
                stats["files where yaz gave another record count"] += 1
                examples["record count"].append("%s: ours %d, yaz %d" % (path.name, len(ours), len(theirs)))
                continue
            for a, b in zip(ours, theirs):
                stats["records"] += 1
                fa, fb = fields(a), fields(b)
                if fb is None:
                    stats["records yaz wrote unreadably"] += 1
                    continue
                fa = [f for f in fa if f[0] != "066"]
                fb = [f for f in fb if f[0] != "066"]
                if len(fa) != len(fb):
                    stats["records with another field count"] += 1
                    continue
                for (tag, x), (tag2, y) in zip(fa, fb):
                    stats["fields"] += 1
                    if x == y:
                        stats["fields octet for octet"] += 1
                        continue
                    if nfd(x) == nfd(y):
                        stats["fields equal after NFD"] += 1
                        continue
                    kind = "marker" if b"[MARC+" in x else "differs"
                    if kind == "differs" and table_choice(nfd(x)) == nfd(y):
                        kind = "alif and ligature/double-tilde halves only"
                    elif kind == "differs" and ("\u2077" in nfd(x) or "\u2078" in nfd(x)):
                        kind = "C7/C8 as superscripts 7 and 8"
                    stats["fields: " + kind] += 1
                    key = kind
                    if len(examples[key]) < show and "halves" not in kind:
                        examples[key].append("%s %s\n    ours %r\n    yaz  %r" % (path.name, tag, nfd(x), nfd(y)))
    for k, v in sorted(stats.items()):
        print("%-45s %d" % (k, v))
    for k, v in examples.items():
        print("\n== " + k)
        for e in v:
            print(e)


if __name__ == "__main__":
    main()
