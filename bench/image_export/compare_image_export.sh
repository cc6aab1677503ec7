#!/usr/bin/env bash
# The image export's figures, each beside its goal, in one run:
#  - the image view's repaint in an 800 x 600 box at zoom 1, 4 and 16: the
#    largest page against the A4 page (the time should follow the box, not
#    the picture: ratio 1.3 at most);
#  - File > Export As > Image per type on both pages, split into the
#    snapshot (temp.bmp out and back) and the encode, beside ImageMagick's
#    `convert temp.bmp out.<ext>` on the same scratch bitmap: the whole
#    export within 1.5x of our encode alone.
# Times are the medians of three repetitions (ours) and the best of three
# runs (convert), in milliseconds.
#
#   bench/image_export/compare_image_export.sh
set -euo pipefail

here="$(cd "$(dirname "$0")/../.." && pwd)"
build="$here/build/bench"
convert=/usr/bin/convert  # ImageMagick itself
if [ ! -x "$convert" ]; then
    apt-get install -y imagemagick >/dev/null || { echo "ImageMagick is missing (apt-get install imagemagick)" >&2; exit 1; }
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_BUILD_TESTS=OFF -DZV_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j4 --target bench_image_export >/dev/null
bench="$build/bench/bench_image_export"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$bench" --write-pages="$work"
"$bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true --benchmark_format=csv \
    2>/dev/null >"$work/ours.csv"

ours() {  # milliseconds of our benchmark's median row
    awk -F, -v n="\"$1_median\"" '$1 == n { t = $3; u = $5 }
        END { if (u ~ /us/) t /= 1000; else if (u ~ /ns/) t /= 1e6; printf "%.3f", t }' "$work/ours.csv"
}

best_ms() {  # best of three runs of a command line in $work, in milliseconds
    local best=999999 t0 t1
    for _ in 1 2 3; do
        t0=$(date +%s%N); (cd "$work" && eval "$1") >/dev/null 2>&1; t1=$(date +%s%N)
        best=$(awk -v a="$best" -v b="$(( (t1 - t0) / 1000 ))" 'BEGIN { b /= 1000; print (b < a) ? b : a }')
    done
    echo "$best"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN { print (r <= t) ? "holds" : "misses" }'; }
goals=()
goal() {  # <name> <ours> <against> <ratio> <target>
    goals+=("GOAL $1 ours=$2 peer=$3 ratio=$4 target=$5 $(verdict "$4" "$5")")
}

echo "Repaint of the image view, 800 x 600 box (microseconds)"
printf '%-6s %12s %12s %8s %8s\n' zoom "A4" "largest" ratio goal
for zoom in 1 4 16; do
    a=$(ours "BM_Repaint/zoom:$zoom/largest:0"); l=$(ours "BM_Repaint/zoom:$zoom/largest:1")
    a_us=$(awk -v t="$a" 'BEGIN { printf "%.1f", t * 1000 }'); l_us=$(awk -v t="$l" 'BEGIN { printf "%.1f", t * 1000 }')
    r=$(ratio "$l" "$a")
    printf '%-6s %12s %12s %8s %8s\n' "$zoom" "$a_us" "$l_us" "$r" "<=1.3 $(verdict "$r" 1.3)"
    goal "repaint_zoom${zoom}_largest_vs_a4" "${l_us}us" "${a_us}us" "$r" 1.3
done

echo
echo "Export As > Image (milliseconds)"
printf '%-8s %-5s %10s %10s %10s %13s %10s %12s\n' page type snapshot encode whole whole/encode goal convert
types=(bmp gif jpg png tif)
for page in 0 1; do
    name=$([ "$page" = 0 ] && echo a4 || echo largest)
    snapshot=$(ours "BM_Snapshot/largest:$page")
    for i in 0 1 2 3 4; do
        ext=${types[$i]}
        encode=$(ours "BM_Encode/type:$i/largest:$page")
        whole=$(ours "BM_Export/type:$i/largest:$page")
        case $ext in
            bmp) peer="$convert $name.bmp BMP3:out.bmp" ;;
            jpg) peer="$convert $name.bmp -quality 100 out.jpg" ;;
            tif) peer="$convert $name.bmp -compress None out.tif" ;;
            *) peer="$convert $name.bmp out.$ext" ;;
        esac
        r=$(ratio "$whole" "$encode")
        printf '%-8s %-5s %10s %10s %10s %13s %10s %12s\n' "$name" "$ext" "$snapshot" "$encode" "$whole" "$r" \
            "<=1.5 $(verdict "$r" 1.5)" "$(best_ms "$peer")"
        goal "export_${ext}_${name}_whole_vs_encode" "${whole}ms" "${encode}ms" "$r" 1.5
    done
done

echo
printf '%s\n' "${goals[@]}"
