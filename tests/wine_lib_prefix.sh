# Wine's programs and pwlgen.exe's files: system32, started_again, wine_words,
# launch, windows_path, unix_path, wine_path, win_env, windows_libs, copy_prefix,
# prefix_path, wine_paths, run_cases, version_check, icon_check, signed_by,
# french_locale_into, documents_refused.
. "${BASH_SOURCE[0]%/*}/wine_lib.sh"

# system32 PROGRAM ARG...: wine's PROGRAM by its path, not through start.exe, which can run nothing
SYSTEM32='C:\windows\system32'
system32() { wine "$SYSTEM32\\$1.exe" "${@:2}"; }

# started_again [--output] [--mark FILE] SAID COMMAND...: COMMAND, its
# stderr in the file SAID, its stdout printed once it ends; run again, twice
# at most, each time said, while wine ended it before it started: it failed
# (or, with --output, succeeded) printing and saying nothing, or, with
# --mark, failed leaving empty FILE, where the program writes first, while
# wine's +loaddll trace in SAID shows nothing loaded; its status
started_again() {
	local output=0 mark="" said try status out words
	[ "$1" != --output ] || { output=1; shift; }
	[ "$1" != --mark ] || { mark=$2; shift 2; }
	said=$1
	shift
	words="$*"
	out=$(mktemp)
	for try in 1 2 3; do
		status=0
		"$@" > "$out" 2> "$said" || status=$?
		# (124: timeout's, for a program that ran out of its time)
		if [ -n "$mark" ]; then
			# (not "nothing said": Debian's wine says wine32 is missing, unless WINEDEBUG=-all)
			[ "$status" != 0 ] && [ ! -s "$mark" ] && ! grep -q ':loaddll:' "$said" || break
		else
			[ "$status" != 124 ] && [ ! -s "$out" ] && [ ! -s "$said" ] &&
				{ [ "$status" != 0 ] || [ "$output" = 1 ]; } || break
		fi
		[ "$try" = 3 ] || echo "${words#wine }: wine ended it with status $status before it started; started again" >&2
	done
	cat "$out"
	rm "$out"
	return "$status"
}

# wine_words FILE: FILE's lines but wine's own debugging ones
wine_words() { grep -Ev '^([0-9a-f]{4}:){1,2}(trace|err|warn|fixme):' "$1" || true; }

# launch ARG...: run_registered ARG... by started_again, its record (see
# run_registered.c) in $scratch/launch-record, what wine said (its err
# lines and the loads, by process) in $scratch/launch-said; the launcher's
# own lines on stderr, and wine's too where WINEDEBUG asks for them; its status
launch() {
	local record=$scratch/launch-record status=0
	: > "$record"
	RUN_REGISTERED_RECORD="Z:${record//\//\\}" WINEDEBUG="${WINEDEBUG:--all},err+all,+loaddll,+pid" \
		started_again --mark "$record" "$scratch/launch-said" wine "$REGISTERED" "$@" || status=$?
	if [ "${WINEDEBUG:--all}" = -all ]; then
		wine_words "$scratch/launch-said" >&2
	else
		cat "$scratch/launch-said" >&2
	fi
	return "$status"
}

# windows_path UNIX_PATH, unix_path WINDOWS_PATH
windows_path() { wine_path -w "$1"; }
unix_path() { wine_path -u "$1"; }

# wine_path FLAG PATH: winepath FLAG PATH, started again when wine ended it
# unheard; any other failure fails the scenario with winepath's words, where
# a bare $(…) under set -e would stop it with none
wine_path() {
	local status=0 out said
	said=$(mktemp)
	out=$(started_again --output "$said" system32 winepath "$1" "$2") || status=$?
	if [ "$status" = 0 ] && [ -n "$out" ]; then
		rm "$said"
		printf '%s\n' "$out"
		return 0
	fi
	out=$(cat "$said")
	rm "$said"
	fail_scenario "winepath $1 $2 ended with status $status: $out"
}

# win_env NAME: the Unix path of the folder in the Windows variable NAME
win_env() { unix_path "$(system32 cmd /c "echo %$1%" | tr -d '\r')"; }

# windows_libs: the linker's options for the Windows libraries of the console code
windows_libs() { cmake -P "$SRC/cmake/windows_libs.cmake"; }

# copy_prefix FRESH PREFIX: FRESH copied, its .dll and .exe files hard links, which nothing writes;
# a plain copy where PREFIX's file system takes no links from FRESH's (a tmpfs /tmp)
copy_prefix() {
	if ! cp -al "$1" "$2" 2>/dev/null; then
		rm -rf "$2"
		cp -a "$1" "$2"
		return
	fi
	(cd "$1" && find . -type f ! -iname '*.dll' ! -iname '*.exe' -print0 |
		xargs -0 -r cp --remove-destination --parents -t "$2")
}

