#!/usr/bin/env python3
"""Holds every include in src/ to the rooms' layers.

A room may include its own headers and those of the rooms below it, never a room above
it or beside it. Prints each include that breaks the order and fails; says nothing and
succeeds when there is none.

    python3 tools/check_layers.py src
"""
import pathlib
import re
import sys

# Each room with the rooms it may include (besides itself). Keep in step with
# src/CMakeLists.txt, which links the rooms in the same order.
BELOW = {
    "money": set(),
    "records": {"money"},
    "kit": {"money", "records"},
}
PAGES = {"ledger", "invoices", "schedule", "company"}
for page in PAGES:
    BELOW[page] = {"money", "records", "kit"}
for posting_page in ("journal", "receipts"):
    BELOW[posting_page] = {"money", "records", "kit", "ledger"}
BELOW["reports"] = {"money", "records", "kit", "ledger"}
BELOW["window"] = set(BELOW) - {"window"}
BELOW["main"] = set(BELOW) - {"main"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"', re.MULTILINE)


def violations(src: pathlib.Path):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        room = path.relative_to(src).parts[0]
        if room not in BELOW:
            yield f"{path}: room '{room}' has no place in the layers"
            continue
        text = path.read_text(encoding="utf-8")
        for match in INCLUDE.finditer(text):
            target = match.group(1)
            if target != room and target not in BELOW[room]:
                line = text.count("\n", 0, match.start()) + 1
                yield f"{path}:{line}: {room} includes {match.group(0).strip()} from a room above or beside it"


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    found = list(violations(src))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
