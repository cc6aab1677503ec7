#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it; an optional
# argument is a project template (.ztv) to open.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_BUILD_TESTS=OFF >/dev/null
cmake --build "$here/build/release"
exec "$here/build/release/bin/Zentrova" "$@"
