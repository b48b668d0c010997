"""The last step of a table generator: write the generated file, or, with
--check, only say whether the committed file matches.
"""

from pathlib import Path


def write_or_check(out: Path, lines, check: bool) -> int:
    """Exit status: 0 written or matching, 1 when the committed file differs."""
    text = "\n".join(lines) + "\n"
    if check:
        return 0 if out.exists() and out.read_text() == text else 1
    out.write_text(text)
    return 0
