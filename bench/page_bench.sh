#!/usr/bin/env bash
# Builds pwlgen.html and the native pwlgen, and times the page against the
# native process with bench/page_bench.js in Debian's chromium through
# playwright-core (installed by npm into a scratch folder; it downloads no
# browser). Needs emscripten, chromium and npm. Not part of ctest.
#   bench/page_bench.sh [RUNS]
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
. "$src/tests/lib.sh"
need emcmake emscripten chromium chromium node nodejs npm npm

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build_page "$src" "$work/page"
cmake -S "$src" -B "$work/native" -DBUILD_TESTING=OFF >/dev/null
cmake --build "$work/native" --target pwlgen >/dev/null
install_playwright "$work/node"
NODE_PATH=$work/node/node_modules node "$src/bench/page_bench.js" "$work/page/web/pwlgen.html" \
	"$work/native/pwlgen" "${1:-15}"
