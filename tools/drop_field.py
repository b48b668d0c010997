#!/usr/bin/env python3
"""Removes every field with one tag from one record of an ISO 2709 file.

  tools/drop_field.py IN OUT TAG [RECORD_INDEX]

RECORD_INDEX counts from 0 (default 0). The chosen record loses the
directory entries and the field data of TAG; the starting positions of the
fields stored after them, the base address (Leader/12-16) and the record
length (Leader/00-04) are set again. Every other octet of that record, and
every other record of the file, is written out unchanged.
"""

import sys

LEADER = 24
FIELD_TERMINATOR = 0x1E


def split_records(data):
    """Cuts the file by the record lengths the leaders state."""
    records = []
    at = 0
    while at < len(data):
        head = data[at:at + 5]
        if len(head) < 5 or not head.isdigit() or int(head) < LEADER + 1:
            raise ValueError(f"no record length at offset {at}")
        length = int(head)
        if at + length > len(data):
            raise ValueError(f"record at offset {at} runs past the end of the file")
        records.append(data[at:at + length])
        at += length
    return records


def number(octets, what):
    if not octets.isdigit():
        raise ValueError(f"{what} is not a number: {octets!r}")
    return int(octets)


def drop_field(record, tag):
    """Returns the record without the fields tagged TAG, and how many went."""
    leader = record[:LEADER]
    base = number(leader[12:17], "base address")
    length_width = number(leader[20:21], "Leader/20")
    start_width = number(leader[21:22], "Leader/21")
    entry_size = 3 + length_width + start_width + number(leader[22:23], "Leader/22")
    if base > len(record) or record[base - 1] != FIELD_TERMINATOR:
        raise ValueError("the base address does not follow the directory")
    directory = record[LEADER:base - 1]
    if len(directory) % entry_size:
        raise ValueError("the directory is not a whole number of entries")

    entries = []
    for at in range(0, len(directory), entry_size):
        entry = directory[at:at + entry_size]
        field_length = number(entry[3:3 + length_width], "field length")
        start = number(entry[3 + length_width:3 + length_width + start_width], "starting position")
        if base + start + field_length > len(record):
            raise ValueError(f"field {entry[:3].decode('latin-1')} runs past the record")
        entries.append((entry, field_length, start))

    tag = tag.encode("ascii")
    dropped = [(start, start + field_length) for entry, field_length, start in entries if entry[:3] == tag]
    if not dropped:
        return record, 0
    kept = [e for e in entries if e[0][:3] != tag]
    for entry, field_length, start in kept:
        for low, high in dropped:
            if start < high and low < start + field_length:
                raise ValueError(f"field {entry[:3].decode('latin-1')} shares octets with a dropped field")

    def moved(start):
        return start - sum(high - low for low, high in dropped if high <= start)

    new_directory = bytearray()
    for entry, field_length, start in kept:
        new_directory += entry[:3 + length_width]
        new_directory += b"%0*d" % (start_width, moved(start))
        new_directory += entry[3 + length_width + start_width:]

    data = bytearray(record[base:])
    for low, high in sorted(dropped, reverse=True):
        del data[low:high]

    new_base = LEADER + len(new_directory) + 1
    new_length = new_base + len(data)
    new_leader = bytearray(leader)
    new_leader[0:5] = b"%05d" % new_length
    new_leader[12:17] = b"%05d" % new_base
    out = bytes(new_leader) + bytes(new_directory) + bytes([FIELD_TERMINATOR]) + bytes(data)
    assert len(out) == new_length
    return out, len(dropped)


def main(argv):
    if len(argv) not in (4, 5):
        sys.stderr.write(__doc__)
        return 2
    source, target, tag = argv[1], argv[2], argv[3]
    index = int(argv[4]) if len(argv) == 5 else 0
    if len(tag) != 3:
        sys.stderr.write("TAG must be three characters\n")
        return 2
    with open(source, "rb") as f:
        records = split_records(f.read())
    if not 0 <= index < len(records):
        sys.stderr.write(f"{source} holds {len(records)} records, no record {index}\n")
        return 1
    records[index], count = drop_field(records[index], tag)
    if count == 0:
        sys.stderr.write(f"record {index} has no field {tag}\n")
        return 1
    with open(target, "wb") as f:
        f.write(b"".join(records))
    print(f"record {index}: dropped {count} field(s) {tag}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
