#!/usr/bin/env bash
# Cross-builds pwlgen.exe with MinGW-w64 and checks it under wine, in a wine
# prefix of its own: end-to-end cases, where every newline of the prompts,
# the messages and PWL_File1.txt must come out as CR LF, and UTF-8 passes
# through; a refused argument beyond ASCII echoed as given; the window of
# its own that waits for Enter, what is typed there written as UTF-8, and
# the console shared with cmd that does not wait (in tmux, wine_window.sh);
# the version resource and the icon; then the ZIP that cpack makes, and its
# installer (wine_install.sh). Skipped where a tool is missing.
#   wine_test.sh SOURCE_DIR CROSS_BUILD_DIR RUN_TEST_EXE VERSION
set -euo pipefail
src=$1 build=$2 run_test=$3 version=$4

. "$src/tests/lib.sh"
need x86_64-w64-mingw32-g++ g++-mingw-w64-x86-64 wine wine makensis nsis unzip unzip file file \
	tmux tmux Xvfb xvfb xdotool xdotool wrestool icoutils emcmake emscripten xwd x11-apps \
	pnmtopng netpbm localedef libc-bin

# the packages ship the browser page, built first
build_page "$src" "${build}-page"
page=${build}-page/web/pwlgen.html
cmake -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" \
	-DCMAKE_BUILD_TYPE=Release -DPWLGEN_PAGE="$page" >/dev/null
cmake --build "$build"

# A wine prefix of this run's own, and no wineserver left behind. A fresh
# prefix links Documents and Desktop to $HOME, and wine's menu mirroring
# would write under it: both stay in the scratch folder.
scratch=$(mktemp -d)
mkdir "$scratch/home"
export WINEPREFIX=$scratch/wine WINEDEBUG=-all TMPDIR=$scratch HOME=$scratch/home
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
xvfb=
cleanup() {
	tmux -S "$scratch/tmux" kill-server >/dev/null 2>&1 || true
	wineserver -k >/dev/null 2>&1 || true
	wineserver -w >/dev/null 2>&1 || true
	[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
	rm -rf "$scratch"
}
trap cleanup EXIT

# Wine's own programs named bare, "wine reg", go through start.exe and
# ShellExecuteEx, which under load now and then fails with "Internal error"
# and runs nothing; by their path wine's loader starts them itself.
system32='C:\windows\system32'
wine() {
	case $1 in
	reg | cmd | start | winepath | wineboot) command wine "$system32\\$1.exe" "${@:2}" ;;
	*) command wine "$@" ;;
	esac
}
winepath() { wine winepath "$@"; }
# win_env NAME: the Unix path of the folder in the Windows variable NAME
win_env() { winepath -u "$(wine cmd /c "echo %$1%" | tr -d '\r')"; }
wine wineboot --init >/dev/null 2>&1

# run_cases EXE CASE...: the end-to-end cases on EXE under wine, which takes
# the arguments' bytes in the locale's character set
run_cases() {
	local exe=$1
	shift
	local filter
	filter=$(IFS=:; echo "$*")
	LC_ALL=C.UTF-8 PWLGEN_LAUNCHER=wine PWLGEN_EXE="$exe" PWLGEN_CRLF=1 "$run_test" \
		--gtest_filter="$filter"
}

# the example, as pwlgen.exe writes it
example() {
	printf 'PWL(0 {Unom} {pst_rst_dly }\r\n'
	for n in $(seq 12); do printf '{U%-2d} +1m\r\n' "$n"; done
	printf '{Unom} +40 {Unom})'
}
example > "$scratch/example"

run_cases "$build/pwlgen.exe" \
	Cases/Writes.File/Example \
	Cases/Writes.File/Count100 \
	Cases/Writes.File/CrLfInput \
	Cases/Writes.File/EmptyInput \
	Cases/Writes.File/PercentAsText \
	Cases/Writes.File/Utf8AsSent \
	Cases/Refuses.KeepsEarlierFile/PhraseTooLongInBytes \
	Cases/Refuses.KeepsEarlierFile/CountTooHigh \
	Cases/Refuses.KeepsEarlierFile/PhraseTooLong \
	Cases/Refuses.KeepsEarlierFile/UnknownArgument \
	Cases/Refuses.KeepsEarlierFile/UnknownArgumentBeyondAscii \
	Cases/Answers.WithoutDialogue/Version \
	Cases/Answers.WithoutDialogue/Help \
	Run.WindowsOnlyArguments \
	Run.FileCannotBeOpened \
	Run.AnswersEachPromptThroughPipes

# The template expansion links with only the layers below it, as
# expansion_test does on a native Windows build, and numbers the example.
mkdir "$scratch/expansion"
printf '%s\n' '#include "expansion.h"' '#include <cstring>' 'char one_string[PHRASE_SIZE];' \
	'int main() { strcpy(one_string, "{Uj} +1m"); decalage(12); rediger(12); }' \
	> "$scratch/expansion/alone.cpp"
