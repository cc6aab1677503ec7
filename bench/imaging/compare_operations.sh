#!/usr/bin/env bash
# Times our image operations (Google Benchmark, the median of three) and
# their nearest ImageMagick operations (the best of three, less the time
# of reading the page and writing nothing) on the 300-dpi A4 photo-like
# page, in the same run, and prints both with the ratio. Our operations
# run on one thread, so ImageMagick is held to one thread as well
# (MAGICK_THREAD_LIMIT=1); the 3 x 3 convolutions are also timed beside
# libvips's conv on one thread (VIPS_CONCURRENCY=1), when vips is there.
#   compare_operations.sh palettes|filters
set -euo pipefail
set_name="${1:-palettes}"
source "$(dirname "$0")/common.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$bench_imaging" --write-pages="$work"
export MAGICK_THREAD_LIMIT=1 VIPS_CONCURRENCY=1
"$convert" "$work/photo.ppm" "$work/page.mpc"

# Each line: our benchmark | the ImageMagick command (page.mpc is the input)
case "$set_name" in
palettes) table="$(dirname "$0")/operations_palettes.txt" ;;
filters) table="$(dirname "$0")/operations_filters.txt" ;;
*) echo "usage: $0 palettes|filters" >&2; exit 2 ;;
esac

ours_filter=$(cut -d'|' -f1 "$table" | sed 's/ *$//' | paste -sd'|')
"$bench_imaging" --benchmark_filter="^($ours_filter)\$" --benchmark_format=csv \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null >"$work/ours.csv"

ours_ms() {
    local t u
    t=$(ours_column "$work/ours.csv" "$1" real_time)
    u=$(ours_column "$work/ours.csv" "$1" time_unit)
    awk -v v="$t" -v u="$u" 'BEGIN { if (u == "ns") v /= 1e6; if (u == "us") v /= 1e3; if (u == "s") v *= 1e3; printf "%.1f", v }'
}

baseline=$(best_time "$convert page.mpc null:")
printf '%-32s %10s %14s %8s   %s\n' operation "ours ms" "magick ms" ratio "ImageMagick"
while IFS='|' read -r ours command; do
    ours=$(echo "$ours" | sed 's/ *$//')
    command=$(echo "$command" | sed 's/^ *//')
    [ -z "$ours" ] && continue
    command=${command//convert /$convert }
    command=${command//identify /$identify }
    t=$(best_time "$command")
    magick=$(awk -v t="$t" -v b="$baseline" 'BEGIN { v = (t - b) * 1000; if (v < 0) v = 0; printf "%.1f", v }')
    mine=$(ours_ms "$ours")
    ratio=$(awk -v a="$magick" -v b="$mine" 'BEGIN { if (b > 0) printf "%.1fx", a / b; else print "-" }')
    printf '%-32s %10s %14s %8s   %s\n' "$ours" "$mine" "$magick" "$ratio" "$command" | sed "s|$convert|convert|; s|$identify|identify|"
done <"$table"
echo "(ImageMagick times less reading the page: $(awk -v b="$baseline" 'BEGIN{printf "%.1f", b*1000}') ms)"

if [ "$set_name" = filters ] && command -v vips >/dev/null; then
    # vips writes its result to a file: on a busy machine the wall time of
    # that swamps the convolution, so vips is measured by the processor
    # time it uses (user + system, the least of seven runs, in memory),
    # less that of a plain copy, on four pages side by side (a quarter of
    # it is one page's), so that the convolution stands above the noise.
    shm="$(mktemp -d /dev/shm/zv-bench.XXXXXX)"
    trap 'rm -rf "$work" "$shm"' EXIT
    vips replicate "$work/photo.ppm" "$shm/page.v" 2 2
    cpu_time() {
        local best=999999
        for _ in 1 2 3 4 5 6 7; do
            local t
            /usr/bin/time -o "$shm/time" -f "%U %S" sh -c "cd '$shm' && $1" >/dev/null 2>&1
            t=$(awk '{print $1 + $2}' "$shm/time")
            best=$(awk -v a="$best" -v b="$t" 'BEGIN{print (b<a)?b:a}')
        done
        echo "$best"
    }
    vips_base=$(cpu_time "vips copy page.v out.v")
    printf '\n%-32s %10s %14s %8s\n' "3 x 3 convolution" "ours ms" "vips cpu ms" "ours/vips"
    for kernel in "Blur:1 1 1:1 1 1:1 1 1:9" "Soften:0 1 0:1 6 1:0 1 0:10" "Sharpen:-1 -1 -1:-1 24 -1:-1 -1 -1:16"; do
        IFS=: read -r name r1 r2 r3 scale <<<"$kernel"
        printf '3 3 %s 0\n%s\n%s\n%s\n' "$scale" "$r1" "$r2" "$r3" >"$shm/$name.mat"
        t=$(cpu_time "vips conv page.v out.v $name.mat --precision integer")
        vms=$(awk -v t="$t" -v b="$vips_base" 'BEGIN { v = (t - b) * 1000 / 4; if (v < 0) v = 0; printf "%.1f", v }')
        mine=$(ours_ms "BM_Filter/$name")
        printf '%-32s %10s %14s %8s\n' "$name" "$mine" "$vms" "$(awk -v a="$mine" -v b="$vms" 'BEGIN { if (b > 0) printf "%.1fx", a / b; else print "-" }')"
    done
    echo "(vips processor times a page, less a plain copy: $(awk -v b="$vips_base" 'BEGIN{printf "%.1f", b*1000/4}') ms)"
fi
