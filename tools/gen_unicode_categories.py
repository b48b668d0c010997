#!/usr/bin/env python3
"""Builds the Unicode 3.0 general-category tables of the character object.

Writes, under unicode/tables/:
  CategoryTable.inc     the category table: ranges and single entries by key
  UppercaseLetters.inc  the keys of the Unicode 3.0 upper-case letters
  DigitRuns.inc         the runs of decimal digits with the key of their zero

Keys are CharacterKeys: a character's UTF-8 octets read as one big-endian
integer, never code points.

Python's frozen Unicode 3.2 database gives the categories and decompositions;
../shared/data/DerivedAge.txt drops what 3.1 and 3.2 added; the few
characters whose category 3.2 changed get their 3.0 values back.

Usage: gen_unicode_categories.py [--check]
  --check  exit 0 when the committed tables match, 1 when they differ,
           77 when ../shared/data (or the 3.2 database) is absent.
"""

import sys
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
SHARED = Path(__file__).resolve().parent.parent.parent / "shared"
DATA = SHARED / "data"
OUT_DIR = REPO / "unicode" / "tables"
GENERATOR = "tools/gen_unicode_categories.py"

# Categories that Unicode 3.2 changed for characters 3.0 already had.
CATEGORY_3_0 = {
    0x06DD: "Me",
    0x0B83: "Mc",
    0x16EE: "No", 0x16EF: "No", 0x16F0: "No",
    0x17D7: "Po",
    0x17DC: "Po",
    0x180B: "Cf", 0x180C: "Cf", 0x180D: "Cf",
}

# The Tamil digit run starts at zero, although 3.0 has no TAMIL DIGIT ZERO,
# so that the run lines up with the other Indic scripts.
TAMIL_DIGIT_ZERO = 0x0BE6

# Upper-case letters that Unicode 3.1 and 3.2 added.
UPPERCASE_AFTER_3_0 = {
    0x0220, 0x03D8, 0x03F4, 0x048A, 0x04C5, 0x04C9, 0x04CD, 0x0500, 0x0502,
    0x0504, 0x0506, 0x0508, 0x050A, 0x050C, 0x050E, 0x213E, 0x213F, 0x2145,
}

HIGHEST = 0xFFFD  # nothing above the BMP, nor the noncharacters U+FFFE/FFFF


def require(condition, detail=""):
    # Not assert: the counts must hold even under python3 -O.
    if not condition:
        raise SystemExit(f"{GENERATOR}: check failed {detail}")


def key(cp):
    return int.from_bytes(chr(cp).encode("utf-8", "surrogatepass"), "big")


def read_ages(path):
    """Maps each listed code point to its (major, minor) age."""
    ages = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            cps, age = (part.strip() for part in line.split(";"))
            first, _, last = cps.partition("..")
            major, minor = (int(x) for x in age.split("."))
            for cp in range(int(first, 16), int(last or first, 16) + 1):
                ages[cp] = (major, minor)
    return ages


def assigned_values(ucd, ages):
    """(code point, value) of every character of 3.0, in code-point order."""
    values = []
    for cp in range(0, HIGHEST + 1):
        ch = chr(cp)
        category = ucd.category(ch)
        if cp == TAMIL_DIGIT_ZERO:
            values.append((cp, "Nd"))
            continue
        if category == "Cn" or ages.get(cp, (99, 0)) > (3, 0):
            continue
        if ucd.decomposition(ch).startswith("<"):
            values.append((cp, "ZZ"))
        else:
            values.append((cp, CATEGORY_3_0.get(cp, category)))
    return values


def category_entries(values):
    """Runs of three or more characters of one category become ranges."""
    entries = []
    i = 0
    while i < len(values):
        value = values[i][1]
        j = i
        while (j + 1 < len(values) and values[j + 1][1] == value
               and (values[i][0] >= 0x80 or values[j + 1][0] < 0x80)):
            j += 1
        if j - i >= 2 and value != "ZZ":
            entries.append((values[i][0], values[j][0], value))
        else:
            entries.extend((cp, cp, v) for cp, v in values[i:j + 1])
        i = j + 1
    return entries


