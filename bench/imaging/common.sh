# Sourced by the imaging bench scripts: builds the benchmark program
# (Release) and names the tools. Sets `bench_imaging`, `convert`,
# `identify`, and `best_time` (the best of three runs of a command line,
# run in the folder `$work`, in seconds).
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$here/build/bench"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_BUILD_TESTS=OFF -DZV_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j4 --target bench_imaging >/dev/null
bench_imaging="$build/bench/bench_imaging"
convert=/usr/bin/convert   # ImageMagick itself
identify=/usr/bin/identify

best_time() {
    local best=999999
    for _ in 1 2 3; do
        local t0 t1
        t0=$(date +%s.%N); (cd "$work" && eval "$1") >/dev/null 2>&1; t1=$(date +%s.%N)
        best=$(awk -v a="$best" -v b="$(awk -v x="$t0" -v y="$t1" 'BEGIN{print y-x}')" 'BEGIN{print (b<a)?b:a}')
    done
    echo "$best"
}

# The value of a column of our benchmark CSV for a benchmark's median row.
ours_column() {  # <csv> <benchmark name> <column>
    awk -F, -v n="\"$2_median\"" -v col="$3" 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == col) c = i }
        $1 == n { print $c }' "$1"
}
