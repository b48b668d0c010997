#!/usr/bin/env python3
"""Builds the MARC-8 <-> UTF-8 one-character mapping tables.

Reads the published MARC 21 code tables (../shared/data/marc8-codetables.xml)
for the East Asian set (EACC) and combines them with the fixed tables of
sets 1 to 8, which this library keeps in its own form (with a few deliberate
extras beyond the published sets, e.g. the Greek letters, superscripts and
subscripts in set 1 and the RLIN/Voyager rows).

The combining marks of set 1 and the RLIN/Voyager and OCLC octets are those
of the library's named special characters (unicode/SpecialCharacters.inc),
so that each of them is written down once.

Writes:
  charset/tables/Marc2Utf8Tables.inc  sets 1-8, the RLIN/Voyager rows, EACC
  charset/tables/Utf82MarcTables.inc  the reverse table and the legacy tables

Usage: gen_marc8_tables.py [--check]
  --check  compare with the committed files: exit 0 same, 1 differs,
           77 when ../shared/data is absent.
"""

import os
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
# The reference data sits beside the checkout; a worktree elsewhere can name
# it through VENDRAL_SHARED_DIR.
SHARED = Path(os.environ.get("VENDRAL_SHARED_DIR")
              or Path(__file__).resolve().parent.parent.parent / "shared")
CODETABLES = SHARED / "data" / "marc8-codetables.xml"
NAMED = REPO / "unicode" / "SpecialCharacters.inc"
OUT_FORWARD = REPO / "charset" / "tables" / "Marc2Utf8Tables.inc"
OUT_REVERSE = REPO / "charset" / "tables" / "Utf82MarcTables.inc"

# ---------------------------------------------------------------------------
# Sets 1 to 8 in this library's form. Notation: "XX" or "XX-YY" octets that
# stand for themselves; "XX cp" or "XX-YY cp-cp" octets mapped in order onto
# consecutive code points (hexadecimal).

SET1_UNCHANGED = "1B 1D 1E 1F 20-7E"
SET1_MAPPED = """
88 0098; 89 009C; 8D 200D; 8E 200C;
A1 0141; A2 00D8; A3 0110; A4 00DE; A5 00C6; A6 0152; A7 02B9; A8 00B7;
A9 266D; AA 00AE; AB 00B1; AC 01A0; AD 01AF; AE 02BE; AF 03B1;
B0 02BB; B1 0142; B2 00F8; B3 0111; B4 00FE; B5 00E6; B6 0153; B7 02BA;
B8 0131; B9 00A3; BA 00F0; BC 01A1; BD 01B0; BE 2113; BF 03B3;
C0 00B0; C1 2113; C2 2117; C3 00A9; C4 266F; C5 00BF; C6 00A1;
C7-C9 2077-2079; CA 207A; CB 207B; CC 207D; CD 207E;
D0-D9 2080-2089; DA 208A; DB 208B; DC 208D; DD 208E
"""
# The combining marks E0 to FE come from the named characters.
SET1_MARKS = "E0-FB FE"
# Octets of set 1 that are this library's extras: their characters are
# written back through sets 2, 3, 4 and through C1, so the reverse table
# leaves them out.
SET1_EXTRAS = "AF BE BF C7-CD D0-DD"
# The RLIN/Voyager layout of set 1 gives its octets the named characters'
# V octets; fifteen of them replace or add to set 1.
SET1_V_CHANGES = 15

SET2_MAPPED = "61-63 03B1-03B3"
SUBSCRIPTS = "28 208D; 29 208E; 2B 208A; 2D 208B; 30-39 2080-2089"
SUPERSCRIPTS = "28 207D; 29 207E; 2B 207A; 2D 207B; 30 2070; 31 00B9; 32 00B2; 33 00B3; 34-39 2074-2079"

