#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need;
# with --bench, the libraries the benchmarks' imaging pairs link beside ours
# (libimagequant for the palette, libvips for the filters; a configure
# without -DZV_BUILD_BENCH=ON never looks for them); or, given package names,
# those packages instead (bench/compare.sh brings its peer programs this
# way). Runs as root (or through sudo); does nothing when everything is there.
set -euo pipefail
packages=("$@")
if [ "${1:-}" = "--bench" ]; then
  packages=(libimagequant-dev libvips-dev)
fi
[ ${#packages[@]} -gt 0 ] || packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev libxcb1-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libjpeg-dev libpng-dev libdeflate-dev libgif-dev libtiff-dev
  mdbtools mdbtools-dev libfreexl-dev unixodbc unixodbc-dev tdsodbc
  libsqlite3-dev sqlite3 postgresql libpq-dev pgbouncer
  xvfb xauth fonts-dejavu-core openbox x11-utils xclip xdotool
  gnuplot-nox
  qpdf poppler-utils clang libclang-rt-dev
  cups printer-driver-cups-pdf chromium xdg-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