# prefix_path NAME: the Windows variable NAME's folder in $WINEPREFIX, as the setup found it
prefix_path() {
	local path
	path=$(sed -n "s/^$1=//p" "$PREFIX.paths")
	[ -n "$path" ] || fail_scenario "$PREFIX.paths names no $1"
	echo "$WINEPREFIX/$path"
}

# wine_paths: the Unix paths of the user's folders and of where each scope installs
wine_paths() {
	LOCALAPPDATA=$(prefix_path LOCALAPPDATA)
	APPDATA=$(prefix_path APPDATA)
	USERPROFILE=$(prefix_path USERPROFILE)
	TEMP=$(prefix_path TEMP)
	DOCUMENTS=$USERPROFILE/Documents
	LOCAL_PROGRAMS=$LOCALAPPDATA/Programs/pwlgen
	USER_MENU=$APPDATA/Microsoft/Windows/Start\ Menu/Programs/pwlgen
	ALL_DIR=$WINEPREFIX/drive_c/Program\ Files/pwlgen
	ALL_MENU=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/pwlgen
}

# run_cases RUN_TEST EXE CASE...: those cases of run_test on EXE, under wine in a UTF-8 locale,
# each started by run_registered, which starts again an EXE that wine ended before it
# started; each such start said on stderr once the cases have run
run_cases() {
	local run_test=$1 exe=$2 filter record=$scratch/cases-record status=0
	shift 2
	filter=$(IFS=:; echo "$*")
	cat > "$scratch/launcher" <<-EOF
		#!/bin/sh
		# run_test's launcher: the exe by its Windows path, and its arguments
		exe=\$(printf '%s' "\$1" | tr / '\\\\')
		shift
		exec wine "$REGISTERED" --run "Z:\$exe" "\$@"
	EOF
	chmod +x "$scratch/launcher"
	: > "$record"
	LC_ALL=C.UTF-8 PWLGEN_LAUNCHER=$scratch/launcher PWLGEN_EXE="$exe" PWLGEN_CRLF=1 \
		RUN_REGISTERED_RECORD="Z:${record//\//\\}" "$run_test" --gtest_filter="$filter" || status=$?
	sed -n 's/^CreateProcessW: error \([0-9]*\), started again.*/run_cases: pwlgen.exe: CreateProcessW: error \1, the process ended before it started; started again/p' \
		"$record" >&2
	return "$status"
}

# version_check EXE NAME|VALUE|...: EXE's version resource holds each pair
version_check() {
	local exe=$1 resource pair
	shift
	resource=$(wrestool -x --raw -t 16 "$exe" | strings -el | tr '\n' '|')
	for pair in "$@"; do
		grep -Fq "|$pair" <<< "|$resource" ||
			fail "the version resource of $(basename "$exe") lacks $pair: $resource"
	done
}

# icon_check EXE ICO: EXE carries the icon ICO, at every size of it
icon_check() {
	local got want
	got=$(wrestool -x -t 14 "$1" > "$scratch/icon.ico" && icotool -l "$scratch/icon.ico" |
		sed 's/--index=[0-9]* //' | sort)
	want=$(icotool -l "$2" | sed 's/--index=[0-9]* //' | sort)
	[ -n "$want" ] && [ "$got" = "$want" ] ||
		fail "$(basename "$1") has no pwlgen icon; its icons:"$'\n'"$got"
}

# french_locale_into DIR: a French locale in DIR, for LOCPATH, which gives wine its language
french_locale_into() {
	mkdir -p "$1"
	localedef -i fr_FR -f UTF-8 "$1/fr_FR.UTF-8" 2>/dev/null ||
		[ -d "$1/fr_FR.UTF-8" ] || fail "no French locale from localedef (Debian: locales)"
}

# documents_refused EXE WHAT MESSAGE [VAR=VALUE...]: EXE --documents is refused with MESSAGE
documents_refused() {
	local exe=$1 what=$2 message=$3 out
	shift 3
	out=$(cd "$scratch/elsewhere" && printf 'j\n1\n' | env "$@" wine "$exe" --documents 2>&1) &&
		fail "--documents $what succeeded"
	[ "$out" = "$message"$'\r' ] || fail "--documents $what said: $(printf %q "$out")"
}

# signed_by FILE CERT SUBJECT: FILE's Authenticode signature verifies against CERT, of SUBJECT
signed_by() {
	local out
	out=$(osslsigncode verify -CAfile "$2" -in "$1" 2>&1) ||
		fail "$(basename "$1") is not signed by $3:"$'\n'"$out"
	grep -Fq "Subject: $3" <<< "$out" || fail "$(basename "$1") is signed by another subject:"$'\n'"$out"
	grep -q "^Signature verification: ok" <<< "$out" || fail "the signature of $(basename "$1"):"$'\n'"$out"
}
