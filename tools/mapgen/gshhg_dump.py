"""Reading the polyline dumps that GMT's `coast` writes for the GSHHG database.

The dumps are produced by the commands in DUMP_COMMANDS (see README.md). Each
piece starts with a '>' header line followed by "longitude latitude" lines in
degrees. GMT cuts every polyline at the edges of its internal bins, so the
pieces have to be stitched back together (stitch.py).
"""

import subprocess
import tempfile

# name -> arguments of `gmt coast`; -Rd is the whole world from -180 to 180,
# -Dh the high-resolution GSHHG level, -M multi-segment output.
DUMP_COMMANDS = {
    # Level-1 shorelines: land against ocean (Antarctica by its ice front).
    "shore": ["gmt", "coast", "-Rd", "-Dh", "-A0/1/1", "-W", "-M"],
    # Level-2 shorelines: lakes.
    "lakes": ["gmt", "coast", "-Rd", "-Dh", "-A0/2/2", "-W", "-M"],
    # WDB II permanent major rivers.
    "rivers": ["gmt", "coast", "-Rd", "-Dh", "-I1", "-M"],
}


def parse_dump(text):
    """Pieces of a dump as lists of (longitude, latitude) tuples in degrees."""
    pieces = []
    current = None
    for line in text.splitlines():
        line = line.strip()
        if not line:
            continue
        if line.startswith(">"):
            current = []
            pieces.append(current)
            continue
        fields = line.split()
        if current is None or len(fields) < 2:
            raise ValueError("unexpected line in dump: %r" % line)
        current.append((float(fields[0]), float(fields[1])))
    return [p for p in pieces if p]


def run_dump(name):
    """Runs the GMT command of one dump and returns its text. It runs in a
    scratch directory because GMT leaves a gmt.history file behind."""
    with tempfile.TemporaryDirectory() as scratch:
        result = subprocess.run(DUMP_COMMANDS[name], check=True, capture_output=True, text=True, cwd=scratch)
    return result.stdout


def gmt_version():
    result = subprocess.run(["gmt", "--version"], check=True, capture_output=True, text=True)
    return result.stdout.strip()
