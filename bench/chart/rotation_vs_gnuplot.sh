#!/usr/bin/env bash
# The designer's rotation: a 3D chart of twelve rows and four series drawn
# at 1600 x 1000 through 100 successive angles, once by our chart renderer
# (bench_chart's BM_Turn_1600x1000) and once by gnuplot's pngcairo terminal
# turning the same table with `set view`, and the processor time of one
# frame of each printed side by side. Timer1 draws a frame every 100 ms, so
# a frame must take well under that (the aim is 15 ms).
#
#   bench/chart/rotation_vs_gnuplot.sh [path/to/bench_chart]
#
# Build bench_chart first, in a release build:
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_BUILD_BENCH=ON
#   cmake --build build/release --target bench_chart
# gnuplot comes from the Debian package gnuplot-nox. Its frames include
# writing each picture as a PNG file, which ours do not.
set -euo pipefail

bench=${1:-build/release/bench/bench_chart}
[ -x "$bench" ] || { echo "bench_chart not found at $bench (give its path)" >&2; exit 1; }
command -v gnuplot >/dev/null || { echo "gnuplot is missing (apt-get install gnuplot-nox)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --dump-turn-table="$work/table.txt"
frames=100

# Ours: processor time of one frame, in milliseconds, by chart type code
# (0 3D bar, 2 3D line, 4 3D area, 6 3D step).
ours=$("$bench" --benchmark_filter='Turn_1600x1000' --benchmark_format=csv 2>/dev/null |
       awk -F, '/Turn_1600x1000/ { split($1, name, "/"); print name[2], $4 }')

# gnuplot: the whole run's processor time (user + system) over the frames.
gnuplot_ms() {  # $1: the plot style of every series
    cat > "$work/turn.gp" <<GNUPLOT
set terminal pngcairo size 1600,1000 font "DejaVu Sans,10"
set style fill solid 1.0 border -1
set boxwidth 0.6
set boxdepth 0.4
set pm3d depthorder base
set xyplane at 0
set ytics ("Series 1" 1, "Series 2" 2, "Series 3" 3, "Series 4" 4)
do for [angle = 20 : 20 + $frames - 1] {
    set output sprintf('$work/frame%03d.png', angle - 20)
    set view 60, angle % 360
    splot for [k = 1 : 4] '$work/table.txt' using 1:(k):(column(k + 1)) $1 title sprintf('Series %d', k)
}
GNUPLOT
    /usr/bin/time -f '%U %S' -o "$work/time" gnuplot "$work/turn.gp"
    awk -v frames=$frames '{ printf "%.1f", ($1 + $2) * 1000 / frames }' "$work/time"
}
gnuplot_bar=$(gnuplot_ms "with boxes")
gnuplot_line=$(gnuplot_ms "with lines lw 3")

printf '%-34s %12s %14s\n' "one frame of 100, 1600 x 1000" "ours (ms)" "gnuplot (ms)"
while read -r type ms; do
    case $type in
    0) kind="3D bar"; theirs=$gnuplot_bar ;;
    2) kind="3D line"; theirs=$gnuplot_line ;;
    4) kind="3D area (no gnuplot peer)"; theirs="-" ;;
    6) kind="3D step (no gnuplot peer)"; theirs="-" ;;
    *) kind="3D type $type"; theirs="-" ;;
    esac
    printf '%-34s %12.2f %14s\n' "$kind" "$ms" "$theirs"
done <<< "$ours"