SET5_UNCHANGED = "20 21 23-26 28-2C 2E-3F 5B 5D"
SET5_MAPPED = """
22 05F4; 27 05F3; 2D 05BE; 40-41 05B7-05B8; 42 05B6; 43 05B5; 44 05B4;
45 05B9; 46 05BB; 47 05B0; 48-49 05B2-05B3; 4A 05B1; 4B 05BC; 4C 05BF;
4D 05C1; 4E FB1E; 60-7A 05D0-05EA; 7B-7D 05F0-05F2
"""

SET6_UNCHANGED = "20-3F"
SET6_MAPPED = """
40 044E; 41-42 0430-0431; 43 0446; 44-45 0434-0435; 46 0444; 47 0433;
48 0445; 49-50 0438-043F; 51 044F; 52-55 0440-0443; 56 0436; 57 0432;
58 044C; 59 044B; 5A 0437; 5B 0448; 5C 044D; 5D 0449; 5E 0447; 5F 044A;
60 042E; 61-62 0410-0411; 63 0426; 64-65 0414-0415; 66 0424; 67 0413;
68 0425; 69-70 0418-041F; 71 042F; 72-75 0420-0423; 76 0416; 77 0412;
78 042C; 79 042B; 7A 0417; 7B 0428; 7C 042D; 7D 0429; 7E 0427;
C0 0491; C1-C3 0452-0454; C4 0451; C5-CC 0455-045C; CD-CE 045E-045F;
D0 0463; D1 0473; D2 0475; D3 046B; DB 005B; DD 005D; DF 005F;
E0 0490; E1-E3 0402-0404; E4 0401; E5-EC 0405-040C; ED-EE 040E-040F;
EF 042A; F0 0462; F1 0472; F2 0474; F3 046A
"""

SET7_UNCHANGED = "20-24 26-29 2B 2D-2F 3A 3C-3E 5B 5D"
SET7_MAPPED = """
25 066A; 2A 066D; 2C 060C; 30-39 0660-0669; 3B 061B; 3F 061F;
41-5A 0621-063A; 60-72 0640-0652; 73 0671; 74 0670; 78 066C; 79 201D;
7A 201C; A1 06FD; A2-A3 0672-0673; A4-B1 0679-0686; B2 06BF;
B3-C8 0687-069C; C9 06FA; CA-CB 069D-069E; CC 06FB; CD-CE 069F-06A0;
CF 06FC; D0-E7 06A1-06B8; E8-EB 06BA-06BD; EC 06B9; ED 06BE; EE 06C0;
EF-F1 06C4-06C6; F2-F3 06CA-06CB; F4-F5 06CD-06CE; F6 06D0;
F7-F8 06D2-06D3; FD 0306
"""

SET8_UNCHANGED = "20"
SET8_MAPPED = """
21-22 0300-0301; 23 0308; 24 0342; 25-26 0313-0314; 27 0345; 30 00AB;
31 00BB; 32-33 201C-201D; 34-35 0374-0375; 3B 0387; 3F 037E;
41-42 0391-0392; 44-46 0393-0395; 47 03DA; 48 03DC; 49-53 0396-03A0;
54 03DE; 55 03A1; 56 03A3; 58-5D 03A4-03A9; 5E 03E0; 61-62 03B1-03B2;
63 03D0; 64-66 03B3-03B5; 67 03DB; 68 03DD; 69-73 03B6-03C0; 74 03DF;
75 03C1; 76 03C3; 77 03C2; 78-7D 03C4-03C9; 7E 03E1; FE 030C
"""

# Written back only: the dagger goes to Cyrillic BB.
REVERSE_EXTRA = [(0x2020, 0xBB, 6)]

# The legacy tables searched before the reverse table when writing the
# RLIN/Voyager and the OCLC layout hold the named characters' V and O octets.
LEGACY_V_COUNT = 38
LEGACY_O_COUNT = 1

