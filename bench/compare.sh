#!/usr/bin/env bash
# Builds the benchmarks (Release, in build/compare), installs the peers they
# are measured against and runs every goal's pair on the same data in the
# same run: each of our figures beside a peer doing the same work, or beside
# a bound where no peer does. The two sides of a pair run interleaved for
# several rounds (ZV_COMPARE_ROUNDS, default 5), and a goal holds only where
# its worst round holds. ZV_COMPARE_LOAD=<n> runs the whole comparison beside
# n busy processes, a loaded machine that can be made again. Each goal is one
# line (bench/support/PairRounds.h and bench/support/rounds.sh print it):
#
#   GOAL <name> ours=<x><unit> peer=<y><unit> ratio=<r> target=<t> worst=<worst round>
#        spread=<min>..<max> rounds=<n> load=<one-minute load average> holds|misses
#
# (on one line). Ratios are ours over the peer, of times: below 1 we are
# faster. Each pair's rounds are printed above its goal line, and every goal
# line again at the end. The machine's load is printed beside each pair: on a
# busy machine the spread tells how far a figure can be trusted. Where a
# peer's figure is the difference of two runs (gnuplot's drawing: its whole
# run less its start-up), each is the least of ZV_PEER_RUNS runs (default
# 3) in every round.
#
# The image export, palette, filter and canvas PDF pairs are run by
# bench/imaging/compare_imaging.sh, which prints its goal lines the same way.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
export ZV_COMPARE_ROUNDS="${ZV_COMPARE_ROUNDS:-5}"

# The peers, installed by scripts/deps.sh as the build's packages are
# (psql comes with the test server; time measures its peak memory).
bash "$here/scripts/deps.sh" gnuplot-nox time

build="$here/build/compare"
export ZV_COMPARE_BUILD="$build"
echo "building the benchmarks in $build ..."
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_BUILD_TESTS=OFF -DZV_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j3 --target bench_chart bench_graph_fill bench_csv bench_road bench_server_query >/dev/null
bin="$build/bench"

work="$(mktemp -d)"
busy=()
stop_busy() { if [ "${#busy[@]}" -gt 0 ]; then kill "${busy[@]}" 2>/dev/null || true; wait "${busy[@]}" 2>/dev/null || true; fi; }
# The PostgreSQL server of the test services, started here unless it runs
# already (and then stopped at the end).
services_started=""
stop_services() { if [ -n "$services_started" ]; then bash "$here/scripts/test-services.sh" stop >/dev/null 2>&1 || true; fi; }
trap 'stop_busy; stop_services; rm -rf "$work"' EXIT
# A run under a known load: ZV_COMPARE_LOAD busy processes (each one core's
# worth of spinning) run beside every pair, from the first to the last.
for _ in $(seq "${ZV_COMPARE_LOAD:-0}"); do
    sh -c 'while :; do :; done' &
    busy+=($!)
done
if [ "${#busy[@]}" -gt 0 ]; then echo "under a load of ${#busy[@]} busy processes beside the pairs"; fi
export QT_QPA_PLATFORM=offscreen
export ZV_GOALS="$work/goals.txt"
: >"$ZV_GOALS"
# shellcheck source=support/rounds.sh
source "$here/bench/support/rounds.sh"
echo "load: $(uptime)"

# Goal lines a benchmark program printed go to the list at the end.
keep_goals() { tee "$work/out.txt"; grep '^GOAL ' "$work/out.txt" >>"$ZV_GOALS" || true; }

