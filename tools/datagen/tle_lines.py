"""Shared helpers for the two-line element lines: the modulo-10 check digit."""


def line_checksum(line):
    """Modulo-10 sum over columns 1-68: digits count their value, '-' counts 1."""
    total = 0
    for ch in line[:68]:
        if ch.isdigit():
            total += int(ch)
        elif ch == "-":
            total += 1
    return total % 10


def line_is_valid(line, number):
    return (len(line) == 69 and line[0] == str(number)
            and line[68].isdigit() and int(line[68]) == line_checksum(line))
