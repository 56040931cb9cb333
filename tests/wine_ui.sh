# The test's own Windows helpers: tests/wine_ui.cpp on the windows of
# tests/wine_ui_windows.cpp, and tests/run_registered.c on a program that
# wine ends before it starts (tests/wine_unstarted.c), with what the suite
# keeps of a run that ends with a status outside the design.
. "${BASH_SOURCE[0]%/*}/wine_lib_windows.sh"
. "${BASH_SOURCE[0]%/*}/wine_lib_install.sh"

# Each answer says what it found, within the bound: a control missing,
# disabled, in another state or with no state to tell, found by the text
# of its label or by its ID, and a window that does not answer.
scenario_ui_helper() {
	local title="wine_ui test" main after windows
	step "the test windows, built and started"
	x86_64-w64-mingw32-g++ -std=c++17 -O2 -Wall -Wextra -municode -mwindows "$SRC/tests/wine_ui_windows.cpp" \
		-static -o "$scratch/windows.exe"
	start_x
	wine "$scratch/windows.exe" > /dev/null 2>&1 &
	windows=$!
	ui wait "$title" Quit || fail "the test windows did not open"
	main=$(printf '%s\n' 'Static|-|&Folder:' 'Edit|-|decoy' 'Static|-|Other:' 'Edit|-|' \
		'Button|-,disabled|&Go' 'Button|indeterminate|&Maybe' 'Button|unchecked|&Box' \
		'Button|-|&Hang' 'Button|-|&Quit')
	step "wine_ui's answers"
	ui_case 1 "wine_ui: after 5 s, \"Maybe\" in the windows \"$title\" is indeterminate, not checked" \
		wait "$title" Maybe checked
	ui_case 0 "" wait "$title" Maybe indeterminate
	ui_case 2 'wine_ui: no state "Checked": checked, unchecked or indeterminate' wait "$title" Box Checked
	ui_case 3 "wine_ui: after 5 s, \"Go\" in the windows \"$title\" is disabled" click "$title" Go
	ui_case 1 "wine_ui: after 5 s, no control \"Nothing\" in the windows \"$title\"; they hold:"$'\n'"$main" \
		wait "$title" Nothing
	ui_case 1 'wine_ui: after 5 s, no window "no such window"' wait "no such window" Box
	ui_case 0 "$main" show "$title"
	step "wine_ui clicks, and sets a field by its label and by its ID"
	ui_case 0 "" click "$title" Box
	ui_case 0 "" wait "$title" "#206" checked
	ui_case 0 "" set "$title" Folder: 'C:\Tools\pwlgen'
	ui_case 0 "" set "$title" "#201" moved
	after=$(sed 's/^Edit|-|decoy$/Edit|-|moved/; s/^Edit|-|$/Edit|-|C:\\Tools\\pwlgen/; s/unchecked|&Box/checked|\&Box/' \
		<<< "$main")
	ui_case 0 "$after" show "$title"
	step "wine_ui beside a window that does not answer"
	ui click "$title" Hang
	ui wait "$title" Stuck || fail "no window that does not answer"
	ui_case 4 "wine_ui: after 5 s, \"Stuck\" in the windows \"$title\" did not answer: its state is unknown" \
		wait "$title" Stuck checked
	ui_case 0 "" wait "$title" Box checked
	ui_answer --bound 5 show "$title" > "$scratch/shown" || fail "wine_ui show failed"
	[ "$(sort "$scratch/shown")" = "$(sort <<< "$after"$'\n''Button|unknown,no answer|&Stuck')" ] ||
		fail "beside a window that does not answer, wine_ui show prints"$'\n'"$(cat "$scratch/shown")"
	step "the test windows closed"
	ui click "$title" Quit
	within_30s no_window "^$title\$" || fail "Quit left the test windows open"
	wait "$windows"
	echo "ok: wine_ui says what it finds, within its bound"
}

# A program that wine ended before it started is started again, twice at
# most, each time said; a program that ran is never run again, whatever
# its status.
scenario_launcher_starts_again() {
	local row ends status said again ran status_now
	step "the program's end before its start, built"
	cc -std=c11 -shared -fPIC -O2 -Wall -Wextra "$SRC/tests/wine_unstarted.c" -o "$scratch/unstarted.so"
	again="run_registered: CreateProcessW: error 1359, the process ended before it started; started again"
	# ends before the start|status|stderr (@ a line end)|times it ran
	for row in "0|3||1" "2|3|$again@$again|1" "3|255|$again@$again@run_registered: CreateProcessW: error 1359|0"; do
		IFS='|' read -r ends status said ran <<< "$row"
		step "the launcher, wine ending its program $ends times before it starts"
		echo "$ends" > "$scratch/ends"
		rm -f "$scratch/ran"
		status_now=0
		UNSTARTED_PROGRAM=cmd.exe UNSTARTED_COUNT=$scratch/ends LD_PRELOAD=$scratch/unstarted.so \
			wine "$REGISTERED" --command "$SYSTEM32\\cmd.exe /c \"echo ran>>$(windows_path "$scratch/ran")& exit 3\"" \
			2> "$scratch/said" || status_now=$?
		[ "$status_now" = "$status" ] && [ "$(tr -d '\r' < "$scratch/said")" = "${said//@/$'\n'}" ] ||
			fail "the launcher, its program ended $ends times, ended with $status_now, saying:"$'\n'"$(tr -d '\r' < "$scratch/said")"
		[ "$(cat "$scratch/ran" 2>/dev/null | tr -d '\r')" = "$(yes ran | head -"$ran")" ] ||
			fail "the program ended $ends times before it started ran $(cat "$scratch/ran" 2>/dev/null | grep -c ran) times, not $ran"
		[ "$(cat "$scratch/ends")" = 0 ] || fail "wine ended the program $((ends - $(cat "$scratch/ends"))) times, not $ends"
	done
	echo "ok: the launcher starts again, twice at most, a program that wine ended before it started"
}

