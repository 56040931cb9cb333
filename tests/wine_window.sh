# The console window of pwlgen.exe's own, under wine; sourced by
# wine_test.sh, which sets up the wine prefix, $scratch, $build, example
# and fail.
#
# wine run straight from a terminal gives pwlgen.exe a console of its own,
# as a double-click does on Windows: the tmux tests see the wait there.
# Under cmd the console is shared, and nothing waits.

tm() { tmux -S "$scratch/tmux" "$@"; }

# within_30s COMMAND...: runs COMMAND every tenth of a second until it
# succeeds, for 30 s at most; fails when it never does
within_30s() {
	local i
	for i in $(seq 300); do
		"$@" && return 0
		sleep 0.1
	done
	return 1
}

screen() { tm capture-pane -p -t "$1" | sed '/^$/d'; }
shows() { screen "$1" | grep -Fq -- "$2"; }

# screen_shows SESSION TEXT: waits for TEXT on the session's screen
screen_shows() {
	within_30s shows "$1" "$2" || fail "the screen of $1 never showed '$2':"$'\n'"$(screen "$1")"
}

# screen_is SESSION EXPECTED WHAT: the whole screen, empty lines left out
screen_is() {
	[ "$(screen "$1")" = "$2" ] ||
		fail "$3 shows"$'\n'"$(screen "$1")"$'\n'"instead of"$'\n'"$2"
}

# in_terminal SESSION DIR COMMAND...: COMMAND in a new tmux session, in
# DIR; its exit status lands in DIR/status
in_terminal() {
	local session=$1 dir=$2
	shift 2
	mkdir -p "$dir"
	tm new-session -d -s "$session" -x 150 -y 40 -c "$dir" \
		"$(printf '%q ' "$@"); echo \$? > status; sleep 600"
}

# status_of DIR: waits for DIR/status and prints it
status_of() {
	if within_30s test -s "$1/status"; then
		cat "$1/status"
	else
		echo "no status"
	fi
}

# answer SESSION PHRASE COUNT: types both answers, each after its prompt
answer() {
	screen_shows "$1" "Votre phrase"
	tm send-keys -t "$1" -l "$2"
	tm send-keys -t "$1" Enter
	screen_shows "$1" "Combien de repetition voulez vous?"
	tm send-keys -t "$1" -l "$3"
	tm send-keys -t "$1" Enter
}

# still_waits SESSION DIR: the run is still there a second after the message
still_waits() {
	screen_shows "$1" "Appuyez sur Entree pour fermer cette fenetre."
	sleep 1
	[ ! -e "$2/status" ] || fail "pwlgen.exe did not wait for Enter: $(screen "$1")"
}

# enter_ends SESSION DIR WHAT STATUS: the run in DIR, at its wait, ends on
# Enter with STATUS; its screen is kept first in the cross build's folder,
# for a person to read
enter_ends() {
	screen "$1" > "$build/window-$1.txt"
	tm send-keys -t "$1" Enter
	[ "$(status_of "$2")" = "$4" ] || fail "$3: the status is $(status_of "$2"), not $4: $(screen "$1")"
}

# closes_on_enter SESSION DIR EXPECTED WHAT STATUS: the run in DIR waits
# with the screen EXPECTED, and Enter ends it with STATUS
closes_on_enter() {
	still_waits "$1" "$2"
	screen_is "$1" "$3" "$4"
	enter_ends "$1" "$2" "$4" "$5"
}

