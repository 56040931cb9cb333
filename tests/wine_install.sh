# The installer and its uninstaller under wine, as named scenarios; sourced
# by wine_test.sh after wine_lib.sh. Each scenario starts from the fresh
# prefix, installs what it needs and uninstalls it: $INSTALLER is this
# version's installer, $NEXT the same source built as $NEXT_VERSION, and
# wine_paths names the folders where each scope installs.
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
	      "${LOCAL_PROGRAMS#"$WINEPREFIX/drive_c/"}" "${USER_MENU%/pwlgen}" 2>/dev/null | sort ||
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
		"UninstallString|\"$windir\\pwlgen-uninstall.exe\""
		"QuietUninstallString|\"$windir\\pwlgen-uninstall.exe\" /S"
		"Files|pwlgen.exe|README.txt|LICENSE.txt|pwlgen.html|Uninstall.exe|pwlgen-uninstall.exe"
		"Shortcuts|pwlgen.lnk|pwlgen README.lnk|pwlgen in the browser.lnk"
		"NoModify|0x1" "NoRepair|0x1" "OnPath|0x$3"
		"EstimatedSize|$(printf '0x%x' $((size / 1024)))")
	for pair in "${expected[@]}"; do
		name=${pair%%|*}
		got=$(reg_value "$key" "$name") || fail "the uninstall entry $key has no $name"
		[ "$got" = "${pair#*|}" ] || fail "$key: $name is '$got' instead of '${pair#*|}'"
	done
}

