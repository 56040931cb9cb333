# The installer and its uninstaller under wine; sourced by wine_test.sh,
# which has built $installer and unzipped the ZIP into $unzipped, and sets
# up the wine prefix, $scratch, $build, $page and the helpers.
#
# What is checked is what the installer leaves: the files, the uninstall
# entry's values, the Start menu, PATH, and after an uninstall the
# registry keys it touches and the file tree, compared with what they were
# before the install. wine runs everyone as an administrator, with no UAC
# prompt: the manifest's asInvoker stands for the per-user default.

UNINSTALL='Software\Microsoft\Windows\CurrentVersion\Uninstall\pwlgen'
USER_ENV='HKCU\Environment'
SYSTEM_ENV='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
VENDOR='Software\the pwlgen authors'

# reg_query ARG...: what reg query prints, without CRs; fails when the key
# or the value is absent, as reg says, and fails the test with what reg
# printed when it fails otherwise
reg_query() {
	local out
	if ! out=$(wine reg query "$@" 2>&1); then
		grep -q "Unable to find the specified registry" <<< "$out" ||
			fail "reg query $* failed, saying: $(printf %q "$out")" >&2
		return 1
	fi
	tr -d '\r' <<< "$out"
}

# reg_value KEY NAME: the value's data, as reg query shows it
# (through a file, so that a failing reg fails the test, not a subshell)
reg_value() {
	reg_query "$1" /v "$2" > "$scratch/reg" || return 1
	sed -n "s/^ *$2 \{4\}REG_[A-Z_]* \{4\}//p; s/^ *$2 \{4\}REG_[A-Z_]*\$//p" "$scratch/reg" | grep ''
}

# snapshot: the keys the installer touches and the folders it writes in
snapshot() {
	local key
	for key in "HKCU\\$UNINSTALL" "HKLM\\$UNINSTALL" "$USER_ENV" "$SYSTEM_ENV" \
	           "HKCU\\$VENDOR" "HKLM\\$VENDOR"; do
		echo "[$key]"
		reg_query "$key" /s || echo "(absent)"
	done
	(cd "$WINEPREFIX/drive_c" &&
	 find "Program Files" "ProgramData/Microsoft/Windows/Start Menu" \
	      "${local_programs#"$WINEPREFIX/drive_c/"}" "${user_menu%/pwlgen}" 2>/dev/null | sort ||
	 true)
}

# same_as_before FILE WHAT: the snapshot now is the one in FILE
same_as_before() {
	snapshot > "$scratch/now"
	diff "$1" "$scratch/now" > "$scratch/diff" ||
		fail "$2 left the machine changed:"$'\n'"$(cat "$scratch/diff")"
}

