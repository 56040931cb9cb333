# Windows on Xvfb, read and driven by their controls or the keyboard: ui,
# ui_answer, ui_case, console_shows, start_x, x_search, window_of,
# no_window, last_window, window_open, window_closes_on_enter,
# type_in_window, example_in_window, screenshot, to_options, keys_to,
# accelerators_check, other_window, window_says, quit_installer,
# welcome_says.
. "${BASH_SOURCE[0]%/*}/wine_lib_prefix.sh"

# ui_answer ARG...: tests/wine_ui.cpp with its status, started again when
# wine ended it unheard (a failure printing and saying nothing)
ui_answer() {
	local status=0
	LC_ALL=C.UTF-8 started_again "$scratch/ui-error" timeout 90 wine "$UI" "$@" || status=$?
	[ "$status" != 124 ] || echo "wine_ui $1: still running after 90 s; ended" >> "$scratch/ui-error"
	cat "$scratch/ui-error" >&2
	return "$status"
}

# ui COMMAND ARG...: ui_answer; the scenario fails when the helper finds
# neither the thing asked for nor its absence (disabled, no answer, misused)
ui() {
	local status=0
	ui_answer "$@" 2> "$scratch/ui-said" || status=$?
	[ "$status" -le 1 ] || fail_scenario "$(cat "$scratch/ui-said")"
	cat "$scratch/ui-said" >&2
	return "$status"
}

# ui_case STATUS OUTPUT ARG...: the helper, bound to 5 s, ends with STATUS
# printing OUTPUT (stdout, then stderr)
ui_case() {
	local want=$1 output=$2 status=0
	shift 2
	ui_answer --bound 5 "$@" > "$scratch/ui-out" 2>&1 || status=$?
	[ "$status" = "$want" ] && [ "$(cat "$scratch/ui-out")" = "$output" ] ||
		fail "wine_ui $*: status $status, printing"$'\n'"$(cat "$scratch/ui-out")"$'\n'"instead of $want, printing"$'\n'"$output"
}

# console_shows TEXT WHAT: waits for TEXT in pwlgen.exe's console; its screen in $scratch/console
console_shows() {
	ui console pwlgen.exe "$1" > "$scratch/console" || fail "the window of $2 never showed '$1'"
}

# start_x: the scenario's one Xvfb, its pid in $scratch/xvfb.pid
start_x() {
	[ ! -s "$scratch/xvfb.pid" ] || return 0
	# wine processes started before without a display keep the server,
	# and its desktop, without one
	wineserver -w
	Xvfb -displayfd 3 -screen 0 1024x768x24 3> "$scratch/display" 2>/dev/null &
	echo $! > "$scratch/xvfb.pid"
	within_30s test -s "$scratch/display" || fail "Xvfb gave no display"
	export DISPLAY=:$(cat "$scratch/display")
}

# x_search ARG...: xdotool search, again when a window that went away gave an X error
x_search() {
	local try
	for try in 1 2 3 4 5; do
		xdotool search "$@" 2> "$scratch/x-error" && return 0
		grep -q '^X Error' "$scratch/x-error" || return 1
	done
	cat "$scratch/x-error" >&2
	return 1
}

# window_of TITLE_REGEX: waits up to 30 s for the window and prints its id
window_of() {
	local ids
	ids=$(within_30s x_search --name "$1") || return 1
	head -1 <<< "$ids"
}

no_window() { ! x_search --name "$1" >/dev/null; }

# last_window TITLE_REGEX: the last visible X window of that title, for a screenshot
last_window() {
	local ids
	ids=$(within_30s x_search --onlyvisible --name "$1") || fail "no X window named $1" >&2
	tail -1 <<< "$ids"
}

window_open() { ! no_window 'pwlgen\.exe$'; }

# window_closes_on_enter WINDOW WHAT: the console window waits, open, and Enter closes it
window_closes_on_enter() {
	step "$2: the wait for Enter"
	console_shows "Appuyez sur Entree pour fermer cette fenetre." "$2"
	holds_1s window_open || fail "the window of $2 closed without waiting"
	xdotool windowfocus --sync "$1" key Return
	within_30s no_window 'pwlgen\.exe$' || fail "Enter did not close the window of $2"
}

# type_in_window WINDOW WHAT TEXT: TEXT typed, then Enter once the console shows it
type_in_window() {
	xdotool windowfocus --sync "$1" type --delay 20 "$3"
	console_shows "==>$3" "$2"
	xdotool windowfocus --sync "$1" key Return
}

# example_in_window WINDOW DIR WHAT: the example typed in and written into DIR; Enter closes it
example_in_window() {
	local w=$1 dir=$2 what=$3
	step "$what: the phrase typed into its window"
	console_shows "Votre phrase" "$what"
	type_in_window "$w" "$what" '{Uj} +1m'
	step "$what: the count typed into its window"
	console_shows "Combien de repetition voulez vous?" "$what"
	type_in_window "$w" "$what" 12
	within_30s test -s "$dir/PWL_File1.txt" || fail "pwlgen.exe from $what wrote nothing into $dir"
	window_closes_on_enter "$w" "$what"
	cmp "$dir/PWL_File1.txt" "$scratch/example" || fail "the file of pwlgen.exe from $what in $dir"
}

# screenshot WINDOW FILE: the X window WINDOW, as a PNG
screenshot() { xwd -silent -id "$1" | xwdtopnm 2>/dev/null | pnmtopng > "$2"; }

# to_options INSTALLER VERSION STATUS [OPTION...]: the English installer at its options page,
# its status to come in the file STATUS; prints its X window. No OPTION holds a blank.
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

# accelerators_check TITLE WHAT: each label and button of the page but Cancel has its own Alt letter
accelerators_check() {
	local letters
	ui show "$1" > "$scratch/page" || fail "$2: no controls"
	! grep -v '^Static\|Cancel\|Annuler\|^#32770\|^Edit' "$scratch/page" | grep -v '&' ||
		fail "$2 has a control with no accelerator:"$'\n'"$(cat "$scratch/page")"
	letters=$(grep -o '&[^&]' "$scratch/page" | tr '[:upper:]' '[:lower:]' | sort)
	[ "$(uniq <<< "$letters")" = "$letters" ] && [ "$(wc -l <<< "$letters")" -ge 7 ] ||
		fail "$2 has an accelerator twice, or too few:"$'\n'"$(cat "$scratch/page")"
}

# other_window TITLE_REGEX WINDOW: a window of that title but WINDOW, a message box over it
other_window() { x_search --name "$1" | grep -vx "$2" | head -1 | grep .; }

# window_says TITLE TEXT: a control of the windows TITLE holds TEXT (& as written), over lines too
window_says() { ui show "$1" | tr -d '\r' | grep -Fq -- "$2"; }

# quit_installer: Cancel, Yes, and no window of the installer left
quit_installer() {
	local title="pwlgen $VERSION Setup"
	ui click "$title" "Cancel" || fail "no Cancel"
	ui click "$title" "Yes" || fail "Cancel asked nothing"
	within_30s no_window "^$title" || fail "the installer did not quit"
}

# welcome_says INSTALLER BUILD TITLE TEXT: the welcome page holds TEXT; then the installer is quit
welcome_says() {
	step "the welcome page of the build $2"
	(LC_ALL=C wine "$1" >/dev/null 2>&1) > /dev/null &
	ui wait "$3" "Next >" || fail "no welcome page"
	window_says "$3" "$4" || fail "the welcome page $2 says:"$'\n'"$(ui show "$3")"
	quit_installer
}
