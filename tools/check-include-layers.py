#!/usr/bin/env python3
"""Fails when a file under src/ includes a header of a folder above its own.

Usage: check-include-layers.py SRC_DIR

Includes point one way: a folder may include its own headers and those of
folders on lower layers (or on its own layer), never a higher one.
"""
import re
import sys
from pathlib import Path

# Lowest first. Folders on one line share a layer and may include each other.
LAYERS = [
    # The stand-in for the PC (screen, keyboard, clock, files, ports) and its frontends.
    ["platform"],
    # Typed codes (switches, adapter, colour roles, map kinds), text helpers
    # (number texts, calendar, record reader) and the plain records every
    # subsystem shares (settings, mission, clock, stations, machine, screen
    # geometry, display state).
    ["common"],
    # Element sets and the two-line format: what the orbit model reads.
    ["elements"],
    # Propagation, frames, sun and events.
    ["orbit"],
    # The roster's records and their propagation, and the city file: both are
    # read by the maps (roster marks, relay zones) and need only the orbit.
    ["roster", "locations"],
    # Map database, projections, tracks, circles and marks.
    ["maps"],
    # The one program state (every part of the layers below, and the records
    # the display and the data output keep between seconds) and the console
    # every screen writes through.
    ["core"],
    # The live display and the data output it feeds each second.
    ["display", "output"],
    # Start-up, the main menu, the menus and dialogues: they start the display.
    ["shell"],
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([a-z_]+)/[^"]+"')


def layer_table():
    table = {}
    for rank, folders in enumerate(LAYERS):
        for folder in folders:
            table[folder] = rank
    return table


def main():
    src = Path(sys.argv[1])
    table = layer_table()
    problems = []
    folders = sorted(p.name for p in src.iterdir() if p.is_dir())
    for folder in folders:
        if folder not in table:
            problems.append(f"src/{folder}/ is in no layer: add it to LAYERS")
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or path.parent == src:
            continue
        relative = path.relative_to(src).as_posix()
        own = relative.split("/")[0]
        if own not in table:
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            header = line.split('"')[1]
            if target not in table:
                problems.append(f"src/{relative}:{number}: includes \"{header}\" from a folder in no layer")
                continue
            if table[target] <= table[own]:
                continue
            problems.append(f"src/{relative}:{number}: includes \"{header}\": {target}/ is above {own}/")
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the layers")
        return 1
    print("every include points down or within its layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
