#!/usr/bin/env bash
# Writes and loads the 300-dpi A4 chart page in every export format with
# our writers (Google Benchmark) and with ImageMagick's convert, in the
# same run, and prints MB/s (the page as 24-bit pixels) side by side.
set -euo pipefail
source "$(dirname "$0")/common.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$bench_imaging" --write-pages="$work"
"$convert" "$work/chart.ppm" "$work/chart.mpc"
megabytes=$(awk 'BEGIN { printf "%.3f", 2480 * 3508 * 3 / 1e6 }')

"$bench_imaging" --benchmark_filter='BM_(Write|Load)/' --benchmark_format=csv \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null >"$work/ours.csv"

ours() {  # MB/s of our benchmark by name
    awk -v v="$(ours_column "$work/ours.csv" "$1" bytes_per_second)" 'BEGIN { printf "%.1f", v / 1e6 }'
}

printf '%-8s %14s %14s %14s %14s\n' format "write ours" "write convert" "load ours" "load convert"
for f in bmp24:bmp:"-type TrueColor" png:png: jpeg:jpg:"-quality 100" gif:gif: tiff:tif:"-compress None"; do
    IFS=: read -r name ext options <<<"$f"
    out="out.$ext"
    [ "$name" = bmp24 ] && out="BMP3:out.bmp"
    tw=$(best_time "$convert chart.mpc $options $out")
    tr=$(best_time "$convert out.$ext null:")
    printf '%-8s %14s %14s %14s %14s\n' "$name" "$(ours "BM_Write/$name")" \
        "$(awk -v m="$megabytes" -v t="$tw" 'BEGIN{printf "%.1f", m/t}')" \
        "$(ours "BM_Load/$name")" "$(awk -v m="$megabytes" -v t="$tr" 'BEGIN{printf "%.1f", m/t}')"
done