EACC_COUNT = 15739
REVERSE_SET_COUNTS = {1: 67, 2: 3, 3: 14, 4: 14, 5: 48, 6: 103, 7: 154, 8: 74, 9: 15739}
REVERSE_COUNT = 16216
EACC_CHUNK_SIZES = [359] + [360] * 42 + [260]
EACC_CHUNK_FIRST_KEYS = """
212320 213350 213753 213B50 213F56 21434E 21474F 214B49 214F41 215336
21572F 215B26 215F23 216274 217030 217C24 222D74 223B75 224751 225346
225F7A 226D46 227B29 232A73 233927 23436A 235030 235E77 27423A 275149
275A3F 276144 29243A 295B79 2D546F 335065 4B3D67 4D4134 6F2464 6F4C4B
6F5044 6F543E 6F5834 6F5C3A
""".split()


def fail(message):
    print(f"gen_marc8_tables: {message}", file=sys.stderr)
    sys.exit(2)


def octet_range(text):
    if "-" in text:
        lo, hi = text.split("-")
        return list(range(int(lo, 16), int(hi, 16) + 1))
    return [int(text, 16)]


def parse_unchanged(text):
    return [o for item in text.split() for o in octet_range(item)]


def parse_mapped(text):
    """'XX-YY cp-cp; ...' -> list of (octet, code point)."""
    rows = []
    for item in text.replace("\n", " ").split(";"):
        item = item.strip()
        if not item:
            continue
        octs, cps = item.split()
        octs, cps = octet_range(octs), octet_range(cps)
        if len(octs) != len(cps):
            fail(f"range lengths differ in '{item}'")
        rows.extend(zip(octs, cps))
    return rows


def utf8_key(cp):
    """The character's UTF-8 octets read as one big-endian integer."""
    return int.from_bytes(chr(cp).encode("utf-8"), "big")