def check_counts(entries, uppercase, digit_runs):
    def tally(es):
        ranges = sum(1 for e in es if e[0] != e[1])
        zz = sum(1 for e in es if e[0] == e[1] and e[2] == "ZZ")
        return len(es), ranges, zz, len(es) - ranges - zz

    below = [e for e in entries if e[0] < 0x2F00]
    above = [e for e in entries if e[0] >= 0x2F00]
    require(tally(entries) == (3424, 252, 2172, 1000), tally(entries))
    require(tally(below) == (1547, 233, 363, 951), tally(below))
    require(tally(above) == (1877, 19, 1809, 49), tally(above))
    require(all(e[2] != "ZZ" for e in entries if e[0] != e[1]))
    require(entries[-1] == (0xFFFD, 0xFFFD, "So"))
    require(len(uppercase) == 686, len(uppercase))
    require(len(digit_runs) == 19, len(digit_runs))
    # Every "Nd" key has a digit run and no run holds another category.
    nd = [(e[0], e[1]) for e in entries if e[2] == "Nd"]
    require(nd == [(first, last) for first, last, _, _ in digit_runs], nd)


def digit_runs(ucd, entries):
    """(first, last, zero code point, zero key) of every run of digits."""
    runs = []
    for first, last, value in entries:
        if value != "Nd":
            continue
        require(first != last, hex(first))
        # The run's keys must be contiguous so that key - zero is the value.
        require(key(last) - key(first) == last - first, hex(first))
        lead = next(cp for cp in range(first, last + 1)
                    if ucd.category(chr(cp)) == "Nd")
        zero = lead - ucd.decimal(chr(lead))
        runs.append((first, last, zero, key(lead) - ucd.decimal(chr(lead))))
    return runs


def header(what):
    return (f"// Generated by {GENERATOR} from Python's Unicode 3.2 database and\n"
            f"// DerivedAge.txt; do not edit. {what}\n")


def render_categories(entries):
    lines = [header("Category table: {first key, last key, category},"
                    " ascending by key.")]
    for first, last, value in entries:
        span = f"U+{first:04X}" if first == last else f"U+{first:04X}..U+{last:04X}"
        lines.append(f'{{0x{key(first):X}, 0x{key(last):X}, "{value}"}},  // {span}\n')
    return "".join(lines)


def render_uppercase(uppercase):
    lines = [header("Keys of the Unicode 3.0 upper-case letters, ascending.")]
    keys = [f"0x{key(cp):X}," for cp in uppercase]
    for i in range(0, len(keys), 8):
        lines.append(" ".join(keys[i:i + 8]) + "\n")
    return "".join(lines)


def render_digits(runs):
    lines = [header("Digit runs: {first key, last key, key of digit zero},"
                    " ascending.")]
    for first, last, zero, zero_key in runs:
        lines.append(f"{{0x{key(first):X}, 0x{key(last):X}, 0x{zero_key:X}}},"
                     f"  // U+{first:04X}..U+{last:04X}, zero U+{zero:04X}\n")
    return "".join(lines)


def generate():
    import unicodedata
    ucd = unicodedata.ucd_3_2_0
    ages = read_ages(DATA / "DerivedAge.txt")
    entries = category_entries(assigned_values(ucd, ages))
    uppercase = [cp for cp in range(0x10000)
                 if ucd.category(chr(cp)) == "Lu" and cp not in UPPERCASE_AFTER_3_0]
    runs = digit_runs(ucd, entries)
    check_counts(entries, uppercase, runs)
    return {
        "CategoryTable.inc": render_categories(entries),
        "UppercaseLetters.inc": render_uppercase(uppercase),
        "DigitRuns.inc": render_digits(runs),
    }


def main(argv):
    check = "--check" in argv[1:]
    try:
        import unicodedata
        unicodedata.ucd_3_2_0
    except (ImportError, AttributeError):
        print("Python's Unicode 3.2 database is not available; skipped")
        return 77
    if not (DATA / "DerivedAge.txt").is_file():
        print(f"{DATA} is absent; skipped")
        return 77
    outputs = generate()
    if check:
        stale = [name for name, text in outputs.items()
                 if not (OUT_DIR / name).is_file()
                 or (OUT_DIR / name).read_text(encoding="utf-8") != text]
        for name in stale:
            print(f"unicode/tables/{name} differs from what {GENERATOR} makes")
        return 1 if stale else 0
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    for name, text in outputs.items():
        (OUT_DIR / name).write_text(text, encoding="utf-8", newline="\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