window_tests() {
	local exe=$1 dir expected

	# a folder name beyond ASCII reads right whatever the code page
	dir=$scratch/window-Hélène
	in_terminal written "$dir" wine "$exe"
	answer written '{Uj} +1m' 12
	expected="Votre phrase
==>{Uj} +1m
Combien de repetition voulez vous?
==>12
PWL_File1.txt (12 lignes numerotees) est ecrit dans le dossier $(winepath -w "$dir")
Appuyez sur Entree pour fermer cette fenetre."
	closes_on_enter written "$dir" "$expected" "the window at the wait" 0
	cmp "$dir/PWL_File1.txt" "$scratch/example"
	echo "ok: a window of its own waits for Enter after writing the file"

	# an answer that is no number gives one numbered line, and says so
	dir=$scratch/window-one
	in_terminal one "$dir" wine "$exe"
	answer one '{Uj} +1m' douze
	expected="Votre phrase
==>{Uj} +1m
Combien de repetition voulez vous?
==>douze
PWL_File1.txt (1 ligne numerotee) est ecrit dans le dossier $(winepath -w "$dir")
Appuyez sur Entree pour fermer cette fenetre."
	closes_on_enter one "$dir" "$expected" "the window after the answer douze" 0
	echo "ok: the window says 1 numbered line for the answer douze"

	dir=$scratch/window-refused
	in_terminal refused "$dir" wine "$exe"
	answer refused j 1000
	expected="Votre phrase
==>j
Combien de repetition voulez vous?
==>1000
pwlgen: nombre de repetitions hors limites: 1000, de -99 a 999
Appuyez sur Entree pour fermer cette fenetre."
	closes_on_enter refused "$dir" "$expected" "the window at the refusal" 1
	[ ! -e "$dir/PWL_File1.txt" ] || fail "the refused run wrote PWL_File1.txt"
	echo "ok: a window of its own waits for Enter after a refusal"

	typed_tests "$exe"

	# Two Enters typed at once after the count: the second one, typed
	# before the message, does not end the wait. Then 63 characters and
	# Enter, which the wait reads in two parts, the line end split across
	# them: the window closes.
	dir=$scratch/window-keys
	in_terminal keys "$dir" wine "$exe"
	screen_shows keys "Votre phrase"
	tm send-keys -t keys -l '{Uj} +1m'
	tm send-keys -t keys Enter
	screen_shows keys "Combien de repetition voulez vous?"
	tm send-keys -t keys -l 12
	tm send-keys -t keys Enter Enter
	still_waits keys "$dir"
	tm send-keys -t keys -l "$(printf 'x%.0s' $(seq 63))"
	tm send-keys -t keys Enter
	[ "$(status_of "$dir")" = 0 ] || fail "63 characters and Enter did not end the wait: $(screen keys)"
	cmp "$dir/PWL_File1.txt" "$scratch/example"
	echo "ok: an Enter typed before the wait does not end it; a long line at the wait does"

	# the console shared with cmd: the run ends by itself, printing what it
	# prints anywhere else
	dir=$scratch/window-shared
	# (tmux's shell has no wine function: cmd by its path)
	in_terminal shared "$dir" wine "$system32\\cmd.exe" /c "$(winepath -w "$exe")"
	answer shared '{Uj} +1m' 12
	[ "$(status_of "$dir")" = 0 ] || fail "under cmd, pwlgen.exe did not end by itself: $(screen shared)"
	expected="Votre phrase
==>{Uj} +1m
Combien de repetition voulez vous?
==>12"
	screen_is shared "$expected" "under cmd the console"
	cmp "$dir/PWL_File1.txt" "$scratch/example"
	echo "ok: no wait in a console shared with cmd"
}

# typed SESSION PHRASE EXPECTED: the phrase typed at the console of its
# own, with the count 2, writes the line EXPECTED (printf's format, the
# number as %d) twice. wine reads the terminal in the locale's encoding.
typed() {
	local session=$1 dir=$scratch/typed-$1
	in_terminal "$session" "$dir" env LC_ALL=C.UTF-8 wine "$exe"
	answer "$session" "$2" 2
	still_waits "$session" "$dir"
	enter_ends "$session" "$dir" "the typed run $session" 0
	{
		printf 'PWL(0 {Unom} {pst_rst_dly }\r\n'
		printf "$3\r\n" 1 2
		printf '{Unom} +40 {Unom})'
	} | cmp - "$dir/PWL_File1.txt" || fail "the typed phrase of $session: $(od -c "$dir/PWL_File1.txt")"
}

