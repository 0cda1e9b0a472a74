#!/usr/bin/env python3
"""Fails when a file under src/ opens a namespace that is not its folder's.

Usage: check-namespaces.py SRC_DIR

A file in src/<folder>/ lives in kalviro::<folder>; a file in a sub-folder may
nest further along its path (src/platform/frontends/terminal/ may use
kalviro::platform, kalviro::platform::frontends or
kalviro::platform::frontends::terminal). Nested named namespaces inside the
folder's own (kalviro::display::rect) are free. Anonymous namespaces and
aliases (namespace fs = std::filesystem) are not namespaces of the file.
src/main.cpp may use bare kalviro.
"""
import re
import sys
from pathlib import Path

# `namespace a::b {` or `namespace a {` (not an alias, not anonymous).
OPENING = re.compile(r"\b(?:inline\s+)?namespace\s+([A-Za-z_][A-Za-z_0-9:]*)\s*\{")


def allowed_prefix(relative):
    """The namespace a file at src/<relative> lives in; names nested in it are free."""
    folders = relative.split("/")[:-1]
    return "kalviro::" + folders[0] if folders else "kalviro"


def strip_comments(text):
    """The code without comments and literals, whose braces are not the code's."""
    token = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
    return token.sub(" ", text)


def matching_brace(text, start):
    """Index just past the brace that closes the one at text[start]."""
    depth = 0
    for index in range(start, len(text)):
        if text[index] == "{":
            depth += 1
        elif text[index] == "}":
            depth -= 1
            if depth == 0:
                return index + 1
    return len(text)


def declarations_only(body):
    """True when a namespace body only names types of that namespace (forward
    declarations), which any file may do for another folder's namespace."""
    body = re.sub(r"\b(?:struct|class|enum\s+class|enum)\s+\w+(?:\s*:\s*[\w:]+)?\s*;", " ", body)
    return not body.strip()


def file_scope_namespaces(text):
    """Full names of the named namespaces a file opens outside any other brace
    and puts something into, as found: those that only hold a nested namespace
    or only declare types ahead are left out."""
    found = set()

    def only_namespaces(body):
        """True when a body holds nothing but nested namespaces and forward declarations."""
        remainder, index = "", 0
        for match in OPENING.finditer(body):
            if match.start() < index:
                continue  # inside a nested namespace already cut out
            remainder += body[index:match.start()]
            index = matching_brace(body, match.end() - 1)
        return declarations_only(remainder + body[index:])

    def scan(text, outer):
        index = 0
        while index < len(text):
            match = OPENING.search(text, index)
            brace = text.find("{", index)
            if brace < 0:
                return
            if match and match.end() - 1 == brace:
                name = outer + [match.group(1)]
                close = matching_brace(text, brace)
                body = text[brace + 1:close - 1]
                scan(body, name)
                if not only_namespaces(body):
                    found.add("::".join(name))
                index = close
            else:
                index = matching_brace(text, brace)

    scan(strip_comments(text), [])
    return found


def main():
    src = Path(sys.argv[1])
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(src).as_posix()
        prefix = allowed_prefix(relative)
        for namespace in sorted(file_scope_namespaces(path.read_text(errors="replace"))):
            if namespace == prefix or namespace.startswith(prefix + "::"):
                continue
            problems.append(f"src/{relative}: namespace {namespace}, expected {prefix}")
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} file(s) outside their folder's namespace")
        return 1
    print("every file is in its folder's namespace")
    return 0


if __name__ == "__main__":
    sys.exit(main())
