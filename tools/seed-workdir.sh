#!/usr/bin/env bash
# Copies the bundled data files into a working directory, never overwriting a
# file the user already has there (their settings, edited city files...).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
dest="$1"
mkdir -p "$dest"
for f in "$top"/data/*; do
  [ -f "$f" ] || continue
  name=$(basename "$f")
  case "$name" in README*|*.md|LICENSE*) continue ;; esac
  [ -e "$dest/$name" ] || cp "$f" "$dest/$name"
done