# entry_check ROOT DIR ONPATH VERSION: the uninstall entry under ROOT
# (HKCU or HKLM) of an install into DIR, with each value named
entry_check() {
	local key="$1\\$UNINSTALL" windir size expected name got
	windir=$(winepath -w "$2")
	size=$(cat "$2"/* | wc -c)
	expected=(
		"DisplayName|pwlgen" "DisplayVersion|$4" "Publisher|the pwlgen authors"
		"DisplayIcon|$windir\\pwlgen.exe" "InstallLocation|$windir"
		"UninstallString|\"$windir\\Uninstall.exe\""
		"QuietUninstallString|\"$windir\\Uninstall.exe\" /S"
		"NoModify|0x1" "NoRepair|0x1" "OnPath|0x$3"
		"EstimatedSize|$(printf '0x%x' $((size / 1024)))")
	for pair in "${expected[@]}"; do
		name=${pair%%|*}
		got=$(reg_value "$key" "$name") || fail "the uninstall entry $key has no $name"
		[ "$got" = "${pair#*|}" ] || fail "$key: $name is '$got' instead of '${pair#*|}'"
	done
}

# installed_check DIR MENU: the shipped files in DIR, as in the ZIP, and
# the Start-menu entries in MENU
installed_check() {
	local f link
	for f in "${shipped[@]}"; do
		cmp "$1/$f" "$unzipped/$f" || fail "the installer did not install $f as the ZIP has it in $1"
	done
	[ -f "$1/Uninstall.exe" ] || fail "no Uninstall.exe in $1"
	for link in pwlgen.lnk "pwlgen README.lnk" "pwlgen in the browser.lnk"; do
		[ -f "$2/$link" ] || fail "no Start-menu entry $link; $2 holds: $(ls "$2" 2>&1)"
	done
}

# path_count ENV DIR: how many entries of ENV's PATH name DIR
path_count() {
	local windir
	windir=$(winepath -w "$2")
	reg_value "$1" Path | tr ';' '\n' | grep -cixF -- "$windir" || true
}

# uninstall DIR [STATUS]: the uninstaller in place, so that its status is
# seen (started plainly it hands over to a copy of itself and returns at
# once); it cannot delete itself there, so the test removes it and the
# folder after a finished run. _?= takes the rest of the command line,
# unquoted, which only a batch file passes as it is.
uninstall() {
	local status=0 windir
	windir=$(winepath -w "$1")
	printf '@"%s\\Uninstall.exe" /S _?=%s\r\n@exit %%ERRORLEVEL%%\r\n' "$windir" "$windir" \
		> "$scratch/uninstall.cmd"
	wine cmd /c "$(winepath -w "$scratch/uninstall.cmd")" || status=$?
	[ "$status" = "${2:-0}" ] || fail "the uninstaller in $1 ended with status $status"
	if [ "$status" = 0 ]; then
		rm "$1/Uninstall.exe"
		rmdir "$1"
	fi
}

# silent_install INSTALLER STATUS OPTION...
silent_install() {
	local installer=$1 want=$2 status=0
	shift 2
	wine "$installer" /S "$@" || status=$?
	[ "$status" = "$want" ] || fail "$(basename "$installer") /S $* ended with status $status"
}

# next_installer VERSION: the installer of this source as VERSION, built in
# the scratch folder
next_installer() {
	local copy=$scratch/src-$1 out=$scratch/build-$1
	mkdir "$copy"
	find "$src" -mindepth 1 -maxdepth 1 ! -name 'build*' ! -name .git -exec cp -r {} "$copy" \;
	sed -i "s/^project(pwlgen VERSION $version\$/project(pwlgen VERSION $1/" "$copy/CMakeLists.txt"
	grep -q "^project(pwlgen VERSION $1\$" "$copy/CMakeLists.txt" ||
		fail "no project line with the version $version to change"
	cmake -S "$copy" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" \
		-DCMAKE_BUILD_TYPE=Release -DPWLGEN_PAGE="$page" >/dev/null
	cmake --build "$out" >/dev/null
	(cd "$out" && cpack -G NSIS >/dev/null)
	echo "$out/pwlgen-$1-win64.exe"
}

# a pwlgen.exe left running in a console, waiting for the phrase
start_running() {
	in_terminal running "$scratch/running" wine "$1"
	screen_shows running "Votre phrase"
}

stop_running() {
	answer running j 1
	still_waits running "$scratch/running"
	enter_ends running "$scratch/running" "the running pwlgen.exe" 0
	tm kill-session -t running
	rm -r "$scratch/running"
}

# retry_test INSTALLER VERSION: with pwlgen.exe running, the interactive
# upgrade asks to close it, with Retry and Cancel, and has changed nothing;
# closed, Retry goes on and installs; the finish page runs the new pwlgen.
retry_test() {
	local w box documents
	(LC_ALL=C wine "$1" >/dev/null 2>&1; echo $? > "$scratch/retry-status") &
	w=$(window_of "^pwlgen $2 Setup\$") || fail "no window of the installer $2"
	xdotool windowfocus --sync "$w" key Return  # the welcome page
	sleep 1
	xdotool key Return                           # the license
	sleep 1
	xdotool key Return                           # the options: Install
	# the message box: a second window of the installer's title
	for _ in $(seq 300); do
		box=$(xdotool search --name "^pwlgen $2 Setup\$" | grep -vx "$w" | head -1 || true)
		[ -z "$box" ] || break
		sleep 0.1
	done
	[ -n "$box" ] || fail "no message box to close pwlgen"
	screenshot "$box" "$build/installer-close-pwlgen.png"
	same_as_before "$scratch/installed" "the upgrade asking to close pwlgen"
	stop_running
	xdotool windowfocus --sync "$box" key Return  # Retry
	version_shown() { [ "$(reg_value "HKCU\\$UNINSTALL" EstimatedSize 2>/dev/null)" != "" ] &&
	                  [ "$(reg_value "HKCU\\$UNINSTALL" DisplayVersion 2>/dev/null)" = "$1" ]; }
	within_30s version_shown "$2" || fail "Retry did not install $2"
	sleep 1
	entry_check HKCU "$local_programs" 0 "$2"
	version_check "$local_programs/pwlgen.exe" "FileVersion|$2|"
	documents=$(win_env USERPROFILE)/Documents
	rm -f "$documents/PWL_File1.txt"
	sleep 1
	xdotool windowfocus --sync "$w" key Return  # Finish, running pwlgen
	w=$(window_of 'pwlgen\.exe$') || fail "the finish page did not run pwlgen"
	example_in_window "$w" "$documents" "the English finish page"
	within_30s test -s "$scratch/retry-status" && [ "$(cat "$scratch/retry-status")" = 0 ] ||
		fail "the interactive upgrade's status: $(cat "$scratch/retry-status")"
	rm "$documents/PWL_File1.txt"
	echo "ok: interactively, the upgrade asks to close pwlgen, then Retry installs; the finish page runs it"
}

# 1.0.0's install as its installer, made from CPack's template, left it:
# for all users, the files in a bin folder, bin on the system PATH, the
# uninstall entry with CPack's values, and its vendor key
lay_1_0_0() {
	local dir=$WINEPREFIX/drive_c/Program\ Files/pwlgen windir f
	local menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/pwlgen
	windir=$(winepath -w "$dir")
	mkdir -p "$dir/bin" "$menu"
	for f in "${shipped[@]}"; do cp "$unzipped/$f" "$dir/bin/$f"; done
	cp "$unzipped/pwlgen.exe" "$dir/Uninstall.exe"
	for f in pwlgen.lnk "pwlgen README.lnk" "pwlgen in the browser.lnk" Uninstall.lnk; do
		echo 1.0.0 > "$menu/$f"
	done
	wine reg add "HKLM\\$UNINSTALL" /v DisplayName /d "pwlgen 1.0.0" /f >/dev/null
	wine reg add "HKLM\\$UNINSTALL" /v UninstallString /d "$windir\\Uninstall.exe" /f >/dev/null
	wine reg add "HKLM\\$UNINSTALL" /v StartMenu /d pwlgen /f >/dev/null
	wine reg add "HKLM\\$UNINSTALL" /v DoNotAddToPath /d 0 /f >/dev/null
	wine reg add "HKLM\\$UNINSTALL" /v AddToPathAllUsers /d 1 /f >/dev/null
	wine reg add "HKLM\\$UNINSTALL" /v AddToPathCurrentUser /d 0 /f >/dev/null
	wine reg add "HKLM\\$VENDOR\\pwlgen" /ve /d "$windir" /f >/dev/null
	wine reg add "$SYSTEM_ENV" /v Path /t REG_EXPAND_SZ \
		/d "$(reg_value "$SYSTEM_ENV" Path);$windir\\bin" /f >/dev/null
}

install_tests() {
	local before=$scratch/before next next_version long
	local all_dir=$WINEPREFIX/drive_c/Program\ Files/pwlgen
	local all_menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/pwlgen
	local_programs=$(win_env LOCALAPPDATA)/Programs/pwlgen
	user_menu=$(win_env APPDATA)/Microsoft/Windows/Start\ Menu/Programs/pwlgen
	snapshot > "$before"

	# per user by default
	silent_install "$installer" 0
	installed_check "$local_programs" "$user_menu"
	entry_check HKCU "$local_programs" 0 "$version"
	! reg_value "HKLM\\$UNINSTALL" DisplayName >/dev/null || fail "a per-user install wrote under HKLM"
	[ ! -e "$all_dir" ] || fail "a per-user install wrote into Program Files"
	run_cases "$local_programs/pwlgen.exe" Cases/Writes.File/Example
	echo "ok: the installer installs for the user by default"
	documents_tests "$local_programs/pwlgen.exe" "$user_menu/pwlgen.lnk"
	ctrl_z_test "$local_programs/pwlgen.exe"

	# a running pwlgen.exe stops an upgrade and an uninstall before any change
	next_version=${version%.*}.$((${version##*.} + 1))
	next=$(next_installer "$next_version")
	start_running "$local_programs/pwlgen.exe"
	snapshot > "$scratch/installed"
	silent_install "$next" 2
	cmp "$local_programs/pwlgen.exe" "$unzipped/pwlgen.exe" || fail "the stopped upgrade replaced pwlgen.exe"
	same_as_before "$scratch/installed" "an upgrade stopped by a running pwlgen.exe"
	uninstall "$local_programs" 2
	same_as_before "$scratch/installed" "an uninstall stopped by a running pwlgen.exe"
	echo "ok: a running pwlgen.exe stops an upgrade and an uninstall, which change nothing"
	retry_test "$next" "$next_version"

	# an upgrade keeps the scope and the PATH choice, and has one entry
	silent_install "$installer" 0 /AddToPath
	[ "$(path_count "$USER_ENV" "$local_programs")" = 1 ] || fail "/AddToPath: the user's PATH is $(reg_value "$USER_ENV" Path)"
	silent_install "$next" 0
	entry_check HKCU "$local_programs" 1 "$next_version"
	! reg_value "HKLM\\$UNINSTALL" DisplayName >/dev/null || fail "the upgrade wrote under HKLM"
	[ "$(path_count "$USER_ENV" "$local_programs")" = 1 ] || fail "after the upgrade the user's PATH is $(reg_value "$USER_ENV" Path)"
	version_check "$local_programs/pwlgen.exe" "FileVersion|$next_version|"
	uninstall "$local_programs"
	same_as_before "$before" "the per-user install, upgraded, then uninstalled,"
	echo "ok: an upgrade keeps the scope and the PATH choice; the uninstall leaves nothing"

	# for all users, on the system PATH
	silent_install "$installer" 0 /AllUsers /AddToPath
	installed_check "$all_dir" "$all_menu"
	entry_check HKLM "$all_dir" 1 "$version"
	! reg_value "HKCU\\$UNINSTALL" DisplayName >/dev/null || fail "an all-users install wrote under HKCU"
	[ "$(path_count "$SYSTEM_ENV" "$all_dir")" = 1 ] || fail "the system PATH is $(reg_value "$SYSTEM_ENV" Path)"
	run_cases "$all_dir/pwlgen.exe" Cases/Writes.File/Example
	# /S over it keeps its scope
	silent_install "$next" 0
	entry_check HKLM "$all_dir" 1 "$next_version"
	[ ! -e "$local_programs" ] || fail "/S over an all-users install installed for the user"
	uninstall "$all_dir"
	same_as_before "$before" "the all-users install, then uninstalled,"
	echo "ok: /AllUsers installs for all users, /S keeps that scope, the uninstall leaves nothing"

	# over 1.0.0's install: the same scope and PATH choice, its bin folder,
	# its keys and its vendor key gone, and after the uninstall nothing left
	lay_1_0_0
	silent_install "$installer" 0
	installed_check "$all_dir" "$all_menu"
	entry_check HKLM "$all_dir" 1 "$version"
	[ ! -e "$all_dir/bin" ] || fail "the upgrade from 1.0.0 left $(ls "$all_dir/bin")"
	[ ! -e "$all_menu/Uninstall.lnk" ] || fail "the upgrade from 1.0.0 left its Uninstall.lnk"
	! reg_query "HKLM\\$VENDOR" >/dev/null || fail "the upgrade from 1.0.0 left its vendor key"
	[ "$(path_count "$SYSTEM_ENV" "$all_dir/bin")" = 0 ] && [ "$(path_count "$SYSTEM_ENV" "$all_dir")" = 1 ] ||
		fail "after the upgrade from 1.0.0 the system PATH is $(reg_value "$SYSTEM_ENV" Path)"
	! reg_value "HKLM\\$UNINSTALL" AddToPathAllUsers >/dev/null || fail "the upgrade kept 1.0.0's values"
	uninstall "$all_dir"
	same_as_before "$before" "the upgrade from 1.0.0, then uninstalled,"
	echo "ok: an install over 1.0.0 replaces it whole"

	# what 1.0.0's uninstaller left: its empty vendor key, and an empty PATH
	# value where the user had none
	# (reg add gives a key it makes an empty default value; a key it makes on
	# the way to another has none)
	wine reg add "HKLM\\$VENDOR\\pwlgen" /v x /d 1 /f >/dev/null
	wine reg delete "HKLM\\$VENDOR\\pwlgen" /f >/dev/null
	wine reg add "$USER_ENV" /v Path /t REG_EXPAND_SZ /d "" /f >/dev/null
	silent_install "$installer" 0
	! reg_query "HKLM\\$VENDOR" >/dev/null || fail "the install left 1.0.0's empty vendor key"
	! reg_value "$USER_ENV" Path >/dev/null || fail "the install left 1.0.0's empty PATH value"
	uninstall "$local_programs"
	same_as_before "$before" "an install after 1.0.0's uninstaller, then uninstalled,"
	echo "ok: the install cleans up after 1.0.0's uninstaller"

	# A PATH longer than an NSIS string holds, 1,024 characters, is never
	# cut: the installer and the uninstaller leave it as it is, and say so.
	long=$(printf 'C:\\long\\%04d;' $(seq 100))
	long=${long%;}
	wine reg add "$USER_ENV" /v Path /t REG_EXPAND_SZ /d "$long" /f >/dev/null
	snapshot > "$scratch/long"
	silent_install "$installer" 0 /AddToPath
	[ "$(reg_value "$USER_ENV" Path)" = "$long" ] || fail "the installer changed a long PATH"
	entry_check HKCU "$local_programs" 0 "$version"
	uninstall "$local_programs"
	same_as_before "$scratch/long" "an install with a long PATH, then uninstalled,"
	wine reg delete "$USER_ENV" /v Path /f >/dev/null
	silent_install "$installer" 0 /AddToPath
	long="$long;$(winepath -w "$local_programs")"
	wine reg add "$USER_ENV" /v Path /t REG_EXPAND_SZ /d "$long" /f >/dev/null
	uninstall "$local_programs"
	[ "$(reg_value "$USER_ENV" Path)" = "$long" ] || fail "the uninstaller changed a long PATH"
	wine reg delete "$USER_ENV" /v Path /f >/dev/null
	same_as_before "$before" "an install whose PATH grew long, then uninstalled,"
	echo "ok: a PATH too long for the installer is left whole"

	language_tests
}

# screenshot WINDOW FILE: the X window WINDOW, as a PNG
screenshot() { xwd -silent -id "$1" | xwdtopnm 2>/dev/null | pnmtopng > "$2"; }

# The installer follows Windows' language, which wine takes from the
# locale: French pages under fr_FR, English ones under C. The French run
# installs for the user through its pages, and its finish page starts
# pwlgen, which writes into Documents.
language_tests() {
	local w documents
	start_x
	french_locale

	wineserver -w
	(LOCPATH=$scratch/locale LC_ALL=fr_FR.UTF-8 wine "$installer" >/dev/null 2>&1 &)
	w=$(window_of "^Installation de pwlgen $version\$") || fail "no French installer window"
	screenshot "$w" "$build/installer-fr-1.png"
	xdotool windowfocus --sync "$w" key Return  # the welcome page
	sleep 1
	xdotool key Return                           # the license
	sleep 1
	screenshot "$w" "$build/installer-fr-2.png"
	xdotool key Return                           # for me, not on PATH: installs
	within_30s test -f "$local_programs/Uninstall.exe" || fail "the French installer installed nothing"
	sleep 2
	screenshot "$w" "$build/installer-fr-3.png"
	xdotool windowfocus --sync "$w" key Return  # finish, running pwlgen
	documents=$(win_env USERPROFILE)/Documents
	rm -f "$documents/PWL_File1.txt"
	w=$(window_of 'pwlgen\.exe$') || fail "the finish page did not run pwlgen"
	example_in_window "$w" "$documents" "the French finish page"
	entry_check HKCU "$local_programs" 0 "$version"
	uninstall "$local_programs"
	rm "$documents/PWL_File1.txt"
	same_as_before "$scratch/before" "the French install, then uninstalled,"
	echo "ok: the installer's pages are French under a French locale; its finish page runs pwlgen"

	(LC_ALL=C wine "$installer" >/dev/null 2>&1 &)
	w=$(window_of "^pwlgen $version Setup\$") || fail "no English installer window"
	screenshot "$w" "$build/installer-en-1.png"
	xdotool windowfocus --sync "$w" key Escape
	sleep 1
	xdotool key Return  # yes, quit
	within_30s no_window "^pwlgen $version Setup\$" || fail "the English installer did not quit"
	echo "ok: the installer's pages are English under an English locale"
}
