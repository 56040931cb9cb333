#!/usr/bin/env bash
# The test line: on Debian and Ubuntu, as root, installs what the tests need
# where it is missing (GoogleTest, and the tools of the tests that are
# otherwise skipped), then builds pwlgen with its tests and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
command -v x86_64-w64-mingw32-g++ >/dev/null || need+=(g++-mingw-w64-x86-64)
command -v wine >/dev/null || need+=(wine wine64)
command -v makensis >/dev/null || need+=(nsis)
command -v unzip >/dev/null || need+=(unzip)
command -v file >/dev/null || need+=(file)
command -v ngspice >/dev/null || need+=(ngspice)
command -v mandoc >/dev/null || need+=(mandoc)
command -v tmux >/dev/null || need+=(tmux)
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
command -v wrestool >/dev/null || need+=(icoutils)
command -v osslsigncode >/dev/null || need+=(osslsigncode)
command -v openssl >/dev/null || need+=(openssl)
command -v xwd >/dev/null || need+=(x11-apps)
command -v pnmtopng >/dev/null || need+=(netpbm)
[ -f /usr/share/i18n/locales/fr_FR ] || need+=(locales)
command -v emcmake >/dev/null || need+=(emscripten)
command -v chromium >/dev/null || need+=(chromium)
command -v npm >/dev/null || need+=(npm)
[ -f /usr/share/javascript/dygraphs/dygraph.min.js ] || need+=(libjs-dygraphs)
if [ ${#need[@]} -gt 0 ]; then
	if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
		apt-get update
		DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
	else
		echo "tests/run.sh: not installed: ${need[*]}; run as root to install them with apt-get"
	fi
fi

# the tool as the Quick start and the packages build it
cmake -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
cmake --build build -j 4
ctest --test-dir build -j 4 --output-on-failure