# --- chart: a million rows from a CSV file to a PNG file, against gnuplot ----
echo
echo "== Chart of 1,000,000 rows x 2 series on a 2480 x 1754 page, CSV file to PNG file =="
echo "ours: a fresh process reads table.csv, fills a new chart (its automatic scale worked out), draws and writes the PNG;"
echo "gnuplot: draws our reduction of the same figures (line.bin, bar.bin: first, low, high and last of each pixel column"
echo "of the page's width) and writes its PNG, less its own start-up (each the least of $zv_peer_runs runs in turns);"
echo "each side's figure in a round the least of $zv_peer_runs runs"
"$bin/bench_graph_fill" --dump-csv="$work/table.csv" 2>/dev/null
"$bin/bench_graph_fill" --dump-reduced="$work" 2>/dev/null
gnuplot_head="set terminal pngcairo size 2480,1754 font 'DejaVu Sans,24'; set output 'gnuplot.png'; set xlabel 'Row'; set ylabel 'Units'; set grid ytics; set style fill solid"
reduced="binary format='%float64%float64%float64'"
gnuplot_plot_line="plot 'line.bin' $reduced using 1:2 with lines title 'Demand', '' $reduced using 1:3 with lines title 'Supply'"
gnuplot_plot_bar="set boxwidth $((1000000 / 2480)); plot 'bar.bin' $reduced using 1:2 with boxes title 'Demand', '' $reduced using 1:3 with boxes title 'Supply'"
ours_png() {
    zv_least_of_runs "$zv_peer_runs" "'$bin/bench_graph_fill' --csv-to-png='$1' --csv='$work/table.csv' --png='$work/ours.png'"
}
# gnuplot's drawing: its whole run less its start-up alone (the terminal
# set up, nothing plotted). Each is the least of several runs taken in
# turns: one run of either that the machine holds up would otherwise move
# the difference by more than the drawing takes.
gnuplot_png() {
    local plot="gnuplot_plot_$1" start full
    read -r start full < <(zv_least_of_turns "$zv_peer_runs" "cd '$work' && gnuplot -e \"\$gnuplot_head\"" \
        "cd '$work' && gnuplot -e \"\$gnuplot_head; \$$plot\"")
    awk -v a="$full" -v b="$start" 'BEGIN { v = a - b; if (v < 0) v = 0; printf "%.2f\n", v }'
}
for kind in line bar; do
    zv_pair_rounds "chart_csv_to_png_${kind}_1M_vs_gnuplot" 0.5 "ours_png $kind" "gnuplot_png $kind" ours gnuplot
done

# --- chart fill ----------------------------------------------------------------
echo
echo "== Chart fill from the record list, 1,000,000 rows x 2 values (and the row labels), beside a bare from_chars pass =="
"$bin/bench_graph_fill" --goals 2>/dev/null | keep_goals

# --- CSV read, the record table, and the read with a fill -----------------------
echo
echo "== CSV of 1,000,000 rows x 6 columns into the record table (warm: the file in the page cache) =="
"$bin/bench_road" --write-csv="$work/road.csv" 2>/dev/null
"$bin/bench_csv" --goals="$work/road.csv" 2>/dev/null | keep_goals

# --- the user's road -------------------------------------------------------------
echo
echo "== The user's road through the whole program, offscreen, a fresh process per round (ms) =="
echo "1,000,000 rows x 6 columns (CSV): import, Plot (the designer's first open, until painted), a repaint of its chart,"
echo "OK, Done, PDF, PNG, the project reopened; peak memory above the process before the import, over the file"
steps=(import plot designer_repaint ok done pdf png template_reopen)
declare -A figures
loads=()
printf '  %-6s' round; printf ' %10s' "${steps[@]}" peak/file; printf '   load\n'
for round in $(seq "$zv_rounds"); do
    "$bin/bench_road" --csv="$work/road.csv" 2>/dev/null >"$work/road.txt" || { echo "  the road failed"; cat "$work/road.txt"; }
    loads+=("$(zv_load)")
    printf '  %-6s' "$round"
    for step in "${steps[@]}"; do
        v=$(awk -v k="${step}_ms" '$1 == "ROAD" && $2 == k { print $3 }' "$work/road.txt")
        figures[$step]+="${v:-nan} "
        printf ' %10s' "${v:-nan}"
    done
    v=$(awk '$1 == "ROAD" && $2 == "peak_per_file" { print $3 }' "$work/road.txt")
    figures[peak]+="${v:-nan} "
    printf ' %10s   %s\n' "${v:-nan}" "${loads[-1]}"
done
road_load=$(zv_mean "${loads[@]}")
zv_bound_goal designer_first_open_1M_6_columns ms at-most 60 "$road_load" "${figures[plot]}"
zv_bound_goal designer_repaint_1M ms at-most 5 "$road_load" "${figures[designer_repaint]}"
import_and_plot=$(paste -d' ' <(tr ' ' '\n' <<<"${figures[import]}") <(tr ' ' '\n' <<<"${figures[plot]}") |
    awk 'NF == 2 { printf "%s ", $1 + $2 }')
zv_ratio_goal template_reopen_1M_vs_import_and_plot ms 1.5 "$road_load" "${figures[template_reopen]}" "$import_and_plot"
zv_bound_goal road_peak_memory_per_file x at-most 2.3 "$road_load" "${figures[peak]}"

