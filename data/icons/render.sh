#!/usr/bin/env bash
# Renders the PNG sizes of the window's own icons in widgets/ from their SVGs (needs
# rsvg-convert, package librsvg2-bin). The program icon's sizes are rendered by the build.
set -euo pipefail
cd "$(dirname "$0")"
for svg in widgets/*.svg; do
  for size in 16 32; do
    rsvg-convert -w $size -h $size "$svg" -o "${svg%.svg}-$size.png"
  done
done
