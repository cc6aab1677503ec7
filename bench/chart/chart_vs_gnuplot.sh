#!/usr/bin/env bash
# Renders the same table of a million rows and two series as a line chart
# and as a bar chart on a 2480 x 1754 page, once with our chart renderer
# (bench_chart) and once with gnuplot's pngcairo terminal, and prints both
# times side by side.
#
#   bench/chart/chart_vs_gnuplot.sh [path/to/bench_chart]
#
# Build bench_chart first, in a release build:
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_BUILD_BENCH=ON
#   cmake --build build/release --target bench_chart
# gnuplot comes from the Debian package gnuplot-nox.
set -euo pipefail

bench=${1:-build/release/bench/bench_chart}
[ -x "$bench" ] || { echo "bench_chart not found at $bench (give its path)" >&2; exit 1; }
command -v gnuplot >/dev/null || { echo "gnuplot is missing (apt-get install gnuplot-nox)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --dump-data="$work/table.bin"

# Our renderer: the mean real time of each page, in milliseconds.
ours=$("$bench" --benchmark_filter='MillionRows_(Line|Bar)2D' --benchmark_format=csv 2>/dev/null |
       awk -F, '/MillionRows_Line2D/ {print "line", $3} /MillionRows_Bar2D/ {print "bar", $3}')

record="binary format='%float64%float64%float64'"
gnuplot_ms() {  # $1: plot style for both series
    local start end
    start=$(date +%s%N)
    gnuplot <<GNUPLOT
set terminal pngcairo size 2480,1754 font "DejaVu Sans,24"
set output '$work/gnuplot.png'
set xlabel 'Row'
set ylabel 'Units'
set grid ytics
set style fill solid
plot '$work/table.bin' $record using 1:2 $1 title 'Demand', \
     '$work/table.bin' $record using 1:3 $1 title 'Supply'
GNUPLOT
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}
gnuplot_line=$(gnuplot_ms "with lines")
gnuplot_bar=$(gnuplot_ms "with boxes")

printf '%-28s %12s %12s %8s\n' "1,000,000 rows x 2 series" "ours (ms)" "gnuplot (ms)" "ratio"
while read -r kind ms; do
    theirs=$([ "$kind" = line ] && echo "$gnuplot_line" || echo "$gnuplot_bar")
    awk -v kind="$kind" -v ours="$ms" -v theirs="$theirs" \
        'BEGIN { printf "%-28s %12.1f %12d %7.0fx\n", kind " chart, 2480 x 1754", ours, theirs, theirs / ours }'
done <<< "$ours"