# What is typed at a console is written as UTF-8, the bytes that the Linux
# build and the page write for the same text, and the messages that a
# console shows read right whatever its code page.
typed_tests() {
	local exe=$1 dir a1023 expected
	typed micro '{Uj} +1µ é' '{U%d} +1\302\265 \303\251'
	# the console gives 1024 characters at a time: the 1024th is the first
	# half of a pair, and the second half comes with the next read
	a1023=$(printf 'a%.0s' $(seq 1023))
	typed pair "${a1023}😀j" "${a1023}\360\237\230\200%d"
	echo "ok: a phrase typed at the console is written as UTF-8"

	dir=$scratch/window-argument
	in_terminal argument "$dir" env LC_ALL=C.UTF-8 wine "$exe" --hélène-µ
	expected="pwlgen: argument inconnu: --hélène-µ (voir pwlgen --help)
Appuyez sur Entree pour fermer cette fenetre."
	closes_on_enter argument "$dir" "$expected" "the window at a refused argument" 1
	echo "ok: a refused argument reads right in the window"
}

# A console window that wine opens needs an X display; xdotool types into it.
start_x() {
	[ -z "$xvfb" ] || return 0
	# wine processes started before without a display keep the server,
	# and its desktop, without one
	wineserver -w
	Xvfb -displayfd 3 -screen 0 1024x768x24 3> "$scratch/display" 2>/dev/null &
	xvfb=$!
	within_30s test -s "$scratch/display" || fail "Xvfb gave no display"
	export DISPLAY=:$(cat "$scratch/display")
}

# window_of TITLE_REGEX: waits up to 30 s for the window and prints its id
window_of() {
	timeout 30 xdotool search --sync --name "$1" | head -1
}

no_window() { ! xdotool search --name "$1" >/dev/null; }

# window_closes_on_enter WINDOW WHAT: pwlgen.exe's console window WINDOW,
# started by WHAT, stays open at its wait, whatever was typed before it,
# and closes on Enter
window_closes_on_enter() {
	sleep 1
	! no_window 'pwlgen\.exe$' || fail "the window of $2 closed without waiting"
	xdotool windowfocus --sync "$1"
	xdotool key Return
	within_30s no_window 'pwlgen\.exe$' || fail "Enter did not close the window of $2"
}

# example_in_window WINDOW DIR WHAT: the example's answers typed into
# pwlgen.exe's console window WINDOW, started by WHAT, which writes the
# example into DIR, waits for Enter, and closes on it
example_in_window() {
	local w=$1 dir=$2 what=$3
	xdotool windowfocus --sync "$w"
	xdotool type --delay 20 '{Uj} +1m'
	xdotool key Return
	sleep 0.5
	xdotool type --delay 20 12
	xdotool key Return
	within_30s test -s "$dir/PWL_File1.txt" || fail "pwlgen.exe from $what wrote nothing into $dir"
	window_closes_on_enter "$w" "$what"
	cmp "$dir/PWL_File1.txt" "$scratch/example" || fail "the file of pwlgen.exe from $what in $dir"
}

# The Start-menu entry: its window, typed into, writes the example into the
# user's Documents folder, wherever that is.
run_shortcut() {
	local link=$1 dir=$2 w
	wine start "$(winepath -w "$link")"
	w=$(window_of 'pwlgen\.exe$') || fail "no pwlgen.exe window from $(basename "$link")"
	example_in_window "$w" "$dir" "$(basename "$link")"
}

# A Ctrl-Z typed at the start of a line ends the input, as when the C
# library read the console: at the phrase's prompt, the phrase is empty and
# the count is not waited for. The terminal that wine reads under tmux
# keeps Ctrl-Z for itself, so this is typed into a console window.
ctrl_z_test() {
	local exe=$1 dir=$scratch/ctrl-z w
	mkdir -p "$dir"
	start_x
	(wine start /wait /d "$(winepath -w "$dir")" "$(winepath -w "$exe")" >/dev/null 2>&1
	 echo $? > "$dir/status") &
	w=$(window_of 'pwlgen\.exe$') || fail "no pwlgen.exe window from start"
	xdotool windowfocus --sync "$w"
	xdotool key ctrl+z Return
	within_30s test -s "$dir/PWL_File1.txt" || fail "Ctrl-Z at the phrase wrote nothing"
	printf 'PWL(0 {Unom} {pst_rst_dly }\r\n\r\n{Unom} +40 {Unom})' |
		cmp - "$dir/PWL_File1.txt" || fail "Ctrl-Z at the phrase: $(od -c "$dir/PWL_File1.txt")"
	window_closes_on_enter "$w" "Ctrl-Z at the phrase"
	[ "$(status_of "$dir")" = 0 ] || fail "the run ended by Ctrl-Z: $(status_of "$dir")"
	echo "ok: Ctrl-Z at the start of the phrase's line ends the input"
}

