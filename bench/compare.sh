#!/usr/bin/env bash
# Builds the benchmarks (Release, in build/compare), installs the peers they
# are measured against (gnuplot, ImageMagick, libvips tools, GNU time) and
# runs every pair on the same data in the same run: each of our figures
# beside a peer doing the same work, or beside nothing where no peer does.
# Prints the tables, then one line per goal:
#
#   GOAL <name> ours=<x> peer=<y> ratio=<ours/peer> target=<t> holds|misses
#
# Times are medians of RUNS runs (default 5: ZV_COMPARE_RUNS=9 bench/compare.sh
# for more). Ratios are ours over the peer, of times: below 1 we are faster.
# The machine's load is printed first: on a busy machine run it again.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
runs="${ZV_COMPARE_RUNS:-5}"

# The peers, installed by scripts/deps.sh as the build's packages are.
bash "$here/scripts/deps.sh" gnuplot-nox imagemagick libvips-tools time
convert=/usr/bin/convert   # ImageMagick itself, whatever else is on the path
identify=/usr/bin/identify

build="$here/build/compare"
echo "building the benchmarks in $build ..."
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_BUILD_TESTS=OFF -DZV_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j4 --target bench_chart bench_graph_fill bench_graph_designer bench_csv bench_imaging \
    bench_rawcodecs bench_canvas bench_pdf >/dev/null
bin="$build/bench"

work="$(mktemp -d)"
shm="$(mktemp -d /dev/shm/zv-compare.XXXXXX)"
trap 'rm -rf "$work" "$shm"' EXIT
export QT_QPA_PLATFORM=offscreen MAGICK_THREAD_LIMIT=1 VIPS_CONCURRENCY=1
echo "load: $(uptime)"

# --- helpers ---------------------------------------------------------------

# Runs benchmarks of one program RUNS times; their medians go to a CSV file.
bench() {  # <program> <filter> <csv>
    "$bin/$1" --benchmark_filter="$2" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
        --benchmark_format=csv 2>/dev/null | sed -n '/^name,/,$p' >"$3"
}