# installed_check DIR MENU UNZIPPED: the files of the ZIP unzipped into
# UNZIPPED in DIR, as the ZIP has them, and the Start-menu entries in MENU
installed_check() {
	local f link
	for f in "$3"/*; do
		cmp "$1/${f##*/}" "$f" || fail "the installer did not install ${f##*/} as the ZIP has it in $1"
	done
	[ -f "$1/Uninstall.exe" ] && [ -f "$1/pwlgen-uninstall.exe" ] ||
		fail "no Uninstall.exe or pwlgen-uninstall.exe in $1: $(ls -A "$1")"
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

# entry_of DIR: the root, HKCU or HKLM, whose uninstall entry names DIR
entry_of() {
	local root windir
	windir=$(winepath -w "$1")
	for root in HKCU HKLM; do
		[ "$(reg_value "$root\\$UNINSTALL" InstallLocation 2>/dev/null)" != "$windir" ] || {
			echo "$root"
			return
		}
	done
	fail "no uninstall entry names $windir"
}

# registered [--restricted] ROOT VALUE [ARGUMENT]: the value of the
# uninstall entry under ROOT run as a package manager runs it, as one
# CreateProcessW of the string as it stands, with ARGUMENT after a blank
# (as a tool adds /S to UninstallString), by $REGISTERED
# (tests/run_registered.c); prints its status, as wine gives it, modulo 256
registered() {
	local status=0
	wine "$REGISTERED" "$@" || status=$?
	echo "$status"
}

# install_line INSTALLER OPTION...: INSTALLER started the same way, with its
# options as they stand, /D=FOLDER last and unquoted as NSIS takes it;
# prints its status
install_line() {
	local line status=0
	line="\"$(winepath -w "$1")\""
	shift
	[ $# = 0 ] || line="$line $*"
	wine "$REGISTERED" --command "$line" || status=$?
	echo "$status"
}

# gone DIR ROOT ONPATH: nothing of the install into DIR with its entry
# under ROOT is left: the folder, the uninstaller with it, the Start menu,
# the entry, and when ONPATH is 0x1, the PATH entry
gone() {
	local menu=$USER_MENU env=$USER_ENV
	[ "$2" = HKLM ] && menu=$ALL_MENU env=$SYSTEM_ENV
	[ ! -e "$1" ] || fail "the uninstall left $1: $(ls -A "$1")"
	[ ! -e "$menu" ] || fail "the uninstall left the Start menu's $menu"
	! reg_query "$2\\$UNINSTALL" >/dev/null || fail "the uninstall left the entry under $2"
	[ "$3" != 0x1 ] || [ "$(path_count "$env" "$1")" = 0 ] || fail "the uninstall left $1 on PATH"
}

# uninstall DIR [STATUS [PATH]]: the install into DIR uninstalled by its
# entry's QuietUninstallString, run as registered, which must end with STATUS
# (0 by default) once its work is done: at 0 nothing is left of it, with no
# wait, but for PATH left, a PATH too long to change, left whole
uninstall() {
	local root status on_path
	root=$(entry_of "$1")
	on_path=$(reg_value "$root\\$UNINSTALL" OnPath)
	status=$(registered "$root" QuietUninstallString)
	[ "$status" = "${2:-0}" ] || fail "$root's QuietUninstallString ended with status $status, not ${2:-0}"
	[ "${3:-}" != left ] || on_path=0x0
	[ "$status" != 0 ] || gone "$1" "$root" "$on_path"
}

# silent_install INSTALLER STATUS OPTION...
silent_install() {
	local installer=$1 want=$2 status=0
	shift 2
	wine "$installer" /S "$@" || status=$?
	[ "$status" = "$want" ] || fail "$(basename "$installer") /S $* ended with status $status"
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

# to_options INSTALLER VERSION STATUS [OPTION...]: the English INSTALLER
# of VERSION, started in the background with the OPTIONs (none with a
# blank), its status to land in the file STATUS, taken past its welcome and
# license pages by their buttons; prints its X window, at the options page
to_options() {
	local w title="pwlgen $2 Setup"
	rm -f "$3"
	# (the background run leaves the caller's $(...) alone)
	(LC_ALL=C wine "$1" "${@:4}" >/dev/null 2>&1; echo $? > "$3") > /dev/null &
	w=$(window_of "^$title\$") || fail "no window of the installer $2" >&2
	ui click "$title" "Next >" >&2 || fail "no welcome page" >&2
	ui click "$title" "I Agree" >&2 || fail "no license page" >&2
	ui wait "$title" "Add pwlgen to PATH, to start it from any Command Prompt" >&2 ||
		fail "no options page" >&2
	echo "$w"
}

# keys_to WINDOW KEY...: the keys typed into the X window WINDOW
keys_to() { xdotool windowfocus --sync "$1" key "${@:2}"; }

# accelerators_check TITLE WHAT: on the options page of the installer
# window TITLE, each label and button but Cancel has an accelerator, an
# underlined letter, and no two share one
accelerators_check() {
	local letters
	ui show "$1" > "$scratch/page" || fail "$2: no controls"
	! grep -v '^Static\|Cancel\|Annuler\|^#32770\|^Edit' "$scratch/page" | grep -v '&' ||
		fail "$2 has a control with no accelerator:"$'\n'"$(cat "$scratch/page")"
	letters=$(grep -o '&[^&]' "$scratch/page" | tr '[:upper:]' '[:lower:]' | sort)
	[ "$(uniq <<< "$letters")" = "$letters" ] && [ "$(wc -l <<< "$letters")" -ge 7 ] ||
		fail "$2 has an accelerator twice, or too few:"$'\n'"$(cat "$scratch/page")"
}

# other_window TITLE_REGEX WINDOW: a window of that title other than
# WINDOW, a message box over it
other_window() { x_search --name "$1" | grep -vx "$2" | head -1 | grep .; }

# With pwlgen.exe running, the interactive upgrade to the next version
# asks to close it, with Retry and Cancel, and has changed nothing; closed,
# Retry goes on and installs; the finish page runs the new pwlgen.
scenario_retry() {
	local w box documents=$DOCUMENTS installed=$scratch/installed title="pwlgen $NEXT_VERSION Setup"
	start_x
	step "the install for the user, and pwlgen.exe running"
	silent_install "$INSTALLER" 0
	start_running "$LOCAL_PROGRAMS/pwlgen.exe"
	snapshot > "$installed"
	step "the next version's installer, to its options page"
	w=$(to_options "$NEXT" "$NEXT_VERSION" "$scratch/retry-status")
	screenshot "$w" "$shots/installer-upgrade-options.png"
	step "Install, and the message box to close pwlgen"
	ui click "$title" "Install"
	ui wait "$title" "Retry" || fail "no message box to close pwlgen"
	ui show "$title" > "$scratch/box"
	grep -Fqx "Static|-|Close pwlgen, which is running from $(winepath -w "$LOCAL_PROGRAMS")\\pwlgen.exe, then click Retry." \
		"$scratch/box" || fail "the message box to close pwlgen holds:"$'\n'"$(cat "$scratch/box")"
	box=$(within_30s other_window "^$title ?\$" "$w") || fail "no X window of the message box"
	screenshot "$box" "$shots/installer-close-pwlgen.png"
	same_as_before "$installed" "the upgrade asking to close pwlgen"
	step "pwlgen.exe closed, Retry"
	stop_running
	ui click "$title" "Retry"
	ui wait "$title" "Finish" || fail "Retry did not go on to the finish page"
	entry_check HKCU "$LOCAL_PROGRAMS" 0 "$NEXT_VERSION"
	version_check "$LOCAL_PROGRAMS/pwlgen.exe" "FileVersion|$NEXT_VERSION|"
	step "Finish, which runs pwlgen"
	rm -f "$documents/PWL_File1.txt"
	ui wait "$title" "Run pwlgen" checked || fail "Run pwlgen is not checked on the finish page"
	ui click "$title" "Finish"
	w=$(window_of 'pwlgen\.exe$') || fail "the finish page did not run pwlgen"
	example_in_window "$w" "$documents" "the English finish page"
	within_30s test -s "$scratch/retry-status" && [ "$(cat "$scratch/retry-status")" = 0 ] ||
		fail "the interactive upgrade's status: $(cat "$scratch/retry-status")"
	rm "$documents/PWL_File1.txt"
	step "the uninstall"
	uninstall "$LOCAL_PROGRAMS"
	echo "ok: interactively, the upgrade asks to close pwlgen, then Retry installs; the finish page runs it"
}

# lay_1_0_0 UNZIPPED: 1.0.0's install as its installer, made from CPack's
# template, left it: for all users, the files of the ZIP unzipped into
# UNZIPPED in a bin folder, bin on the system PATH, the uninstall entry
# with CPack's values, and its vendor key
lay_1_0_0() {
	local dir=$ALL_DIR menu=$ALL_MENU windir f
	windir=$(winepath -w "$dir")
	mkdir -p "$dir/bin" "$menu"
	cp "$1"/* "$dir/bin/"
	cp "$1/pwlgen.exe" "$dir/Uninstall.exe"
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

# Per user by default, the ZIP's files, and nothing for all users; the
# uninstall leaves nothing.
scenario_per_user() {
	snapshot > "$scratch/before"
	step "the silent install"
	silent_install "$INSTALLER" 0
	installed_check "$LOCAL_PROGRAMS" "$USER_MENU" "$UNZIPPED"
	entry_check HKCU "$LOCAL_PROGRAMS" 0 "$VERSION"
	! reg_value "HKLM\\$UNINSTALL" DisplayName >/dev/null || fail "a per-user install wrote under HKLM"
	[ ! -e "$ALL_DIR" ] || fail "a per-user install wrote into Program Files"
	run_cases "$RUN_TEST" "$LOCAL_PROGRAMS/pwlgen.exe" Cases/Writes.File/Example
	step "the uninstall"
	uninstall "$LOCAL_PROGRAMS"
	same_as_before "$scratch/before" "the per-user install, then uninstalled,"
	echo "ok: the installer installs for the user by default"
}

# A running pwlgen.exe stops an upgrade and an uninstall before any
# change.
scenario_running_stops() {
	local installed=$scratch/installed
	step "the install for the user, and pwlgen.exe running"
	silent_install "$INSTALLER" 0
	start_running "$LOCAL_PROGRAMS/pwlgen.exe"
	snapshot > "$installed"
	step "the upgrade, with pwlgen.exe running"
	silent_install "$NEXT" 2
	cmp "$LOCAL_PROGRAMS/pwlgen.exe" "$UNZIPPED/pwlgen.exe" || fail "the stopped upgrade replaced pwlgen.exe"
	same_as_before "$installed" "an upgrade stopped by a running pwlgen.exe"
	step "the uninstall, with pwlgen.exe running"
	uninstall "$LOCAL_PROGRAMS" 2
	same_as_before "$installed" "an uninstall stopped by a running pwlgen.exe"
	step "pwlgen.exe stopped, the uninstall"
	stop_running
	uninstall "$LOCAL_PROGRAMS"
	echo "ok: a running pwlgen.exe stops an upgrade and an uninstall, which change nothing"
}

# An upgrade keeps the scope and the PATH choice, and has one entry; its
# uninstall leaves the machine as it was before the install.
scenario_upgrade() {
	snapshot > "$scratch/before"
	step "the install for the user, on PATH"
	silent_install "$INSTALLER" 0 /AddToPath
	[ "$(path_count "$USER_ENV" "$LOCAL_PROGRAMS")" = 1 ] || fail "/AddToPath: the user's PATH is $(reg_value "$USER_ENV" Path)"
	step "the upgrade"
	silent_install "$NEXT" 0
	entry_check HKCU "$LOCAL_PROGRAMS" 1 "$NEXT_VERSION"
	! reg_value "HKLM\\$UNINSTALL" DisplayName >/dev/null || fail "the upgrade wrote under HKLM"
	[ "$(path_count "$USER_ENV" "$LOCAL_PROGRAMS")" = 1 ] || fail "after the upgrade the user's PATH is $(reg_value "$USER_ENV" Path)"
	version_check "$LOCAL_PROGRAMS/pwlgen.exe" "FileVersion|$NEXT_VERSION|"
	step "the uninstall"
	uninstall "$LOCAL_PROGRAMS"
	same_as_before "$scratch/before" "the per-user install, upgraded, then uninstalled,"
	echo "ok: an upgrade keeps the scope and the PATH choice; the uninstall leaves nothing"
}

# The silent uninstall leaves one file, pwlgen-uninstall.exe moved into
# the temporary folder, which the next install deletes; the entry's
# UninstallString, with /S added as a tool may add it, uninstalls too, and
# waits as the silent one does.
scenario_uninstall_string() {
	local status
	snapshot > "$scratch/before"
	step "an install, uninstalled silently"
	silent_install "$INSTALLER" 0
	uninstall "$LOCAL_PROGRAMS"
	[ "$(cd "$TEMP" && ls pwlgen-uninstall-*.exe | wc -l)" = 1 ] ||
		fail "the silent uninstall left in the temporary folder: $(ls -A "$TEMP")"
	step "the next install, uninstalled by UninstallString /S"
	silent_install "$INSTALLER" 0 /AddToPath
	[ -z "$(cd "$TEMP" && ls pwlgen-uninstall-*.exe 2>/dev/null)" ] ||
		fail "the install left the silent uninstall's file: $(ls -A "$TEMP")"
	status=$(registered HKCU UninstallString /S)
	[ "$status" = 0 ] || fail "UninstallString /S ended with status $status"
	gone "$LOCAL_PROGRAMS" HKCU 0x1
	same_as_before "$scratch/before" "the install uninstalled by UninstallString /S"
	echo "ok: UninstallString with /S uninstalls and waits; the next install deletes the silent uninstall's leftover"
}

# For all users, on the system PATH; /S over it keeps its scope.
scenario_all_users() {
	snapshot > "$scratch/before"
	step "the install for all users, on PATH"
	silent_install "$INSTALLER" 0 /AllUsers /AddToPath
	installed_check "$ALL_DIR" "$ALL_MENU" "$UNZIPPED"
	entry_check HKLM "$ALL_DIR" 1 "$VERSION"
	! reg_value "HKCU\\$UNINSTALL" DisplayName >/dev/null || fail "an all-users install wrote under HKCU"
	[ "$(path_count "$SYSTEM_ENV" "$ALL_DIR")" = 1 ] || fail "the system PATH is $(reg_value "$SYSTEM_ENV" Path)"
	run_cases "$RUN_TEST" "$ALL_DIR/pwlgen.exe" Cases/Writes.File/Example
	step "the upgrade"
	silent_install "$NEXT" 0
	entry_check HKLM "$ALL_DIR" 1 "$NEXT_VERSION"
	[ ! -e "$LOCAL_PROGRAMS" ] || fail "/S over an all-users install installed for the user"
	step "the uninstall"
	uninstall "$ALL_DIR"
	same_as_before "$scratch/before" "the all-users install, then uninstalled,"
	echo "ok: /AllUsers installs for all users, /S keeps that scope, the uninstall leaves nothing"
}

# Over 1.0.0's install, the same scope and PATH choice, its bin folder,
# its keys and its vendor key gone, and after the uninstall nothing left.
scenario_over_1_0_0() {
	snapshot > "$scratch/before"
	step "1.0.0's install laid out"
	lay_1_0_0 "$UNZIPPED"
	step "the install over it"
	silent_install "$INSTALLER" 0
	installed_check "$ALL_DIR" "$ALL_MENU" "$UNZIPPED"
	entry_check HKLM "$ALL_DIR" 1 "$VERSION"
	[ ! -e "$ALL_DIR/bin" ] || fail "the upgrade from 1.0.0 left $(ls "$ALL_DIR/bin")"
	[ ! -e "$ALL_MENU/Uninstall.lnk" ] || fail "the upgrade from 1.0.0 left its Uninstall.lnk"
	! reg_query "HKLM\\$VENDOR" >/dev/null || fail "the upgrade from 1.0.0 left its vendor key"
	[ "$(path_count "$SYSTEM_ENV" "$ALL_DIR/bin")" = 0 ] && [ "$(path_count "$SYSTEM_ENV" "$ALL_DIR")" = 1 ] ||
		fail "after the upgrade from 1.0.0 the system PATH is $(reg_value "$SYSTEM_ENV" Path)"
	! reg_value "HKLM\\$UNINSTALL" AddToPathAllUsers >/dev/null || fail "the upgrade kept 1.0.0's values"
	step "the uninstall"
	uninstall "$ALL_DIR"
	same_as_before "$scratch/before" "the upgrade from 1.0.0, then uninstalled,"
	echo "ok: an install over 1.0.0 replaces it whole"
}

# What 1.0.0's uninstaller left, its empty vendor key and an empty PATH
# value where the user had none, goes with the next install.
scenario_after_1_0_0_uninstaller() {
	snapshot > "$scratch/before"
	step "what 1.0.0's uninstaller left, laid out"
	# (reg add gives a key it makes an empty default value; a key it makes on
	# the way to another has none)
	wine reg add "HKLM\\$VENDOR\\pwlgen" /v x /d 1 /f >/dev/null
	wine reg delete "HKLM\\$VENDOR\\pwlgen" /f >/dev/null
	wine reg add "$USER_ENV" /v Path /t REG_EXPAND_SZ /d "" /f >/dev/null
	step "the install"
	silent_install "$INSTALLER" 0
	! reg_query "HKLM\\$VENDOR" >/dev/null || fail "the install left 1.0.0's empty vendor key"
	! reg_value "$USER_ENV" Path >/dev/null || fail "the install left 1.0.0's empty PATH value"
	step "the uninstall"
	uninstall "$LOCAL_PROGRAMS"
	same_as_before "$scratch/before" "an install after 1.0.0's uninstaller, then uninstalled,"
	echo "ok: the install cleans up after 1.0.0's uninstaller"
}

# A PATH longer than an NSIS string holds, 1,024 characters, is never
# cut: the installer and the uninstaller leave it as it is, and say so.
scenario_long_path() {
	local long
	snapshot > "$scratch/before"
	step "the install with a long PATH"
	long=$(printf 'C:\\long\\%04d;' $(seq 100))
	long=${long%;}
	wine reg add "$USER_ENV" /v Path /t REG_EXPAND_SZ /d "$long" /f >/dev/null
	snapshot > "$scratch/long"
	silent_install "$INSTALLER" 0 /AddToPath
	[ "$(reg_value "$USER_ENV" Path)" = "$long" ] || fail "the installer changed a long PATH"
	entry_check HKCU "$LOCAL_PROGRAMS" 0 "$VERSION"
	uninstall "$LOCAL_PROGRAMS"
	same_as_before "$scratch/long" "an install with a long PATH, then uninstalled,"
	step "the uninstall with a PATH grown long"
	wine reg delete "$USER_ENV" /v Path /f >/dev/null
	silent_install "$INSTALLER" 0 /AddToPath
	long="$long;$(winepath -w "$LOCAL_PROGRAMS")"
	wine reg add "$USER_ENV" /v Path /t REG_EXPAND_SZ /d "$long" /f >/dev/null
	uninstall "$LOCAL_PROGRAMS" 0 left
	[ "$(reg_value "$USER_ENV" Path)" = "$long" ] || fail "the uninstaller changed a long PATH"
	wine reg delete "$USER_ENV" /v Path /f >/dev/null
	same_as_before "$scratch/before" "an install whose PATH grew long, then uninstalled,"
	echo "ok: a PATH too long for the installer is left whole"
}

# The options page of a fresh install shows the scope's folder: each scope
# button sets its own, until a folder is typed, which stays through a
# change of scope; the install goes there, for the user. The page's screen
# after each step is kept.
scenario_chosen_folder() {
	local title="pwlgen $VERSION Setup" w chosen=$WINEPREFIX/drive_c/Tools/pwlgen
	local mine="Install for me only (no administrator rights needed)"
	local all="Install for all users of this computer (asks for administrator rights)"
	snapshot > "$scratch/before"
	start_x
	step "the installer, to its options page"
	w=$(to_options "$INSTALLER" "$VERSION" "$scratch/chosen-status")
	accelerators_check "$title" "the English options page"
	step "Alt+A: for all users"
	keys_to "$w" alt+a
	ui wait "$title" "$all" checked || fail "Alt+A did not choose the install for all users"
	ui wait "$title" 'C:\Program Files\pwlgen' || fail "for all users, the folder is not Program Files'"
	screenshot "$w" "$shots/installer-options-all.png"
	step "Alt+M: for me"
	keys_to "$w" alt+m
	ui wait "$title" "$mine" checked || fail "Alt+M did not choose the install for me"
	ui wait "$title" "$(winepath -w "$LOCAL_PROGRAMS")" || fail "for me, the folder is not $LOCAL_PROGRAMS"
	screenshot "$w" "$shots/installer-options-mine.png"
	step "Alt+F: a folder typed"
	keys_to "$w" alt+f ctrl+a
	xdotool windowfocus --sync "$w" type --delay 20 'C:\Tools\pwlgen'
	ui wait "$title" 'C:\Tools\pwlgen' || fail "the folder typed is not in the field"
	step "the scope changed, the folder typed kept"
	keys_to "$w" alt+a
	ui wait "$title" "$all" checked || fail "Alt+A did not choose the install for all users"
	ui wait "$title" 'C:\Tools\pwlgen' || fail "for all users, the folder typed was replaced"
	keys_to "$w" alt+m
	ui wait "$title" "$mine" checked || fail "Alt+M did not choose the install for me"
	ui wait "$title" 'C:\Tools\pwlgen' || fail "for me, the folder typed was replaced"
	screenshot "$w" "$shots/installer-options-typed.png"
	step "Install"
	ui click "$title" "Install"
	within_30s test -f "$chosen/Uninstall.exe" || fail "the install did not go into the folder typed"
	step "the finish page: Run pwlgen unchecked, then Finish"
	ui click "$title" "Run pwlgen"
	ui wait "$title" "Run pwlgen" unchecked || fail "Run pwlgen stays checked"
	ui click "$title" "Finish"
	# the installer, ended, no longer holds its folder as its current one
	within_30s test -s "$scratch/chosen-status" || fail "the installer did not end at its finish page"
	[ "$(cat "$scratch/chosen-status")" = 0 ] || fail "the installer ended with $(cat "$scratch/chosen-status")"
	entry_check HKCU "$chosen" 0 "$VERSION"
	[ ! -e "$LOCAL_PROGRAMS" ] || fail "the install with a folder typed went into $LOCAL_PROGRAMS too"
	step "the uninstall"
	uninstall "$chosen"
	rmdir "$WINEPREFIX/drive_c/Tools"
	same_as_before "$scratch/before" "the install into a folder typed, then uninstalled,"
	echo "ok: the options page shows each scope's folder, keeps one typed, and installs there;" \
		"its labels take Alt and their letter"
}

# The installer follows Windows' language, which wine takes from the
# locale: French pages under fr_FR, English ones under C. The French run
# installs for the user through its pages, and its finish page starts
# pwlgen, which writes into Documents.
scenario_languages() {
	local version=$VERSION w documents=$DOCUMENTS title
	snapshot > "$scratch/before"
	start_x

	step "the French installer's pages"
	title="Installation de pwlgen $version"
	(LOCPATH=$LOCALES LC_ALL=fr_FR.UTF-8 wine "$INSTALLER" >/dev/null 2>&1 &)
	w=$(window_of "^$title\$") || fail "no French installer window"
	ui wait "$title" "Suivant >" || fail "no French welcome page"
	screenshot "$w" "$shots/installer-fr-1.png"
	ui click "$title" "Suivant >"
	ui click "$title" "J'accepte" || fail "no French license page"
	ui wait "$title" "Ajouter pwlgen au PATH, pour le lancer depuis toute invite de commandes" ||
		fail "no French options page"
	accelerators_check "$title" "the French options page"
	screenshot "$w" "$shots/installer-fr-2.png"
	step "the French install, for me, not on PATH"
	ui click "$title" "Installer"
	within_30s test -f "$LOCAL_PROGRAMS/Uninstall.exe" || fail "the French installer installed nothing"
	ui wait "$title" "Lancer pwlgen" checked || fail "no French finish page that runs pwlgen"
	screenshot "$w" "$shots/installer-fr-3.png"
	step "the French finish page, which runs pwlgen"
	rm -f "$documents/PWL_File1.txt"
	ui click "$title" "Fermer"
	w=$(window_of 'pwlgen\.exe$') || fail "the finish page did not run pwlgen"
	example_in_window "$w" "$documents" "the French finish page"
	entry_check HKCU "$LOCAL_PROGRAMS" 0 "$version"
	step "the uninstall"
	uninstall "$LOCAL_PROGRAMS"
	rm "$documents/PWL_File1.txt"
	same_as_before "$scratch/before" "the French install, then uninstalled,"
	echo "ok: the installer's pages are French under a French locale; its finish page runs pwlgen"

	step "the English installer, quit"
	title="pwlgen $version Setup"
	(LC_ALL=C wine "$INSTALLER" >/dev/null 2>&1 &)
	w=$(window_of "^$title\$") || fail "no English installer window"
	ui wait "$title" "Next >" || fail "no English welcome page"
	screenshot "$w" "$shots/installer-en-1.png"
	ui click "$title" "Cancel"
	ui click "$title" "Yes" || fail "no question before quitting"
	within_30s no_window "^$title ?\$" || fail "the English installer did not quit"
	echo "ok: the installer's pages are English under an English locale"
}
