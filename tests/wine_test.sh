#!/usr/bin/env bash
# Cross-builds pwlgen.exe with MinGW-w64 and runs end-to-end cases on it under
# wine, where every newline of the prompts, the messages and PWL_File1.txt
# must come out as CR LF. Exits 77, which ctest reports as skipped, when the
# cross compiler or wine is missing.
#   wine_test.sh SOURCE_DIR CROSS_BUILD_DIR RUN_TEST_EXE
set -euo pipefail
src=$1 build=$2 run_test=$3

missing=()
command -v x86_64-w64-mingw32-g++ >/dev/null || missing+=("x86_64-w64-mingw32-g++ (g++-mingw-w64-x86-64)")
command -v wine >/dev/null || missing+=("wine")
if [ ${#missing[@]} -gt 0 ]; then
	echo "skipped: not found: ${missing[*]}"
	# CI installs both, so there a missing tool is a failure
	[ "${CI:-}" = true ] && exit 1
	exit 77
fi

cmake -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" \
	-DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"

# a wine prefix of this run's own, and no wineserver left behind
scratch=$(mktemp -d)
export WINEPREFIX=$scratch/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" TMPDIR=$scratch
cleanup() {
	wineserver -k >/dev/null 2>&1 || true
	wineserver -w >/dev/null 2>&1 || true
	rm -rf "$scratch"
}
trap cleanup EXIT
wine wineboot --init >/dev/null 2>&1

cases=(
	Cases/Writes.File/Example
	Cases/Writes.File/Count100
	Cases/Writes.File/CrLfInput
	Cases/Writes.File/EmptyInput
	Cases/Writes.File/PercentAsText
	Cases/Refuses.KeepsEarlierFile/CountTooHigh
	Cases/Refuses.KeepsEarlierFile/PhraseTooLong
	Run.FileCannotBeOpened
	Run.AnswersEachPromptThroughPipes
)
filter=$(IFS=:; echo "${cases[*]}")
PWLGEN_LAUNCHER=wine PWLGEN_EXE="$build/pwlgen.exe" PWLGEN_CRLF=1 \
	"$run_test" --gtest_filter="$filter"