# french_locale: a French locale of the run's own, in $scratch/locale, as
# LOCPATH; wine takes Windows' language from it
french_locale() {
	[ -d "$scratch/locale/fr_FR.UTF-8" ] && return 0
	mkdir -p "$scratch/locale"
	localedef -i fr_FR -f UTF-8 "$scratch/locale/fr_FR.UTF-8" 2>/dev/null ||
		[ -d "$scratch/locale/fr_FR.UTF-8" ] || fail "no French locale from localedef (Debian: locales)"
}

# documents_refused WHAT MESSAGE [VAR=VALUE...]: $exe --documents, in that
# environment, is refused and says MESSAGE through a pipe
documents_refused() {
	local what=$1 message=$2 out
	shift 2
	out=$(cd "$scratch/elsewhere" && printf 'j\n1\n' | env "$@" wine "$exe" --documents 2>&1) &&
		fail "--documents $what succeeded"
	[ "$out" = "$message"$'\r' ] || fail "--documents $what said: $(printf %q "$out")"
}

documents_tests() {
	local exe=$1 link=$2 documents
	local folders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'

	# OneDrive's folder backup moves Documents under the profile's OneDrive
	documents=$(win_env USERPROFILE)/OneDrive/Documents
	mkdir -p "$documents" "$scratch/elsewhere"
	wine reg add "$folders" /v Personal /t REG_EXPAND_SZ /d '%USERPROFILE%\OneDrive\Documents' /f >/dev/null

	(cd "$scratch/elsewhere" && printf '{Uj} +1m\n12\n' | wine "$exe" --documents > /dev/null) ||
		fail "pwlgen.exe --documents failed"
	cmp "$documents/PWL_File1.txt" "$scratch/example" || fail "--documents did not write into $documents"
	[ ! -e "$scratch/elsewhere/PWL_File1.txt" ] || fail "--documents wrote in the current folder"
	rm "$documents/PWL_File1.txt"
	echo "ok: --documents writes into Documents moved by OneDrive"

	start_x
	run_shortcut "$link" "$documents"
	echo "ok: the Start-menu entry writes into the clicking user's Documents: $(winepath -w "$documents")"

	wine reg add "$folders" /v Personal /t REG_EXPAND_SZ /d '%USERPROFILE%\Gone\Documents' /f >/dev/null
	documents_refused "with no Documents folder" "pwlgen: dossier Documents introuvable: Path not found."
	# Windows' own reason, where the C library's chdir says "Invalid argument";
	# in French, UTF-8 to a pipe and right on the console of its own window
	touch "$scratch/a-file"
	wine reg add "$folders" /v Personal /t REG_EXPAND_SZ /d "$(winepath -w "$scratch/a-file")" /f >/dev/null
	documents_refused "with a file for Documents" \
		"pwlgen: impossible d'entrer dans le dossier Documents: Directory name invalid."
	french_locale
	documents_refused "with a file for Documents, in French" \
		$'pwlgen: impossible d\'entrer dans le dossier Documents: Nom de r\xc3\xa9pertoire non valide.' \
		LOCPATH="$scratch/locale" LC_ALL=fr_FR.UTF-8
	in_terminal french "$scratch/french" env LOCPATH="$scratch/locale" LC_ALL=fr_FR.UTF-8 wine "$exe" --documents
	closes_on_enter french "$scratch/french" "pwlgen: impossible d'entrer dans le dossier Documents: Nom de répertoire non valide.
Appuyez sur Entree pour fermer cette fenetre." "the window at a French reason" 1
	[ ! -e "$scratch/french/PWL_File1.txt" ] && [ ! -e "$scratch/elsewhere/PWL_File1.txt" ] ||
		fail "a refused --documents wrote PWL_File1.txt"
	wine reg add "$folders" /v Personal /t REG_EXPAND_SZ /d '%USERPROFILE%\Documents' /f >/dev/null
	echo "ok: --documents without a Documents folder is refused"
}
