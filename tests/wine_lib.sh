# The wine test's common helpers; every helper file and scenario file
# sources the helper files it uses, after tests/lib.sh (fail, need).
#
# What a scenario may rely on, set by wine_test.sh:
#   $SRC $BUILD $RUN_TEST   the source folder, the cross build, run_test
#   $VERSION $NEXT_VERSION  this version and the next one's number
#   $EXE $ZIP $PAGE         pwlgen.exe, the ZIP, pwlgen.html
#   $INSTALLER $NEXT $NO_PAGE  this version's installer, the next one's,
#                           this one without the page
#   $UNZIPPED               the ZIP's files
#   $WINGET $RELEASE_URL    the installer's winget manifest, the address
#                           it gives the installer
#   $REGISTERED $UI         run_registered.exe, wine_ui.exe
#   $PREFIX $LOCALES $shots the fresh prefix, a French locale, where
#                           screens and screenshots are kept
#   $WINEDEBUG              -all: wine says nothing of its own
# and for the scenario alone, by run_scenario: $SCENARIO, $STEP,
# $SCENARIO_PID (for fail_scenario); $scratch, its folder (example: the
# example's file); $WINEPREFIX, its prefix; $HOME, $TMPDIR in $scratch;
# $DISPLAY, its Xvfb; by wine_paths, the folders
# $LOCALAPPDATA $APPDATA $USERPROFILE $TEMP $DOCUMENTS, $LOCAL_PROGRAMS and
# $USER_MENU per user, $ALL_DIR and $ALL_MENU for all users.
#
# the file's texts        OPENING, CLOSING, pwl_file, example   (here)
# steps and waiting       step, within_30s, holds_1s, fail_scenario (here)
# wine's programs         wine_lib_prefix.sh
# the registry            wine_lib_registry.sh
# a console in tmux       wine_lib_console.sh
# windows on Xvfb         wine_lib_windows.sh
# installs and uninstalls wine_lib_install.sh
# the uninstall's entry    wine_lib_entry.sh
# the winget manifest     wine_lib_winget.sh
#
# Nothing waits for a time: each step waits, with a bound, for what it can
# see, and what must not happen is watched for a second.

# PWL_File1.txt's opening line and closing text
OPENING='PWL(0 {Unom} {pst_rst_dly }'
CLOSING='{Unom} +40 {Unom})'

# pwl_file LINE...: PWL_File1.txt with those numbered lines, in CR LF
pwl_file() {
	printf '%s\r\n' "$OPENING" "$@"
	printf '%s' "$CLOSING"
}

# example: the file of {Uj} +1m and 12
example() {
	local lines=() n
	for n in $(seq 12); do lines+=("$(printf '{U%-2d} +1m' "$n")"); done
	pwl_file "${lines[@]}"
}

# step WHAT: what the scenario does now, named by a failure
step() { STEP=$*; }

# fail_scenario MESSAGE: fails the scenario, from inside $(...) too
fail_scenario() {
	echo "FAIL: $*" >&2
	kill -s USR1 "${SCENARIO_PID:-$$}"
	exit 1
}

# within_30s COMMAND...: COMMAND every tenth of a second until it succeeds, 30 s at most
within_30s() {
	local i
	for i in $(seq 300); do
		"$@" && return 0
		sleep 0.1
	done
	return 1
}

# holds_1s COMMAND...: COMMAND succeeds each tenth of a second for a second
holds_1s() {
	local i
	for i in $(seq 10); do
		"$@" || return 1
		sleep 0.1
	done
}