# A column of a benchmark's median row, times in milliseconds.
ours() {  # <csv> <benchmark name> [real_time|cpu_time|<counter>]
    local column="${3:-real_time}"
    awk -F, -v name="$2" -v col="$column" '
        NR == 1 { for (i = 1; i <= NF; i++) { h[$i] = i } next }
        { n = $1; gsub(/"/, "", n); sub(/\/real_time/, "", n) }
        n == name "_median" {
            v = $h[col]
            if (col ~ /_time$/) { u = $h["time_unit"]; if (u == "ns") v /= 1e6; else if (u == "us") v /= 1e3; else if (u == "s") v *= 1e3 }
            printf "%.2f", v; found = 1
        }
        END { if (!found) print "nan" }' "$1"
}

# The median of RUNS wall times of a shell command, in milliseconds; a
# command that takes over half a minute in all is run fewer times (at least
# once), its figure being far from ours either way.
wall_ms() {  # <command> (run in $work)
    local times=() start end spent=0
    for _ in $(seq "$runs"); do
        start=$(date +%s%N)
        (cd "$work" && eval "$1") </dev/null >/dev/null 2>&1
        end=$(date +%s%N)
        times+=("$(( (end - start) / 1000 ))")
        spent=$(( spent + (end - start) / 1000000 ))
        [ "$spent" -gt 30000 ] && break
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { printf "%.2f", a[int((NR + 1) / 2)] / 1000 }'
}

# The least of RUNS processor times (user + system) of a peer's command, in
# ms: a neighbour on the machine only ever adds to it, so the least is the
# peer's own cost (ours are medians: the comparison leans the peer's way).
cpu_ms() {  # <folder> <command>
    local times=()
    for _ in $(seq "$runs"); do
        /usr/bin/time -o "$work/.time" -f "%U %S" sh -c "cd '$1' && $2" </dev/null >/dev/null 2>&1
        times+=("$(awk '{ printf "%.0f", ($1 + $2) * 1000 }' "$work/.time")")
    done
    printf '%s\n' "${times[@]}" | sort -n | head -1
}

# The median over RUNS rounds of a peer command's processor time less that of
# a baseline command run just before it in the same round, in ms: a
# neighbour's load falls on both alike, where the least of each taken apart
# can come from different moments and even leave a negative cost.
cpu_ms_over() {  # <folder> <command> <baseline command>
    local diffs=() base
    for _ in $(seq "$runs"); do
        /usr/bin/time -o "$work/.time" -f "%U %S" sh -c "cd '$1' && $3" </dev/null >/dev/null 2>&1
        base=$(awk '{ printf "%.0f", ($1 + $2) * 1000 }' "$work/.time")
        /usr/bin/time -o "$work/.time" -f "%U %S" sh -c "cd '$1' && $2" </dev/null >/dev/null 2>&1
        diffs+=("$(awk -v b="$base" '{ printf "%.0f", ($1 + $2) * 1000 - b }' "$work/.time")")
    done
    printf '%s\n' "${diffs[@]}" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}

minus() { awk -v a="$1" -v b="$2" 'BEGIN { v = a - b; if (v < 0) v = 0; printf "%.2f", v }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0 && a == a) printf "%.2f", a / b; else print "nan" }'; }

goals=()
# A goal on the ratio of two times: holds when ours/peer is at most the target.
goal_ratio() {  # <name> <ours ms> <peer ms> <target ratio>
    local r verdict
    r=$(ratio "$2" "$3")
    verdict=$(awk -v r="$r" -v t="$4" 'BEGIN { print (r != "nan" && r + 0 <= t + 0) ? "holds" : "misses" }')
    goals+=("GOAL $1 ours=${2}ms peer=${3}ms ratio=$r target=<=$4 $verdict")
}
# A goal on one figure of ours, with no peer: at most (or at least) a bound.
goal_bound() {  # <name> <ours> <unit> <at-most|at-least> <bound>
    local verdict
    verdict=$(awk -v v="$2" -v b="$5" -v k="$4" 'BEGIN { ok = (k == "at-most") ? v + 0 <= b + 0 : v + 0 >= b + 0; print (v != "nan" && ok) ? "holds" : "misses" }')
    local sign="<="
    [ "$4" = at-least ] && sign=">="
    goals+=("GOAL $1 ours=$2$3 peer=- ratio=- target=$sign$5$3 $verdict")
}

row() { printf '%-34s %12s %12s %8s   %s\n' "$@"; }

# --- chart: a million rows, against gnuplot ----------------------------------
echo
echo "== Chart of 1,000,000 rows x 2 series on a 2480 x 1754 page (ms) =="
"$bin/bench_chart" --dump-reduced="$work" 2>/dev/null
"$bin/bench_graph_fill" --dump-csv="$work/table.csv" 2>/dev/null
bench bench_chart 'MillionRows_(Line|Bar)2D|TwelveRows_3DFrame' "$work/chart.csv"
bench bench_graph_fill 'CsvToPngFile' "$work/csv_to_png.csv"
gnuplot_head="set terminal pngcairo size 2480,1754 font 'DejaVu Sans,24'; set output 'gnuplot.png'; set xlabel 'Row'; set ylabel 'Units'; set grid ytics; set style fill solid"
gnuplot_start=$(wall_ms "gnuplot -e \"$gnuplot_head\"")
reduced="binary format='%float64%float64%float64'"
gp_line_reduced=$(minus "$(wall_ms "gnuplot -e \"$gnuplot_head; plot 'line.bin' $reduced using 1:2 with lines title 'Demand', '' $reduced using 1:3 with lines title 'Supply'\"")" "$gnuplot_start")
gp_bar_reduced=$(minus "$(wall_ms "gnuplot -e \"$gnuplot_head; set boxwidth $((1000000 / 2480)); plot 'bar.bin' $reduced using 1:2 with boxes title 'Demand', '' $reduced using 1:3 with boxes title 'Supply'\"")" "$gnuplot_start")
gp_csv="set datafile separator ','; set key autotitle columnhead"
gp_line_csv=$(minus "$(wall_ms "gnuplot -e \"$gnuplot_head; $gp_csv; plot 'table.csv' using 1:2 with lines, '' using 1:3 with lines\"")" "$gnuplot_start")
gp_bar_csv=$(minus "$(wall_ms "gnuplot -e \"$gnuplot_head; $gp_csv; plot 'table.csv' using 1:2 with boxes, '' using 1:3 with boxes\"")" "$gnuplot_start")
row "" ours gnuplot ratio "what each does"
for kind in Line Bar; do
    k=$(echo "$kind" | tr A-Z a-z)
    r=gp_${k}_reduced; c=gp_${k}_csv
    o=$(ours "$work/chart.csv" "BM_MillionRows_${kind}2D")
    row "$k: page drawn" "$o" "${!r}" "$(ratio "$o" "${!r}")" "ours draws the table in memory; gnuplot draws our reduction's points (line.bin/bar.bin) and writes a PNG"
    o=$(ours "$work/csv_to_png.csv" "BM_CsvToPngFile_${kind}2D")
    row "$k: CSV file to PNG file" "$o" "${!c}" "$(ratio "$o" "${!c}")" "both read table.csv, draw the page and write a PNG file"
    goal_ratio "chart_csv_to_png_${k}_1M_vs_gnuplot" "$o" "${!c}" 1.0
done
echo "(gnuplot times less its start-up, ${gnuplot_start} ms: gnuplot -e \"$gnuplot_head\")"
# One frame of the designer's turning 3D chart, per 3D type (by its code).
for f in $(awk -F, '/TwelveRows_3DFrame/ && /_median/ { n = $1; gsub(/"/, "", n); sub(/\/real_time_median|_median/, "", n); print n }' "$work/chart.csv"); do
    goal_bound "chart_3d_frame_type${f##*/}" "$(ours "$work/chart.csv" "$f")" ms at-most 2
done

# --- chart fill and the designer ------------------------------------------
echo
echo "== Chart fill from the record list, 1,000,000 rows x 2 values (ms) =="
bench bench_graph_fill 'BM_Fill_MillionRows|BM_BareFromChars' "$work/fill.csv"
fill=$(ours "$work/fill.csv" BM_Fill_MillionRows)
bare=$(ours "$work/fill.csv" BM_BareFromChars_MillionRows)
row "" ours "from_chars" ratio "peer: a bare std::from_chars pass over the same cells"
row "fill" "$fill" "$bare" "$(ratio "$fill" "$bare")" "the fill also writes the chart's table and its 1M row labels"
goal_ratio chart_fill_1M_vs_bare_from_chars "$fill" "$bare" 2.0
bench bench_graph_designer 'PlotToThePaintedDesigner' "$work/designer.csv"
for n in 100000 1000000; do
    o=$(ours "$work/designer.csv" "BM_PlotToThePaintedDesigner/$n")
    row "designer shown on $n rows" "$o" - - "Plot in the column chooser until the designer is painted"
done
goal_bound designer_open_1M "$(ours "$work/designer.csv" BM_PlotToThePaintedDesigner/1000000)" ms at-most 100

# --- CSV into the record list ----------------------------------------------
echo
echo "== CSV of 1,000,000 rows x 6 columns into the record list =="
"$bin/bench_csv" --benchmark_filter='csv/' 2>/dev/null | grep -E '_MiB_per_s|_ms |ratio_' >"$work/csv.txt" || true
"$bin/bench_csv" --write-csv="$work/rows.csv" 2>/dev/null
shown=() peak=()
for _ in $(seq "$runs"); do
    "$bin/bench_csv" --show-once="$work/rows.csv" 2>/dev/null >"$work/show.txt"
    shown+=("$(awk '/file_to_shown_list_ms/ { print $2 }' "$work/show.txt")")
    peak+=("$(awk '/peak_MiB/ { print $4 }' "$work/show.txt")")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
read_speed=$(awk '/read_into_record_table_MiB_per_s/ { print $2 }' "$work/csv.txt")
bare_speed=$(awk '/bare_scanner_MiB_per_s/ { print $2 }' "$work/csv.txt")
csv_ratio=$(awk '/ratio_read_to_bare/ { print $2 }' "$work/csv.txt")
shown_ms=$(median "${shown[@]}")
peak_x=$(median "${peak[@]}")
echo "read into the record list: ${read_speed} MiB/s; bare scanner on the same bytes: ${bare_speed} MiB/s (medians of 15 runs)"
echo "from the file to the shown, scrollable list: ${shown_ms} ms; its peak memory ${peak_x} x the file (model and view included; medians of $runs fresh processes)"
cat "$work/show.txt"
goal_bound csv_read_MiB_per_s "$read_speed" MiB/s at-least 1024
goal_ratio csv_read_vs_bare_scanner "$(awk '/^read_into_record_table_ms/ { print $2 }' "$work/csv.txt")" \
    "$(awk '/^bare_scanner_ms/ { print $2 }' "$work/csv.txt")" 1.5
goal_bound csv_file_to_shown_list_1M "$shown_ms" ms at-most 500
goal_bound csv_shown_list_peak_per_file "$peak_x" x at-most 3

# --- image export: our writers against the raw libraries and ImageMagick ----
echo
echo "== Export of the 300-dpi A4 chart page (processor ms; both write the file the same safe way) =="
"$bin/bench_imaging" --write-pages="$work" 2>/dev/null
bench bench_imaging 'BM_Write/' "$work/write.csv"
"$bin/bench_rawcodecs" --page="$work/chart.ppm" --gif="$work/chart.gif" --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null | sed -n '/^name,/,$p' >"$work/raw.csv"
"$convert" "$work/chart.ppm" "$work/chart.mpc"
magick_read=$(cpu_ms "$work" "$convert chart.mpc null:")
row format ours library ratio "peer"
for f in png:libpng jpeg:libjpeg tiff:libtiff gif:giflib; do
    name=${f%%:*} lib=${f##*:}
    o=$(ours "$work/write.csv" "BM_Write/$name" cpu_time)
    p=$(ours "$work/raw.csv" "BM_RawWrite_$name" cpu_time)
    what="bench/rawcodecs: $lib called directly with our settings"
    [ "$name" = gif ] && what="bench/rawcodecs: giflib encoding the palette indices of our GIF of the page"
    row "$name" "$o" "$p" "$(ratio "$o" "$p")" "$what"
    target=1.15
    [ "$name" = gif ] && target=1.3
    goal_ratio "${name}_export_vs_${lib}" "$o" "$p" "$target"
done
gif_cpu=$(ours "$work/write.csv" BM_Write/gif cpu_time)
magick_gif=$(minus "$(cpu_ms "$work" "$convert chart.mpc -dither None -remap netscape: out.gif")" "$magick_read")
row "gif" "$gif_cpu" "$magick_gif" "$(ratio "$gif_cpu" "$magick_gif")" "convert chart.mpc -dither None -remap netscape: out.gif (less reading chart.mpc: ${magick_read} ms)"
goal_ratio gif_export_vs_imagemagick "$gif_cpu" "$magick_gif" 0.2

# --- palettes and filters: ImageMagick and libvips on one thread -----------
echo
echo "== Palettes and filters on the 300-dpi A4 photo page, one thread (processor ms) =="
"$convert" "$work/photo.ppm" "$work/page.mpc"
vips replicate "$work/photo.ppm" "$shm/page.v" 2 2
grep '^mask ' "$here/bench/imaging/filter_peers.txt" | while IFS='|' read -r name header r1 r2 r3; do
    name=$(echo "${name#mask }" | xargs)
    printf '%s\n%s\n%s\n%s\n' "$(echo $header)" "$(echo $r1)" "$(echo $r2)" "$(echo $r3)" >"$shm/$name"
done
vips_copy=$(cpu_ms "$shm" "vips copy page.v out.v")
filters=$(cat "$here/bench/imaging/filter_peers.txt" "$here/bench/imaging/palette_peers.txt" |
          grep -v -e '^#' -e '^mask ' | cut -d'|' -f1 | xargs | tr ' ' '|')
bench bench_imaging "^($filters)\$" "$work/ops.csv"
row operation ours peer ratio "peer command"
for table in palette_peers.txt filter_peers.txt; do
    grep -v -e '^#' -e '^mask ' "$here/bench/imaging/$table" | while IFS='|' read -r name tool command; do
        name=$(echo "$name" | xargs) tool=$(echo "$tool" | xargs) command=$(echo "$command" | sed 's/^ *//')
        o=$(ours "$work/ops.csv" "$name" cpu_time)
        case "$tool" in
        vips) p=$(awk -v d="$(cpu_ms_over "$shm" "$command" "vips copy page.v out.v")" 'BEGIN { v = d / 4; if (v < 0) v = 0; printf "%.2f", v }') ;;
        magick)
            command=${command//convert /$convert }
            command=${command//identify /$identify }
            p=$(minus "$(cpu_ms "$work" "$command")" "$magick_read")
            command=${command//$convert/convert}
            command=${command//$identify/identify} ;;
        *) row "$name" "$o" - - "no peer: $command"; continue ;;
        esac
        row "$name" "$o" "$p" "$(ratio "$o" "$p")" "$command"
        echo "$name $o $p" >>"$work/op_pairs.txt"
    done
done
echo "(ImageMagick less reading page.mpc: ${magick_read} ms; vips: a quarter of its time on four pages side by side, less a plain copy of them in the same round, ${vips_copy} ms at least)"
pair() { awk -v n="$1" -v k="$2" '$1 == n { print $k }' "$work/op_pairs.txt"; }
goal_ratio create_optimal_256_and_map_vs_imagemagick "$(pair BM_CreateOptimal256AndMap 2)" "$(pair BM_CreateOptimal256AndMap 3)" 1.0
goal_ratio blur_vs_vips_conv "$(pair BM_Filter/Blur 2)" "$(pair BM_Filter/Blur 3)" 1.0
goal_ratio sharpen_vs_vips_conv "$(pair BM_Filter/Sharpen 2)" "$(pair BM_Filter/Sharpen 3)" 1.0

# --- the canvas's PDF export and the PDF writer ------------------------------
echo
echo "== Canvas PDF export of an A4 page (768 x 1152 px), and the PDF writer (ms) =="
# The CSV report wants the same counters in every row: one run per kind.
bench bench_canvas 'BM_(WritePDF|Stage5PdfDocument|PlainJpegAndPdf)/largest:0$' "$work/canvas_pdf.csv"
bench bench_canvas 'BM_(RingPush|RestoreDefault|CreateJpg)/largest:0$' "$work/canvas_ring.csv"
bench bench_canvas 'BM_(Stage1Snapshot|Stage2ScratchWrite|Stage3BitmapFromPage|Stage4JpegWrite|PlainLibjpeg)/largest:0$' \
    "$work/canvas_stages.csv"
canvas() {  # <benchmark> [column]
    local v
    for f in "$work"/canvas_*.csv; do
        v=$(ours "$f" "BM_$1/largest:0" "${2:-real_time}")
        [ "$v" != nan ] && { echo "$v"; return; }
    done
    echo nan
}
row "" wall processor "" ""
for b in WritePDF CreateJpg Stage1Snapshot Stage2ScratchWrite Stage3BitmapFromPage Stage4JpegWrite Stage5PdfDocument \
    PlainLibjpeg PlainJpegAndPdf RingPush RestoreDefault; do
    row "$b" "$(canvas "$b")" "$(canvas "$b" cpu_time)" "" ""
done
echo "(the goal is on the wall time: the export waits for its PDF to reach the disk, the floor for its JPEG and its PDF)"
pdf=$(canvas WritePDF)
floor=$(canvas PlainJpegAndPdf)
goal_ratio canvas_pdf_a4_vs_libjpeg_plus_pdf "$pdf" "$floor" 2.0
bench bench_pdf '.' "$work/pdf.csv"
row "" "ours" "floor" ratio "each time with its own rate (median run)"
o=$(ours "$work/pdf.csv" BM_OnePagePdfAroundALargeJpeg) p=$(ours "$work/pdf.csv" BM_CopyTheJpegFile)
row "one page around a 2 MB JPEG" "$o" "$p" "$(ratio "$o" "$p")" "floor: copying the JPEG file the same safe way; $(ours "$work/pdf.csv" BM_OnePagePdfAroundALargeJpeg bytes_per_second | awk '{ printf "%.0f", $1 / 1048576 }') MiB/s beside $(ours "$work/pdf.csv" BM_CopyTheJpegFile bytes_per_second | awk '{ printf "%.0f", $1 / 1048576 }') MiB/s"
o=$(ours "$work/pdf.csv" BM_HundredPagesOfCells) p=$(ours "$work/pdf.csv" BM_WriteTheSameBytesAtOnce)
row "100 pages of text cells" "$o" "$p" "$(ratio "$o" "$p")" "floor: the same bytes in one buffered write; $(ours "$work/pdf.csv" BM_HundredPagesOfCells items_per_second | awk '{ printf "%.0f", $1 }') pages/s beside $(ours "$work/pdf.csv" BM_WriteTheSameBytesAtOnce items_per_second | awk '{ printf "%.0f", $1 }') pages/s"

bash "$here/bench/imaging/compare_imaging.sh" || echo "bench/imaging/compare_imaging.sh failed"
echo
echo "load: $(uptime)"
printf '%s\n' "${goals[@]}"
