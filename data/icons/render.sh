#!/usr/bin/env bash
# Renders the PNG sizes from the SVGs: the program icon, and the window's own icons in widgets/
# (needs rsvg-convert, package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 32 48; do
  rsvg-convert -w $size -h $size org.vellumbox.Vellumbox.svg -o org.vellumbox.Vellumbox-$size.png
done
for svg in widgets/*.svg; do
  for size in 16 32; do
    rsvg-convert -w $size -h $size "$svg" -o "${svg%.svg}-$size.png"
  done
done