# --- a million rows from PostgreSQL into the data view, against psql -At ------------
echo
echo "== 1,000,000 rows x 5 columns (integer, text, numeric, double, date) from PostgreSQL, a fresh process per run =="
echo "ours: from the data view's query button until the record list holds every row and the window has painted;"
echo "psql -At: the same text, its whole run, output to /dev/null; each side's time the least of $zv_peer_runs runs,"
echo "its peak memory (the whole process's) the most of them"
services="${ZV_TEST_SERVICES_DIR:-/tmp/zentrova-test-services}"
if ! { [ -f "$services/postgres.port" ] && pg_isready -q -h 127.0.0.1 -p "$(cat "$services/postgres.port")" -t 2; }; then
    bash "$here/scripts/test-services.sh" start >/dev/null && services_started=1
fi
export ZV_BENCH_PG_PORT="$(cat "$services/postgres.port" 2>/dev/null || echo 0)"
server_query="select id, region, amt, ratio, d from big where id <= 1000000"
if "$bin/bench_server_query" --make-table; then
    # One side's runs: "<least ms> <most peak KiB>", or nothing when a run failed.
    query_runs() {  # <side>
        local times=() peaks=() t p start end
        for _ in $(seq "$zv_peer_runs"); do
            if [ "$1" = ours ]; then
                read -r t p < <("$bin/bench_server_query" --run 2>/dev/null) || return 0
            else
                start=$(date +%s%N)
                PGPASSWORD=zvtest-pw /usr/bin/time -f '%M' -o "$work/psql.peak" \
                    psql -X -At -h 127.0.0.1 -p "$ZV_BENCH_PG_PORT" -U zvtest -d zvbench -c "$server_query" >/dev/null || return 0
                end=$(date +%s%N)
                t=$(awk -v d="$((end - start))" 'BEGIN { printf "%.1f", d / 1e6 }')
                p=$(tail -1 "$work/psql.peak")
            fi
            [ -n "$t" ] && [ -n "$p" ] || return 0
            times+=("$t"); peaks+=("$p")
        done
        printf '%s %s\n' "$(printf '%s\n' "${times[@]}" | sort -g | head -1)" "$(printf '%s\n' "${peaks[@]}" | sort -g | tail -1)"
    }
    query_runs ours >/dev/null; query_runs psql >/dev/null  # warm-up
    q_ours=(); q_peer=(); m_ours=(); m_peer=(); loads=()
    for round in $(seq "$zv_rounds"); do
        if [ $((round % 2)) -eq 1 ]; then o=$(query_runs ours); p=$(query_runs psql); else p=$(query_runs psql); o=$(query_runs ours); fi
        read -r ot om <<<"${o:-nan nan}"; read -r pt pm <<<"${p:-nan nan}"
        q_ours+=("$ot"); q_peer+=("$pt")
        m_ours+=("$(awk -v k="$om" 'BEGIN { if (k == "nan") print "nan"; else printf "%.0f", k / 1024 }')")
        m_peer+=("$(awk -v k="$pm" 'BEGIN { if (k == "nan") print "nan"; else printf "%.0f", k / 1024 }')")
        loads+=("$(zv_load)")
        printf '  round %d: ours %s ms, peak %s MiB | psql %s ms, peak %s MiB | load %s\n' "$round" "$ot" "${m_ours[-1]}" "$pt" "${m_peer[-1]}" "${loads[-1]}"
    done
    query_load=$(zv_mean "${loads[@]}")
    zv_ratio_goal server_query_1M_5_columns_vs_psql ms 1.5 "$query_load" "${q_ours[*]}" "${q_peer[*]}"
    zv_ratio_goal server_query_1M_5_columns_peak_vs_psql MiB 2 "$query_load" "${m_ours[*]}" "${m_peer[*]}"
else
    echo "  the table could not be made on the test server (scripts/test-services.sh start)"
    zv_emit "GOAL server_query_1M_5_columns_vs_psql ours=- peer=- ratio=- target=<=1.50 worst=- spread=- rounds=0 load=- misses"
    zv_emit "GOAL server_query_1M_5_columns_peak_vs_psql ours=- peer=- ratio=- target=<=2.00 worst=- spread=- rounds=0 load=- misses"
fi

