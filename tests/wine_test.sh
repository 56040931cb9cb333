#!/usr/bin/env bash
# Cross-builds pwlgen.exe with MinGW-w64 and checks it under wine, in a wine
# prefix of its own: end-to-end cases, where every newline of the prompts,
# the messages and PWL_File1.txt must come out as CR LF, and UTF-8 passes
# through; the expansion linked on its own; the version resource and the
# icon; the window of its own that waits for Enter, what is typed there
# written as UTF-8, and the console shared with cmd that does not wait
# (wine_window.sh); then the ZIP that cpack makes, and its installer
# (wine_install.sh), with --documents and the Start-menu entry
# (wine_documents.sh). The helpers are in wine_lib.sh. Skipped where a tool
# is missing.
#   wine_test.sh SOURCE_DIR CROSS_BUILD_DIR RUN_TEST_EXE VERSION
set -euo pipefail
src=$1 build=$2 run_test=$3 version=$4

. "$src/tests/lib.sh"
need x86_64-w64-mingw32-g++ g++-mingw-w64-x86-64 wine wine makensis nsis unzip unzip file file \
	tmux tmux Xvfb xvfb xdotool xdotool wrestool icoutils emcmake emscripten xwd x11-apps \
	pnmtopng netpbm localedef libc-bin osslsigncode osslsigncode openssl openssl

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
cleanup() {
	tmux -S "$scratch/tmux" kill-server >/dev/null 2>&1 || true
	wineserver -k >/dev/null 2>&1 || true
	wineserver -w >/dev/null 2>&1 || true
	[ ! -s "$scratch/xvfb.pid" ] || kill "$(cat "$scratch/xvfb.pid")" 2>/dev/null || true
	rm -rf "$scratch"
}
trap cleanup EXIT

. "$src/tests/wine_lib.sh"
shots=$build
wine wineboot --init >/dev/null 2>&1
. "$src/tests/wine_window.sh"
. "$src/tests/wine_documents.sh"
. "$src/tests/wine_install.sh"
. "$src/tests/wine_signing.sh"

# the example, as pwlgen.exe writes it
example() {
	printf 'PWL(0 {Unom} {pst_rst_dly }\r\n'
	for n in $(seq 12); do printf '{U%-2d} +1m\r\n' "$n"; done
	printf '{Unom} +40 {Unom})'
}
example > "$scratch/example"

run_cases "$run_test" "$build/pwlgen.exe" \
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

version_check "$build/pwlgen.exe" "ProductName|pwlgen|" "FileVersion|$version|" \
	"ProductVersion|$version|" "OriginalFilename|pwlgen.exe|"
echo "ok: the version resource"

icon_check "$build/pwlgen.exe" "$src/cmake/pwlgen.ico"
echo "ok: the icon of pwlgen.exe"

for scenario in scenario_window_waits scenario_typed_as_utf8 scenario_refused_argument \
	scenario_keys_at_the_wait scenario_shared_console; do
	"$scenario" "$build/pwlgen.exe"
done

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
run_cases "$run_test" "$unzipped/pwlgen.exe" Cases/Writes.File/Example
echo "ok: the ZIP"

# The installer: 64-bit, with its icon and version resource, and a
# manifest that asks for no elevation, since it installs for the user by
# default.
file "$installer" | grep -q 'PE32+ executable' || fail "the installer: $(file -b "$installer")"
icon_check "$installer" "$src/cmake/pwlgen.ico"
version_check "$installer" "ProductName|pwlgen|" "CompanyName|the pwlgen authors|" "FileVersion|$version|" \
	"ProductVersion|$version|" "FileDescription|pwlgen installer|" \
	"LegalCopyright|$(grep -m1 '^Copyright' "$src/LICENSE")|"
manifest=$(wrestool -x --raw -t 24 "$installer" | tr -d '\0')
grep -q "requestedExecutionLevel level=\"asInvoker\"" <<< "$manifest" ||
	fail "the installer's manifest asks for more than the user's rights: $manifest"
echo "ok: the installer's icon, version resource and manifest"

# The installer's scenarios, in order, each from the machine that the one
# before left; the uninstalls go back to the snapshot taken first.
before=$scratch/before installed=$scratch/installed
snapshot > "$before"
scenario_per_user "$installer" "$version" "$unzipped" "$run_test"
scenario_documents "$LOCAL_PROGRAMS/pwlgen.exe" "$USER_MENU/pwlgen.lnk"
scenario_ctrl_z "$LOCAL_PROGRAMS/pwlgen.exe"
next_version=${version%.*}.$((${version##*.} + 1))
next=$(next_installer "$src" "$version" "$next_version" "$page")
scenario_running_stops "$next" "$unzipped" "$installed"
scenario_retry "$next" "$next_version" "$installed"
scenario_upgrade "$installer" "$next" "$next_version" "$before"
scenario_uninstall_string "$installer" "$before"
scenario_all_users "$installer" "$version" "$next" "$next_version" "$unzipped" "$run_test" "$before"
scenario_over_1_0_0 "$installer" "$version" "$unzipped" "$before"
scenario_after_1_0_0_uninstaller "$installer" "$before"
scenario_long_path "$installer" "$version" "$before"
scenario_chosen_folder "$installer" "$version" "$before"
scenario_languages "$installer" "$version" "$before"
scenario_signed "$src" "$version" "$page" "$before"
