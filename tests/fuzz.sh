#!/usr/bin/env bash
# Fuzzes pwlgen's standard input with AFL++ on an AddressSanitizer + UBSan
# build, from the seeds and the dictionary in tests/fuzz/. Fails on any
# crash or hang; prints the executions done and the paths found.
#   tests/fuzz.sh SECONDS [WORK_DIR]
# WORK_DIR (default: a new temporary folder) keeps the build and the
# findings; a crash is replayed with WORK_DIR/build/pwlgen < CRASH_FILE.
set -euo pipefail
seconds=${1:?usage: tests/fuzz.sh SECONDS [WORK_DIR]}
src=$(cd "$(dirname "$0")/.." && pwd)

for tool in afl-fuzz afl-clang-fast++; do
	command -v "$tool" >/dev/null || { echo "fuzz.sh: $tool not found (Debian: afl++)"; exit 1; }
done

work=${2:-$(mktemp -d)}
mkdir -p "$work/run"
work=$(cd "$work" && pwd)

AFL_USE_ASAN=1 AFL_USE_UBSAN=1 AFL_QUIET=1 cmake -S "$src" -B "$work/build" \
	-DCMAKE_CXX_COMPILER=afl-clang-fast++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DBUILD_TESTING=OFF >/dev/null
AFL_USE_ASAN=1 AFL_USE_UBSAN=1 AFL_QUIET=1 cmake --build "$work/build" --target pwlgen >/dev/null

# pwlgen writes PWL_File1.txt where it runs
cd "$work/run"
rm -rf "$work/findings"
export AFL_SKIP_CPUFREQ=1 AFL_NO_UI=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_NO_AFFINITY=1
if ! afl-fuzz -i "$src/tests/fuzz/seeds" -o "$work/findings" -x "$src/tests/fuzz/pwlgen.dict" \
	-V "$seconds" -t 2000 -m none -- "$work/build/pwlgen" > "$work/afl.log" 2>&1; then
	tail -n 30 "$work/afl.log"
	echo "fuzz.sh: afl-fuzz failed; its log: $work/afl.log"
	exit 1
fi

stats=$work/findings/default/fuzzer_stats
stat() { awk -v k="$1" '$1 == k { print $3 }' "$stats"; }
crashes=$(stat saved_crashes) hangs=$(stat saved_hangs)
echo "fuzz.sh: $(stat execs_done) executions in $(stat run_time) s, $(stat corpus_count) paths found, $crashes crashes, $hangs hangs"
if [ "$crashes" != 0 ] || [ "$hangs" != 0 ]; then
	ls "$work/findings/default/crashes" "$work/findings/default/hangs"
	echo "fuzz.sh: replay with: $work/build/pwlgen < FILE"
	exit 1
fi
[ -n "${2:-}" ] || rm -rf "$work"
