#!/usr/bin/env python3
"""Builds the standard-number cross-check cases of the cataloguing tests.

Makes a fixed pseudo-random list of valid and corrupted ISBN-10, ISBN-13,
ISSN and ISMN numbers (some with hyphens, some with a lower-case x) and asks
Debian's python3-stdnum whether each is valid and what its ISBN-10/ISBN-13
forms are. Writes cataloguing/testcases/StandardNumberCases.inc.

Where the library deliberately differs from stdnum the row says so:
  - a 13-character number is checked as any EAN-13, so a prefix other than
    978/979 (which stdnum refuses for an ISBN) is accepted when its check
    digit is right;
  - in an EAN-13 body and in an M-form ISMN a non-digit counts as 0 where
    stdnum refuses the number;
  - a 979 ISBN-13 has no ISBN-10: the library returns it unchanged where
    stdnum raises an error;
  - stdnum converts only a valid ISBN-13 to ISBN-10; the other rows carry no
    expected ISBN-10.
For those rows the expected value is the library's, worked out here.

Usage: gen_standard_number_cases.py [--check]
  --check  exit 0 when the committed cases match, 1 when they differ,
           77 when python3-stdnum is absent.
"""

import os
import random
import sys
from pathlib import Path

from generated_file import write_or_check

try:
    from stdnum import ean, isbn, ismn, issn
except ImportError:
    # Debian installs it for the system interpreter only.
    system = "/usr/bin/python3"
    if os.path.exists(system) and os.path.realpath(sys.executable) != os.path.realpath(system) \
            and not os.environ.get("VENDRAL_STDNUM_RETRY"):
        os.environ["VENDRAL_STDNUM_RETRY"] = "1"
        os.execv(system, [system, __file__] + sys.argv[1:])
    print("gen_standard_number_cases.py: python3-stdnum is absent; skipped")
    sys.exit(77)

REPO = Path(__file__).resolve().parent.parent
OUT = REPO / "cataloguing" / "testcases" / "StandardNumberCases.inc"
GENERATOR = "tools/gen_standard_number_cases.py"
EACH = 1500


def digits(rng, n):
    return "".join(rng.choice("0123456789") for _ in range(n))


def corrupt(rng, number):
    """One typing error: a changed character, two swapped ones, or a stray X."""
    body = list(number)
    kind = rng.randrange(4)
    start = 1 if body[0] == "M" else 0
    i = rng.randrange(start, len(body))
    if kind == 0:
        body[i] = rng.choice([c for c in "0123456789" if c != body[i]])
    elif kind == 1 and i + 1 < len(body) and body[i] != body[i + 1]:
        body[i], body[i + 1] = body[i + 1], body[i]
    elif kind == 2:
        body[i] = "X"
    else:
        body[-1] = rng.choice([c for c in "0123456789X" if c != body[-1]])
    return "".join(body)


def dress(rng, number):
    """Hyphens between some characters, now and then a lower-case x."""
    if rng.random() < 0.1:
        number = number.replace("X", "x")
    if rng.random() < 0.4:
        cuts = sorted(rng.sample(range(1, len(number)), min(3, len(number) - 1)))
        parts, last = [], 0
        for c in cuts:
            parts.append(number[last:c])
            last = c
        parts.append(number[last:])
        number = "-".join(parts)
    return number


def library_ean_valid(compact):
    """EAN-13 as the library checks it: non-digits weigh 0, any prefix."""
    last = compact[-1]
    if not last.isdigit():
        return False
    total = sum((int(c) if c.isdigit() else 0) * (3 if i % 2 else 1) for i, c in enumerate(compact[:12]))
    return int(last) == (10 - total % 10) % 10


def library_ismn_valid(compact):
    """M-form ISMN as the library checks it: M weighs 9, non-digits 0."""
    total = 9 + sum((int(c) if c.isdigit() else 0) * (1 if i % 2 == 0 else 3)
                    for i, c in enumerate(compact[1:10]))
    return total % 10 == 0


def valid(module, number):
    return bool(module.is_valid(number))


def cases():
    rng = random.Random(20261213)
    rows = []

    def add(number, kind):
        shown = dress(rng, number)
        compact = shown.replace("-", "").upper()
        if kind == "isbn":
            ok = valid(isbn, compact)
            if len(compact) == 13 and (not compact[:12].isdigit() or compact[:3] not in ("978", "979")):
                ok = library_ean_valid(compact)
        elif kind == "issn":
            ok = valid(issn, compact)
        else:
            ok = valid(ismn, compact)
            if len(compact) == 13 and not compact[:12].isdigit():
                ok = library_ean_valid(compact)
            elif compact.startswith("M") and not compact[1:].isdigit():
                ok = library_ismn_valid(compact)
        to13 = to10 = None
        if kind == "isbn" and len(compact) == 10 and compact[:9].isdigit():
            to13 = isbn.to_isbn13(compact)
        if kind == "isbn" and len(compact) == 13 and compact.isdigit():
            if not compact.startswith("978"):
                to10 = shown
            elif ok:  # stdnum converts only valid ISBN-13s
                to10 = isbn.to_isbn10(compact)
        rows.append((shown, ok, to13, to10))

    for _ in range(EACH):
        body = digits(rng, 9)
        n = body + isbn._calc_isbn10_check_digit(body)
        add(n if rng.random() < 0.5 else corrupt(rng, n), "isbn")
    for _ in range(EACH):
        body = rng.choice(["978", "979"]) + digits(rng, 9)
        n = body + ean.calc_check_digit(body)
        add(n if rng.random() < 0.5 else corrupt(rng, n), "isbn")
    for _ in range(EACH):
        body = digits(rng, 7)
        n = body + issn.calc_check_digit(body)
        add(n if rng.random() < 0.5 else corrupt(rng, n), "issn")
    for _ in range(EACH):
        body = digits(rng, 8)
        n = "9790" + body + ean.calc_check_digit("9790" + body)
        if rng.random() < 0.5:
            n = "M" + n[4:]
        add(n if rng.random() < 0.5 else corrupt(rng, n), "ismn")
    return rows


def c_string(s):
    return "nullptr" if s is None else '"' + s + '"'


def main():
    check = "--check" in sys.argv[1:]
    lines = [f"// Generated by {GENERATOR} with python3-stdnum.",
             "// {number as written, valid, ISBN-13 of an ISBN-10, ISBN-10 of an ISBN-13}"]
    for shown, ok, to13, to10 in cases():
        lines.append(f'{{"{shown}", {"true" if ok else "false"}, {c_string(to13)}, {c_string(to10)}}},')
    return write_or_check(OUT, lines, check)


if __name__ == "__main__":
    sys.exit(main())
