#!/usr/bin/env bash
# The chart fill followed by the page, against gnuplot reading the same
# table: a CSV file of a million rows and two series becomes a line chart
# and a bar chart on a 2480 x 1754 page. Ours fills the chart from the
# record list's texts and draws it (bench_graph_fill); gnuplot parses the
# CSV text and draws with its pngcairo terminal. Both times are printed.
#
#   bench/graph_fill/graph_fill_vs_gnuplot.sh [path/to/bench_graph_fill]
#
# Build bench_graph_fill first, in a release build:
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_BUILD_BENCH=ON
#   cmake --build build/release --target bench_graph_fill
# gnuplot comes from the Debian package gnuplot-nox.
set -euo pipefail

bench=${1:-build/release/bench/bench_graph_fill}
[ -x "$bench" ] || { echo "bench_graph_fill not found at $bench (give its path)" >&2; exit 1; }
command -v gnuplot >/dev/null || { echo "gnuplot is missing (apt-get install gnuplot-nox)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --dump-csv="$work/table.csv"

# Ours: the mean real time of fill and page, in milliseconds.
ours=$("$bench" --benchmark_filter='Fill' --benchmark_format=csv 2>/dev/null |
       awk -F, '/BM_Fill_MillionRows/ {print "fill", $3}
                /FillAndRender_Line2D/ {print "line", $3}
                /FillAndRender_Bar2D/ {print "bar", $3}
                /FillAndRender_Bar3D/ {print "bar3d", $3}')

gnuplot_ms() {  # $1: plot style for both series
    local start end
    start=$(date +%s%N)
    gnuplot <<GNUPLOT
set terminal pngcairo size 2480,1754 font "DejaVu Sans,24"
set output '$work/gnuplot.png'
set datafile separator ','
set key autotitle columnhead
set xlabel 'Row'
set ylabel 'Units'
set grid ytics
set style fill solid
plot '$work/table.csv' using 1:2 $1, '' using 1:3 $1
GNUPLOT
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}
gnuplot_line=$(gnuplot_ms "with lines")
gnuplot_bar=$(gnuplot_ms "with boxes")

printf '%-36s %12s %12s %8s\n' "1,000,000 rows x 2 series" "ours (ms)" "gnuplot (ms)" "ratio"
while read -r kind ms; do
    case "$kind" in
    line) theirs=$gnuplot_line ;;
    bar) theirs=$gnuplot_bar ;;
    *) printf '%-36s %12.1f %12s %8s\n' "$kind (no gnuplot counterpart)" "$ms" "-" "-"; continue ;;
    esac
    awk -v kind="$kind" -v ours="$ms" -v theirs="$theirs" \
        'BEGIN { printf "%-36s %12.1f %12d %7.0fx\n", "fill + " kind " chart, 2480 x 1754", ours, theirs, theirs / ours }'
done <<< "$ours"