# A run of the launcher that ends with a status outside the designed ones
# keeps what tells its cause: wine ending the launcher before it started
# (started again once; three times, nothing ran), wine ending the
# installer before it started, a program's own status 1, and an
# installer's script that ran to a status its caller did not design.
scenario_undesigned_status() {
	local row program ends line statuses want again cause capture status installer
	step "the programs' end before their start, built"
	cc -std=c11 -shared -fPIC -O2 -Wall -Wextra "$SRC/tests/wine_unstarted.c" -o "$scratch/unstarted.so"
	installer=\"$(windows_path "$INSTALLER")\"
	snapshot > "$scratch/before"
	step "the launcher ended once before it started"
	echo 1 > "$scratch/ends"
	status=0
	UNSTARTED_PROGRAM=run_registered.exe UNSTARTED_COUNT=$scratch/ends LD_PRELOAD=$scratch/unstarted.so \
		launched "$INSTALLER_STATUSES" --command "$installer /S" 2> "$scratch/said" || status=$?
	[ "$status" = 0 ] && [ "$(cat "$scratch/said")" = "$REGISTERED --command $installer /S: wine ended it with status 1 before it started; started again" ] ||
		fail "the install, its launcher ended once before it started, ended with $status, saying:"$'\n'"$(cat "$scratch/said")"
	[ ! -e "$scratch/captures" ] || fail "a status of the design was kept as another: $(cat "$scratch/captures")"
	installed_check "$LOCAL_PROGRAMS" "$USER_MENU" "$UNZIPPED"
	uninstall "$LOCAL_PROGRAMS"
	# the program wine ends|times|command line|designed statuses|status|times
	# started again by the shell|the cause, as grep -xE
	for row in "run_registered.exe|3|$installer /S|$INSTALLER_STATUSES|1|2|wine ended run_registered before it started: it recorded nothing, so nothing ran" \
		"pwlgen-$VERSION-win64.exe|3|$installer /S|$INSTALLER_STATUSES|255|0|wine ended the program before it started, 3 times \(error 1359\): nothing of it ran" \
		"-|0|$SYSTEM32\\cmd.exe /c exit 1|$INSTALLER_STATUSES|1|0|its program loaded [0-9]+ modules and ended with exit code 0x00000001; no installer's script ran \(no plug-in loaded\)" \
		"-|0|$installer /S /D=pwlgen|0|3|0|its program loaded [0-9]+ modules and ended with exit code 0x00000003; an installer's script ran \(a plug-in loaded: L\"C:.*\.tmp.*\.dll\"\)"; do
		IFS='|' read -r program ends line statuses want again cause <<< "$row"
		step "$line, $program ended $ends times before it started"
		echo "$ends" > "$scratch/ends"
		rm -f "$scratch/captures"
		status=0
		UNSTARTED_PROGRAM=$program UNSTARTED_COUNT=$scratch/ends LD_PRELOAD=$scratch/unstarted.so \
			launched "$statuses" --command "$line" 2> "$scratch/said" || status=$?
		capture=$scratch/capture-1.txt
		[ "$status" = "$want" ] && [ "$(cat "$scratch/captures" 2>/dev/null)" = "--command $line" ] &&
			[ "$(grep -c ': wine ended it with status [0-9]* before it started; started again$' "$scratch/said")" = "$again" ] ||
			fail "$line, $program ended $ends times, ended with $status, keeping $(cat "$scratch/captures" 2>/dev/null)"
		grep -qxE -- "== the cause: $cause" "$capture" ||
			fail "the capture of $line, $program ended $ends times, does not say '$cause':"$'\n'"$(cat "$capture")"
		[ "$ends" = 0 ] || [ "$(sed -n '/^== files changed in the prefix/,/^==/p' "$capture")" = \
			"== files changed in the prefix since the run started"$'\n'"== the temporary folders" ] ||
			fail "the capture of $line, $program ended $ends times, shows a change:"$'\n'"$(cat "$capture")"
		same_as_before "$scratch/before" "$line, $program ended $ends times,"
	done
	step "the launcher misused: it ran, and started nothing"
	rm -f "$scratch/captures"
	status=0
	launched "$INSTALLER_STATUSES" --misused 2> "$scratch/said" || status=$?
	[ "$status" = 255 ] && ! grep -q ': wine ended it with status' "$scratch/said" &&
		grep -qx '== the cause: run_registered ended before it started its program' "$scratch/capture-1.txt" ||
		fail "the launcher misused ended with $status, saying:"$'\n'"$(cat "$scratch/said")"
	echo "ok: a status outside the design keeps what tells its cause"
}