x86_64-w64-mingw32-g++ -std=c++17 -I"$src/src" "$scratch/expansion/alone.cpp" \
	"$build/libpwl_expansion.a" "$build/libpwl_echec.a" -lshell32 -lole32 -luuid -static \
	-o "$scratch/expansion/alone.exe"
(cd "$scratch/expansion" && wine ./alone.exe)
cmp "$scratch/example" "$scratch/expansion/PWL_File1.txt" ||
	fail "the expansion linked alone wrote another file"
echo "ok: the expansion links on its own"

# version_check EXE NAME|VALUE|...: the version resource that Explorer's
# Properties show of EXE holds each pair
version_check() {
	local exe=$1 resource pair
	shift
	resource=$(wrestool -x --raw -t 16 "$exe" | strings -el | tr '\n' '|')
	for pair in "$@"; do
		grep -Fq "|$pair" <<< "|$resource" ||
			fail "the version resource of $(basename "$exe") lacks $pair: $resource"
	done
}
version_check "$build/pwlgen.exe" "ProductName|pwlgen|" "FileVersion|$version|" \
	"ProductVersion|$version|" "OriginalFilename|pwlgen.exe|"
echo "ok: the version resource"

# icon_check EXE: EXE carries pwlgen's icon, at every size of cmake/pwlgen.ico
icon_check() {
	local got want
	got=$(wrestool -x -t 14 "$1" > "$scratch/icon.ico" && icotool -l "$scratch/icon.ico" |
		sed 's/--index=[0-9]* //' | sort)
	want=$(icotool -l "$src/cmake/pwlgen.ico" | sed 's/--index=[0-9]* //' | sort)
	[ -n "$want" ] && [ "$got" = "$want" ] ||
		fail "$(basename "$1") has no pwlgen icon; its icons:"$'\n'"$got"
}
icon_check "$build/pwlgen.exe"
echo "ok: the icon of pwlgen.exe"

. "$src/tests/wine_window.sh"
window_tests "$build/pwlgen.exe"

# strip stamps the time into each exe's header; one SOURCE_DATE_EPOCH gives
# the ZIP and the installer the same pwlgen.exe
(cd "$build" && SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date +%s)} cpack >/dev/null)
name=pwlgen-$version-win64
zip=$build/$name.zip installer=$build/$name.exe
shipped=(pwlgen.exe README.txt LICENSE.txt pwlgen.html)

# The ZIP: the stripped console exe, the README, the license and the page,
# at its root, so that Explorer's "Extract All" gives one folder of them.
listed=$(unzip -Z1 "$zip" | sort)
expected=$(printf "%s\n" "${shipped[@]}" | sort)
[ "$listed" = "$expected" ] || fail "the ZIP holds"$'\n'"$listed"$'\n'"instead of"$'\n'"$expected"
unzipped=$scratch/zip
unzip -q "$zip" -d "$unzipped"
file "$unzipped/pwlgen.exe" | grep -q 'PE32+ executable (console) x86-64 (stripped to external PDB)' ||
	fail "pwlgen.exe in the ZIP: $(file -b "$unzipped/pwlgen.exe")"
# Notepad's lines: CR LF, and the texts as kept with LF in the sources
for f in README.txt LICENSE.txt; do
	! LC_ALL=C grep -q $'[^\r]$\|^$' "$unzipped/$f" || fail "$f has an LF without a CR before it"
done
sed -e "s/@PROJECT_VERSION@/$version/g" -e 's/$/\r/' "$src/docs/README-windows.txt" |
	cmp - "$unzipped/README.txt"
# with the page, the notice of dygraphs, which draws its chart
{ cat "$src/LICENSE"; echo; cat "$src/web/dygraphs-license.txt"; } | sed 's/$/\r/' |
	cmp - "$unzipped/LICENSE.txt"
cmp "$unzipped/pwlgen.html" "$page"
run_cases "$unzipped/pwlgen.exe" Cases/Writes.File/Example
echo "ok: the ZIP"

# The installer: 64-bit, with its icon and version resource, and a
# manifest that asks for no elevation, since it installs for the user by
# default.
file "$installer" | grep -q 'PE32+ executable' || fail "the installer: $(file -b "$installer")"
icon_check "$installer"
version_check "$installer" "ProductName|pwlgen|" "FileVersion|$version|" \
	"ProductVersion|$version|" "FileDescription|pwlgen installer|" \
	"LegalCopyright|$(grep -m1 '^Copyright' "$src/LICENSE")|"
manifest=$(wrestool -x --raw -t 24 "$installer" | tr -d '\0')
grep -q "requestedExecutionLevel level=\"asInvoker\"" <<< "$manifest" ||
	fail "the installer's manifest asks for more than the user's rights: $manifest"
echo "ok: the installer's icon, version resource and manifest"

. "$src/tests/wine_install.sh"
install_tests