def octets_of(key):
    return key.to_bytes((key.bit_length() + 7) // 8 or 1, "big")


NAMED_ROW = re.compile(
    r'^VENDRAL_NAMED_CHARACTER\(\s*(\d+)\s*,\s*(\w+)\s*,\s*\w+\s*,\s*(Fixed|Layout)\s*,'
    r'((?:\s*"[^"]*")+)\s*,((?:\s*"[^"]*")+)\s*,((?:\s*"[^"]*")+)\s*,\s*0x([0-9A-Fa-f]+)\s*\)', re.M)


def c_string(literals):
    """The octets of adjacent C string literals using plain characters and \\x escapes."""
    out = bytearray()
    for body in re.findall(r'"([^"]*)"', literals):
        i = 0
        while i < len(body):
            if body.startswith("\\x", i):
                j = i + 2
                while j < len(body) and body[j] in "0123456789abcdefABCDEF":
                    j += 1
                out.append(int(body[i + 2:j], 16))
                i = j
            elif body[i] == "\\":
                out.append(ord(body[i + 1]))
                i += 2
            else:
                out.append(ord(body[i]))
                i += 1
    return bytes(out)


def read_named():
    """The named characters: (name, generic octets, O octets, V octets, code point)."""
    if not NAMED.is_file():
        fail(f"{NAMED} not found")
    rows = []
    for m in NAMED_ROW.finditer(NAMED.read_text(encoding="utf-8")):
        rows.append((m.group(2), c_string(m.group(4)), c_string(m.group(5)), c_string(m.group(6)),
                     int(m.group(7), 16)))
    if len(rows) != 96:
        fail(f"{len(rows)} named characters read from {NAMED.name}, expected 96")
    return rows


def build_set(unchanged, mapped):
    table = {}
    for o in parse_unchanged(unchanged):
        table[o] = o
    for o, cp in parse_mapped(mapped):
        if o in table:
            fail(f"octet {o:02X} given twice")
        table[o] = cp
    return dict(sorted(table.items()))


def read_eacc():
    root = ET.parse(CODETABLES).getroot()
    sets = [cs for cs in root.iter("characterSet") if cs.get("ISOcode") == "31"]
    if len(sets) != 1:
        fail("the EACC set is missing from the code tables")
    rows = {}
    for code in sets[0].iter("code"):
        marc = (code.findtext("marc") or "").strip().upper()
        ucs = (code.findtext("ucs") or "").strip()
        utf8 = (code.findtext("utf-8") or "").strip().upper()
        if len(marc) != 6 or marc in rows:
            fail(f"bad or repeated EACC key '{marc}'")
        cp = int(ucs, 16)
        derived = chr(cp).encode("utf-8").hex().upper()
        # The UTF-8 column is empty for some characters beyond the BMP.
        if utf8 and utf8 != derived:
            fail(f"EACC {marc}: UTF-8 {utf8} does not encode U+{ucs}")
        rows[int(marc, 16)] = utf8_key(cp)
    return dict(sorted(rows.items()))


def build():
    named = read_named()
    marks = {g[0]: cp for _, g, _, _, cp in named if len(g) == 1 and g[0] in parse_unchanged(SET1_MARKS)}
    if sorted(marks) != parse_unchanged(SET1_MARKS):
        fail("the named characters lack combining marks of set 1")
    set1_mapped = SET1_MAPPED + "".join(f"; {o:02X} {cp:04X}" for o, cp in sorted(marks.items()))
    sets = {
        1: build_set(SET1_UNCHANGED, set1_mapped),
        2: build_set("", SET2_MAPPED),
        3: build_set("", SUBSCRIPTS),
        4: build_set("", SUPERSCRIPTS),
        5: build_set(SET5_UNCHANGED, SET5_MAPPED),
        6: build_set(SET6_UNCHANGED, SET6_MAPPED),
        7: build_set(SET7_UNCHANGED, SET7_MAPPED),
        8: build_set(SET8_UNCHANGED, SET8_MAPPED),
    }
    v_octets = {v[0]: cp for _, _, _, v, cp in named if len(v) == 1}
    set1_v = {o: cp for o, cp in sorted(v_octets.items()) if sets[1].get(o) != cp}
    if len(set1_v) != SET1_V_CHANGES:
        fail(f"the RLIN/Voyager layout changes {len(set1_v)} octets of set 1")
    eacc = read_eacc()
    if len(eacc) != EACC_COUNT:
        fail(f"{len(eacc)} EACC keys, expected {EACC_COUNT}")
    keys = list(eacc)
    starts = [sum(EACC_CHUNK_SIZES[:i]) for i in range(len(EACC_CHUNK_SIZES))]
    if [f"{keys[s]:06X}" for s in starts] != EACC_CHUNK_FIRST_KEYS:
        fail("EACC chunk first keys differ")

    # Reverse table: every mapping to a non-ASCII character, inverted.
    extras = set(parse_unchanged(SET1_EXTRAS))
    reverse = []
    for number, table in sets.items():
        for octet, cp in table.items():
            if cp < 0x80 or (number == 1 and octet in extras):
                continue
            reverse.append((utf8_key(cp), octet, number))
    reverse.extend((utf8_key(cp), octet, number) for cp, octet, number in REVERSE_EXTRA)
    reverse.extend((value, key, 9) for key, value in eacc.items())
    # Octet-string order of the keys; all are well-formed UTF-8, so the
    # integer order agrees with it.
    reverse.sort(key=lambda e: (octets_of(e[0]), e[2], e[1]))
    if [e[0] for e in reverse] != sorted(e[0] for e in reverse):
        fail("integer and octet order of the reverse keys disagree")
    counts = {n: sum(1 for e in reverse if e[2] == n) for n in range(1, 10)}
    if counts != REVERSE_SET_COUNTS or len(reverse) != REVERSE_COUNT:
        fail(f"reverse table counts {counts}, expected {REVERSE_SET_COUNTS}")

    legacy_v = sorted((utf8_key(cp), o) for o, cp in v_octets.items())
    legacy_o = sorted((utf8_key(cp), o[0]) for _, _, o, _, cp in named if len(o) == 1)
    if len(legacy_v) != LEGACY_V_COUNT or len(legacy_o) != LEGACY_O_COUNT:
        fail(f"legacy tables of {len(legacy_v)} and {len(legacy_o)} rows")
    return sets, set1_v, eacc, reverse, legacy_v, legacy_o


HEADER = ("// Generated by tools/gen_marc8_tables.py from marc8-codetables.xml,"
          " unicode/SpecialCharacters.inc and the library's set tables; do not edit.\n")


def rows_text(rows, per_line):
    lines = []
    for i in range(0, len(rows), per_line):
        lines.append("    " + " ".join(rows[i:i + per_line]))
    return "\n".join(lines)


def render_forward(sets, set1_v, eacc):
    out = [HEADER]
    out.append("// Sets 1 to 8: {octet, UTF-8 key}; an octet absent from a set has no mapping.")
    for number, table in sets.items():
        rows = [f"{{0x{o:02X}, 0x{utf8_key(cp):X}}}," for o, cp in table.items()]
        out.append(f"inline constexpr SetRow kSet{number}Rows[] = {{\n{rows_text(rows, 6)}\n}};")
    rows = [f"{{0x{o:02X}, 0x{utf8_key(cp):X}}}," for o, cp in set1_v.items()]
    out.append("// Set 1 in the RLIN/Voyager layout: these rows replace or add to set 1.")
    out.append(f"inline constexpr SetRow kSet1VRows[] = {{\n{rows_text(rows, 6)}\n}};")
    out.append("// EACC (set 9), ascending keys: {EACC octets, UTF-8 key}.")
    rows = [f"{{0x{k:06X}, 0x{v:X}}}," for k, v in eacc.items()]
    out.append(f"inline constexpr EaccRow kEaccRows[] = {{\n{rows_text(rows, 5)}\n}};")
    return "\n".join(out) + "\n"


def render_reverse(reverse, legacy_v, legacy_o):
    out = [HEADER]
    out.append("// {UTF-8 key, MARC-8 octets, set}, ascending keys; on a shared key the")
    out.append("// lower set, then the lower value, comes first and is the one found.")
    rows = [f"{{0x{k:X}, 0x{v:0{6 if s == 9 else 2}X}, {s}}}," for k, v, s in reverse]
    out.append(f"inline constexpr ReverseRow kReverseRows[] = {{\n{rows_text(rows, 4)}\n}};")
    out.append("// Searched first when writing the RLIN/Voyager layout; all set 1.")
    rows = [f"{{0x{k:X}, 0x{o:02X}, 1}}," for k, o in legacy_v]
    out.append(f"inline constexpr ReverseRow kLegacyVRows[] = {{\n{rows_text(rows, 4)}\n}};")
    out.append("// Searched first when writing the OCLC layout.")
    rows = [f"{{0x{k:X}, 0x{o:02X}, 1}}," for k, o in legacy_o]
    out.append(f"inline constexpr ReverseRow kLegacyORows[] = {{\n{rows_text(rows, 4)}\n}};")
    return "\n".join(out) + "\n"


def main(argv):
    check = "--check" in argv[1:]
    if not CODETABLES.is_file():
        print(f"gen_marc8_tables: {CODETABLES} not found; skipped", file=sys.stderr)
        return 77
    sets, set1_v, eacc, reverse, legacy_v, legacy_o = build()
    outputs = {
        OUT_FORWARD: render_forward(sets, set1_v, eacc),
        OUT_REVERSE: render_reverse(reverse, legacy_v, legacy_o),
    }
    if check:
        stale = [p for p, text in outputs.items()
                 if not p.is_file() or p.read_text(encoding="utf-8") != text]
        for p in stale:
            print(f"gen_marc8_tables: {p.relative_to(REPO)} is out of date", file=sys.stderr)
        return 1 if stale else 0
    for p, text in outputs.items():
        p.parent.mkdir(parents=True, exist_ok=True)
        p.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
