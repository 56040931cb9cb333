#!/usr/bin/env bash
# Builds pwlgen.html and the native pwlgen, and times the page against the
# native process with bench/page_bench.js in Debian's chromium through
# playwright-core (installed by npm into a scratch folder; it downloads no
# browser). Given a git revision, it builds that revision's page too and
# times the four inputs, the phrase's pastes and the opening in both pages, run for run. Needs emscripten,
# chromium and npm. Not part of ctest.
#   bench/page_bench.sh [RUNS] [REVISION]
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
. "$src/tests/lib.sh"
need emcmake emscripten chromium chromium node nodejs npm npm

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build_page "$src" "$work/page"
base=()
if [ -n "${2:-}" ]; then
	mkdir "$work/base-src"
	git -C "$src" archive "$2" | tar -x -C "$work/base-src"
	build_page "$work/base-src" "$work/base"
	base=("$work/base/web/pwlgen.html")
fi
cmake -S "$src" -B "$work/native" -DBUILD_TESTING=OFF >/dev/null
cmake --build "$work/native" --target pwlgen >/dev/null
install_playwright "$work/node"
NODE_PATH=$work/node/node_modules node "$src/bench/page_bench.js" "$work/page/web/pwlgen.html" \
	"$work/native/pwlgen" "${1:-15}" "${base[@]}"
