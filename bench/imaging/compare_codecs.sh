#!/usr/bin/env bash
# Writes and loads the 300-dpi A4 chart page in every export format with
# our writers (Google Benchmark) and with ImageMagick's convert, in the
# same run, and prints MB/s (the page as 24-bit pixels) side by side.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="$here/build/bench"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_BUILD_TESTS=OFF -DZV_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j4 --target bench_imaging >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bench/bench_imaging" --write-pages="$work"
convert=/usr/bin/convert   # ImageMagick itself
"$convert" "$work/chart.ppm" "$work/chart.mpc"
megabytes=$(awk 'BEGIN { printf "%.3f", 2480 * 3508 * 3 / 1e6 }')

"$build/bench/bench_imaging" --benchmark_filter='BM_(Write|Load)/' --benchmark_format=csv \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null >"$work/ours.csv"

best_time() {  # the best of three runs of a command, in seconds
    local best=999999
    for _ in 1 2 3; do
        local t0 t1
        t0=$(date +%s.%N); "$@" >/dev/null 2>&1; t1=$(date +%s.%N)
        best=$(awk -v a="$best" -v b="$(awk -v x="$t0" -v y="$t1" 'BEGIN{print y-x}')" 'BEGIN{print (b<a)?b:a}')
    done
    echo "$best"
}
ours() {  # MB/s of our benchmark by name, from the median row
    awk -F, -v n="\"$1_median\"" 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "bytes_per_second") c = i }
        $1 == n { printf "%.1f", $c / 1e6 }' "$work/ours.csv"
}

printf '%-8s %14s %14s %14s %14s\n' format "write ours" "write convert" "load ours" "load convert"
for f in bmp24:bmp:"-type TrueColor BMP3" png:png: jpeg:jpg:"-quality 100" gif:gif: tiff:tif:"-compress None"; do
    IFS=: read -r name ext options <<<"$f"
    out="$work/out.$ext"
    [ "$name" = bmp24 ] && out="BMP3:$work/out.bmp"
    # shellcheck disable=SC2086
    tw=$(best_time "$convert" "$work/chart.mpc" $options "$out")
    tr=$(best_time "$convert" "$work/out.$ext" null:)
    printf '%-8s %14s %14s %14s %14s\n' "$name" "$(ours "BM_Write/$name")" \
        "$(awk -v m="$megabytes" -v t="$tw" 'BEGIN{printf "%.1f", m/t}')" \
        "$(ours "BM_Load/$name")" "$(awk -v m="$megabytes" -v t="$tr" 'BEGIN{printf "%.1f", m/t}')"
done
