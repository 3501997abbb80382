#!/usr/bin/env bash
# Renders the program icon's PNG sizes from the SVG (needs rsvg-convert, package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 32 48; do
  rsvg-convert -w $size -h $size org.vellumbox.Vellumbox.svg -o org.vellumbox.Vellumbox-$size.png
done
