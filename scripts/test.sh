#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers and runs
# every test.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
jobs=$(nproc)
# The benchmarks are built too (not run: speed is measured by bench/compare.sh),
# so that a change to the windows they drive cannot leave them broken.
cmake -S "$here" -B "$here/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON -DZV_BUILD_TESTS=ON -DZV_BUILD_BENCH=ON >/dev/null
cmake --build "$here/build/test" -j "$jobs"
# Without the database server its tests skip; under CI (CI=true) they
# must run, so a server that cannot start fails the run here.
if ! "$here/scripts/test-services.sh" start; then
  if [ "${CI:-}" = "true" ]; then
    echo "test.sh: the test services did not start; under CI that fails the run" >&2
    exit 1
  fi
fi
cd "$here/build/test"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j "$jobs" --timeout 300 "$@"
