# Sourced by gallery.sh: builds the imaging benchmark program (Release) and
# names the tools. Sets `bench_imaging` and `convert`.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$here/build/bench"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_BUILD_TESTS=OFF -DZV_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j4 --target bench_imaging >/dev/null
bench_imaging="$build/bench/bench_imaging"
convert=/usr/bin/convert   # ImageMagick itself
