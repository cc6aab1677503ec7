#!/usr/bin/env bash
# The imaging pairs: each of our operations beside a peer doing the same
# work, the two taking turns in one process, round after round (a fresh
# process per turn for the first PDF export), each printed with the spread
# of its rounds and the machine's load:
#   - PNG export of the canvas page, end to end (snapshot, encode, flush),
#     against libpng, and its file's size; libdeflate's plain PNG beside;
#   - TIFF export, end to end, against one plain write of the pixels;
#   - the optimal 256-colour palette against libimagequant (speed 10, one
#     thread), and its quality (PSNR);
#   - Blur and Sharpen against a one-thread copy of the page, Soften
#     against Blur, libvips's convolution beside them;
#   - the GIF writer against giflib on the same palette indices;
#   - the canvas's PDF export, the first of a fresh program, against
#     libjpeg into memory, the PDF's bytes and one flush.
# Ends with one line per goal:
#
#   GOAL <name> ours=<x> peer=<y> ratio=<r> target=<t> worst=<worst round>
#        spread=<min>..<max> rounds=<n> load=<l> holds|misses
#
# A goal holds only when its worst round holds. Rounds: ZV_PAIR_ROUNDS
# (else ZV_COMPARE_RUNS, else 7); turns of each side a round:
# ZV_PAIR_TURNS (3). bench/compare.sh runs this script.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
export ZV_PAIR_ROUNDS="${ZV_PAIR_ROUNDS:-${ZV_COMPARE_RUNS:-7}}"

# The build's own packages, and the peers linked into the pair programs.
bash "$here/scripts/deps.sh"
bash "$here/scripts/deps.sh" --bench

build="$here/build/compare"
echo "building the imaging pairs in $build ..."
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_BUILD_TESTS=OFF -DZV_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j3 --target bench_imaging bench_image_export bench_canvas >/dev/null
bin="$build/bench"
export QT_QPA_PLATFORM=offscreen

out="$(mktemp)"
trap 'rm -f "$out"' EXIT
echo
echo "== Imaging pairs (ours beside the peer, in turns; rounds: $ZV_PAIR_ROUNDS) =="
echo "load: $(uptime)"
status=0
for program in bench_image_export bench_imaging bench_canvas; do
    "$bin/$program" --pairs 2>/dev/null | tee -a "$out" | grep -v '^GOAL' || status=1
done
echo
grep '^GOAL' "$out" || status=1
exit $status
