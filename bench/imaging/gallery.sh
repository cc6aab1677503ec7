#!/usr/bin/env bash
# Writes the chart page through our dithers and filters, and through the
# nearest ImageMagick operations, as PNG files in the given folder (and a
# crop of each, *-crop.png, small enough to look at).
set -euo pipefail
out="${1:?usage: gallery.sh <folder>}"
source "$(dirname "$0")/common.sh"
mkdir -p "$out"
"$bench_imaging" --gallery="$out"
"$bench_imaging" --write-pages="$out"
"$convert" "$out/chart.ppm" -dither FloydSteinberg -remap netscape: "$out/magick-dither-websafe.png"
"$convert" "$out/chart.ppm" -colorspace Gray -dither FloydSteinberg -colors 16 "$out/magick-dither-greys16.png"
"$convert" "$out/chart.ppm" -dither FloydSteinberg -monochrome "$out/magick-dither-bw.png"
"$convert" "$out/chart.ppm" -dither FloydSteinberg -colors 256 "$out/magick-octree-256.png"
rm -f "$out"/*.ppm
for f in "$out"/*.png; do
    case "$f" in *-crop.png) continue ;; esac
    "$convert" "$f" -crop 900x700+250+380 +repage "${f%.png}-crop.png"
done