# --- the big-file road: the same rows below 1 GiB and past 2 GiB --------------------
big_small_mb="${ZV_BIG_FILE_SMALL_MB:-950}"
big_large_mb="${ZV_BIG_FILE_LARGE_MB:-2400}"
# Runs of each size in a round: a reopening of gigabytes on a shared
# machine varies by half and more from run to run.
big_runs="${ZV_BIG_FILE_RUNS:-5}"
echo
echo "== A project over a CSV file of the same plain rows at $big_small_mb MB and at $big_large_mb MB, reopened from the start"
echo "screen (read, chart filled, designer painted), a fresh process per reopening, the two sizes in turns =="
echo "time per GB (10^9 bytes), the file in the page cache, the least of $big_runs runs in each round (a fresh process"
echo "meets gigabytes of memory the machine has to back again), and peak memory above the start screen over the file's"
echo "size, the most of them"
cmake --build "$build" -j3 --target bench_bigfile >/dev/null
"$bin/bench_bigfile" --write-csv="$work/big_small.csv" --mb="$big_small_mb"
"$bin/bench_bigfile" --write-csv="$work/big_large.csv" --mb="$big_large_mb"
# One reopening of a size (the file in the page cache, as a file just
# written or read is: the machine's other work may have pushed some of it
# out): its time per GB and peak per file size.
big_run() {  # <small|large>
    cat "$work/big_$1.csv" >/dev/null
    "$bin/bench_bigfile" --reopen="$work/big_$1.csv" 2>/dev/null >"$work/big.txt" || echo "  the $1 reopening failed" >&2
    echo "$(awk '$1 == "BIG" && $2 == "ms_per_GB" { print $3 }' "$work/big.txt") $(awk '$1 == "BIG" && $2 == "peak_per_file" { print $3 }' "$work/big.txt")"
}
# The least of a round's times, the most of its peaks.
least() { printf '%s\n' "$@" | sort -g | head -1; }
most() { printf '%s\n' "$@" | sort -g | tail -1; }
declare -A big
big_loads=()
printf '  %-6s %14s %14s %16s %16s   load\n' round "small ms/GB" "large ms/GB" "small peak/file" "large peak/file"
for round in $(seq "$zv_rounds"); do
    # The two sizes in turns within the round, the one that starts
    # changing each round, so that a neighbour's burst falls on both.
    sizes=(small large)
    if [ $((round % 2)) -eq 0 ]; then sizes=(large small); fi
    declare -A ms=() peak=()
    for _ in $(seq "$big_runs"); do
        for size in "${sizes[@]}"; do
            read -r m p < <(big_run "$size")
            ms[$size]+="${m:-nan} "
            peak[$size]+="${p:-nan} "
        done
    done
    for size in small large; do
        # shellcheck disable=SC2086
        ms[$size]=$(least ${ms[$size]})
        # shellcheck disable=SC2086
        peak[$size]=$(most ${peak[$size]})
        big[${size}_ms]+="${ms[$size]} "
        big[${size}_peak]+="${peak[$size]} "
    done
    big_loads+=("$(zv_load)")
    printf '  %-6s %14s %14s %16s %16s   %s\n' "$round" "${ms[small]}" "${ms[large]}" "${peak[small]}" \
        "${peak[large]}" "${big_loads[-1]}"
done
rm -f "$work/big_small.csv" "$work/big_large.csv"
big_load=$(zv_mean "${big_loads[@]}")
zv_ratio_goal "big_file_reopen_time_per_GB_${big_large_mb}MB_vs_${big_small_mb}MB" ms/GB 1.3 "$big_load" \
    "${big[large_ms]}" "${big[small_ms]}"
zv_bound_goal "big_file_reopen_peak_per_file_${big_large_mb}MB" x at-most 2.0 "$big_load" "${big[large_peak]}"

# --- one frame of the designer's turning 3D chart ----------------------------------
echo
echo "== One frame of the designer's turning 3D chart, twelve rows, per 3D type (ms) =="
"$bin/bench_chart" --benchmark_filter='TwelveRows_3DFrame' --benchmark_repetitions="$zv_rounds" \
    --benchmark_format=csv 2>/dev/null | sed -n '/^name,/,$p' >"$work/frames.csv"
frame_load=$(zv_load)
for type in $(awk -F, 'NR > 1 { n = $1; gsub(/"/, "", n); split(n, p, "/"); print p[2] }' "$work/frames.csv" | sort -u); do
    times=$(awk -F, -v t="$type" 'NR > 1 { n = $1; gsub(/"/, "", n); split(n, p, "/");
        if (p[2] == t && n !~ /_(mean|median|stddev|cv)$/) { v = $3; if ($5 ~ /ns/) v /= 1e6; else if ($5 ~ /us/) v /= 1e3; printf "%.3f ", v } }' "$work/frames.csv")
    zv_bound_goal "chart_3d_frame_type$type" ms at-most 2 "$frame_load" "$times"
done

# --- image export, palettes, filters, the canvas PDF ---------------------------------
# Run once: its rounds and figures are printed as they come, and its goal
# lines join the list at the end.
bash "$here/bench/imaging/compare_imaging.sh" | keep_goals || echo "bench/imaging/compare_imaging.sh failed"
echo
echo "load: $(uptime)"
awk '!seen[$0]++' "$ZV_GOALS"
