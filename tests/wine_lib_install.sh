# Installs and uninstalls, and what they leave: snapshot, same_as_before,
# entry_check, installed_check, path_count, entry_of, launched, cause_of,
# undesigned, registered, install_line, gone, uninstall, silent_install, lay_1_0_0, hashes,
# decoys, folder_table, refused_silently, lay_unrecorded, page_gone,
# leftovers, apart, made_check, stays_empty, setup_log, logged,
# refused_logged, loaded_from, loads_trusted, system_temp. wine runs
# everyone as an administrator, with no UAC prompt.
. "${BASH_SOURCE[0]%/*}/wine_lib_registry.sh"

UNINSTALL='Software\Microsoft\Windows\CurrentVersion\Uninstall\pwlgen'
USER_ENV='HKCU\Environment'
SYSTEM_ENV='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
VENDOR='Software\the pwlgen authors'
# the statuses that the installer and the uninstall give by design
INSTALLER_STATUSES='0 2 3 740'
UNINSTALL_STATUSES='0 1 2 4 5 6 7 8 740'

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

# entry_check ROOT DIR ONPATH VERSION: every value of the uninstall entry of DIR under ROOT
entry_check() {
	local key="$1\\$UNINSTALL" windir size expected name got
	windir=$(windows_path "$2")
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

# installed_check DIR MENU UNZIPPED: DIR holds the ZIP's files as in UNZIPPED, MENU the entries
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
	windir=$(windows_path "$2")
	reg_value "$1" Path | tr ';' '\n' | grep -cixF -- "$windir" || true
}

# entry_of DIR: the root, HKCU or HKLM, whose uninstall entry names DIR
entry_of() {
	local root windir
	windir=$(windows_path "$1")
	for root in HKCU HKLM; do
		[ "$(reg_value "$root\\$UNINSTALL" InstallLocation 2>/dev/null)" != "$windir" ] || {
			echo "$root"
			return
		}
	done
	fail "no uninstall entry names $windir"
}

# launched STATUSES ARG...: launch ARG...; on a status not in STATUSES,
# what tells its cause (undesigned) kept in $scratch/capture-N.txt, the Nth
# line of $scratch/captures naming the run, copied to
# $shots/$SCENARIO-status-N.txt and printed on stderr; its status. The
# whole exit code, where the launcher recorded one, is the one compared:
# the shell's status keeps its low byte only (740 is 228 there).
launched() {
	local statuses=$1 status=0 n capture code
	shift
	touch "$scratch/launch-start"
	launch "$@" || status=$?
	code=$(tail -1 "$scratch/launch-record" | tr -d '\r' | sed -n 's/^pid [0-9]* exit code 0x\([0-9a-f]*\)$/\1/p')
	[ -z "$code" ] || code=$((16#$code))
	[[ " $statuses " != *" ${code:-$status} "* ]] || return "$status"
	echo "$*" >> "$scratch/captures"
	n=$(wc -l < "$scratch/captures")
	capture=$scratch/capture-$n.txt
	WINEDEBUG=-all undesigned "$status" "$@" > "$capture" 2>&1 || true
	cp "$capture" "$shots/$SCENARIO-status-$n.txt"
	{ echo "run_registered $*: status $status, not one of $statuses; in $shots/$SCENARIO-status-$n.txt:"
	  cat "$capture"; } >&2
	return "$status"
}

# cause_of RECORD SAID: what ended the run, told by the launcher's record
# and the loads wine traced, by process, in SAID, with wine's first error
cause_of() {
	local last pid code loads plugin error
	last=$(tail -1 "$1" | tr -d '\r')
	error=$(sed -n 's/^\([0-9a-f]*:\)*err:[a-z_]*:[A-Za-z0-9_]* \(.*\)/; wine said: \2/p' "$2" | head -1)
	case $last in
	"")
		echo "wine ended run_registered before it started: it recorded nothing, so nothing ran$error" ;;
	"CreateProcessW: error 1359")
		echo "wine ended the program before it started, $(grep -c '^CreateProcessW: error' "$1") times (error 1359): nothing of it ran$error" ;;
	"pid "*" exit code "*)
		pid=${last#pid } code=${last##* }
		pid=$(printf '%04x' "${pid%% *}")
		loads=$(grep -c "^$pid:[0-9a-f]*:trace:loaddll:build_module Loaded" "$2" || true)
		plugin=$(grep -m1 -o ':trace:loaddll:build_module Loaded L"[^"]*\\\\ns[^\\]*\.tmp\\\\[^"]*"' "$2" || true)
		if [ "$loads" = 0 ]; then
			echo "its program ended with exit code $code before wine loaded anything into it"
		elif [ -n "$plugin" ]; then
			echo "its program loaded $loads modules and ended with exit code $code; an installer's script ran (a plug-in loaded:${plugin#*Loaded})"
		else
			echo "its program loaded $loads modules and ended with exit code $code; no installer's script ran (no plug-in loaded)"
		fi ;;
	"pid "*)
		echo "run_registered ended while its program ran: no exit code recorded" ;;
	started)
		echo "run_registered ended before it started its program" ;;
	*)
		echo "run_registered failed: $last" ;;
	esac
}

# undesigned STATUS ARG...: what tells why run_registered ARG... ended with
# STATUS: the cause, the launcher's record, what wine said, what changed in
# the prefix since the run started, the temporary folders, the keys an
# install writes, the windows shown
undesigned() {
	local status=$1 drive=$WINEPREFIX/drive_c
	shift
	echo "== run_registered $*: status $status"
	echo "== the cause: $(cause_of "$scratch/launch-record" "$scratch/launch-said")"
	echo "== the launcher's record"
	tr -d '\r' < "$scratch/launch-record"
	echo "== what wine said"
	cat "$scratch/launch-said"
	echo "== files changed in the prefix since the run started"
	# (not the fresh prefix's hard links, which each copy of it changes)
	(cd "$drive" && find . -cnewer "$scratch/launch-start" ! -type d -links 1 | sort)
	echo "== the temporary folders"
	{ find "$TEMP" "$drive/windows/temp" -mindepth 1 -maxdepth 2
	  find "$drive/Program Files" -maxdepth 1 -name 'ns*.tmp'; } 2>/dev/null | sed "s|^$WINEPREFIX/||" | sort
	echo "== the keys and folders an install writes"
	snapshot
	echo "== the windows shown"
	[ -z "${DISPLAY:-}" ] || xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null || true
}

# registered [--installer] [--restricted] ROOT VALUE [ARGUMENT]: the entry's VALUE run as winget
# does, or with --command LINE, that line; its status, designed as an uninstall's, or with
# --installer as an installer's
registered() {
	local status=0 statuses=$UNINSTALL_STATUSES
	[ "$1" != --installer ] || { statuses=$INSTALLER_STATUSES; shift; }
	launched "$statuses" "$@" || status=$?
	echo "$status"
}

# install_line INSTALLER OPTION...: INSTALLER run so, /D=FOLDER last, unquoted; prints its status
install_line() {
	local line status=0
	line="\"$(windows_path "$1")\""
	shift
	[ $# = 0 ] || line="$line $*"
	launched "$INSTALLER_STATUSES" --command "$line" || status=$?
	echo "$status"
}

# gone DIR ROOT ONPATH: no folder, Start menu, entry, nor (ONPATH 0x1) PATH entry left
gone() {
	local menu=$USER_MENU env=$USER_ENV
	[ "$2" = HKLM ] && menu=$ALL_MENU env=$SYSTEM_ENV
	[ ! -e "$1" ] || fail "the uninstall left $1: $(ls -A "$1")"
	[ ! -e "$menu" ] || fail "the uninstall left the Start menu's $menu"
	! reg_query "$2\\$UNINSTALL" >/dev/null || fail "the uninstall left the entry under $2"
	[ "$3" != 0x1 ] || [ "$(path_count "$env" "$1")" = 0 ] || fail "the uninstall left $1 on PATH"
}

# uninstall DIR [STATUS [left]]: QuietUninstallString ends with STATUS (0); at 0 all is gone
# (but for a PATH too long to change, with left)
uninstall() {
	local root status on_path
	root=$(entry_of "$1")
	on_path=$(reg_value "$root\\$UNINSTALL" OnPath)
	status=$(registered "$root" QuietUninstallString)
	[ "$status" = "${2:-0}" ] || fail "$root's QuietUninstallString ended with status $status, not ${2:-0}"
	[ "${3:-}" != left ] || on_path=0x0
	[ "$status" != 0 ] || gone "$1" "$root" "$on_path"
}

# silent_install INSTALLER STATUS OPTION...: INSTALLER /S OPTION... by install_line ends with STATUS
silent_install() {
	local installer=$1 want=$2 status
	shift 2
	status=$(install_line "$installer" /S "$@")
	[ "$status" = "$want" ] || fail "$(basename "$installer") /S $* ended with status $status"
}

# lay_1_0_0 UNZIPPED: 1.0.0's all-users install (bin, PATH, entry, vendor key), as CPack made it
lay_1_0_0() {
	local dir=$ALL_DIR menu=$ALL_MENU windir f
	windir=$(windows_path "$dir")
	mkdir -p "$dir/bin" "$menu"
	cp "$1"/* "$dir/bin/"
	cp "$1/pwlgen.exe" "$dir/Uninstall.exe"
	for f in pwlgen.lnk "pwlgen README.lnk" "pwlgen in the browser.lnk" Uninstall.lnk; do
		echo 1.0.0 > "$menu/$f"
	done
	system32 reg add "HKLM\\$UNINSTALL" /v DisplayName /d "pwlgen 1.0.0" /f >/dev/null
	system32 reg add "HKLM\\$UNINSTALL" /v UninstallString /d "$windir\\Uninstall.exe" /f >/dev/null
	system32 reg add "HKLM\\$UNINSTALL" /v StartMenu /d pwlgen /f >/dev/null
	system32 reg add "HKLM\\$UNINSTALL" /v DoNotAddToPath /d 0 /f >/dev/null
	system32 reg add "HKLM\\$UNINSTALL" /v AddToPathAllUsers /d 1 /f >/dev/null
	system32 reg add "HKLM\\$UNINSTALL" /v AddToPathCurrentUser /d 0 /f >/dev/null
	system32 reg add "HKLM\\$VENDOR\\pwlgen" /ve /d "$windir" /f >/dev/null
	system32 reg add "$SYSTEM_ENV" /v Path /t REG_EXPAND_SZ \
		/d "$(reg_value "$SYSTEM_ENV" Path);$windir\\bin" /f >/dev/null
}

# hashes DIR...: each file under the DIRs with its hash, sorted
hashes() { find "$@" -type f -print0 | sort -z | xargs -0 -r sha256sum; }

# decoys DIR...: files named as pwlgen's, and a folder, of another product in each DIR
decoys() {
	local dir f
	for dir in "$@"; do
		mkdir -p "$dir/other"
		for f in README.txt LICENSE.txt pwlgen.exe pwlgen.html Uninstall.exe; do
			echo "not pwlgen's $f in $dir" > "$dir/$f"
		done
		echo "not pwlgen's" > "$dir/other/notes.txt"
	done
}

# folder_table SCOPE_OPTION ROOT BASE NAME|DECOY...: C:\BASE\NAME\pwlgen
# (BASE empty: C:\NAME\pwlgen) installed and uninstalled with 0, the decoys
# beside it and in C:\BASE\DECOY, where a shell went instead, unchanged
folder_table() {
	local option=$1 root=$2 row name decoy dir windir status location dirs=()
	local drive=$WINEPREFIX/drive_c${3:+/$3} windrive=C:${3:+\\$3}
	shift 3
	# wine gives a program its arguments, and takes file names, in the
	# locale's character set: UTF-8 for the scenario's every wine program
	export LC_ALL=C.UTF-8
	for row in "$@"; do
		name=${row%%|*} decoy=${row#*|}
		dirs+=("$drive/${name//\\//}" "$drive/${decoy//\\//}" "$drive/${decoy//\\//}/pwlgen")
	done
	decoys "${dirs[@]}"
	hashes "${dirs[@]}" > "$scratch/decoys"
	snapshot > "$scratch/before"
	for row in "$@"; do
		name=${row%%|*}
		dir=$drive/${name//\\//}/pwlgen windir="$windrive\\$name\\pwlgen"
		step "$name: the install $option"
		status=$(install_line "$INSTALLER" /S $option "/D=$windir")
		[ "$status" = 0 ] || fail "the install into $windir ended with $status"
		location=$(launch --print "$root" InstallLocation | tr -d '\r')
		[ "$location" = "$windir" ] || fail "the install went into $location, not $windir"
		installed_check "$dir" "$([ "$root" = HKLM ] && echo "$ALL_MENU" || echo "$USER_MENU")" "$UNZIPPED"
		step "$name: QuietUninstallString"
		status=$(registered "$root" QuietUninstallString)
		[ "$status" = 0 ] || fail "the uninstall of $windir ended with $status"
		gone "$dir" "$root" 0x0
	done
	step "the decoys after the table"
	hashes "${dirs[@]}" | diff "$scratch/decoys" - ||
		fail "the uninstalls $option changed the files beside their folders"
	[ ! -e "$ALL_DIR" ] || fail "an install $option went into Program Files"
	same_as_before "$scratch/before" "the table of folders $option, installed and uninstalled,"
}

# refused_silently FOLDER WHY OPTION...: the silent install into FOLDER ends with 3, writing nothing
refused_silently() {
	local folder=$1 why=$2 status
	shift 2
	step "refused: $why"
	snapshot > "$scratch/refused-before"
	status=$(install_line "$INSTALLER" /S "$@" "/D=$folder")
	[ "$status" = 3 ] || fail "the install into $folder ($why) ended with $status, not 3"
	same_as_before "$scratch/refused-before" "the install refused for $why"
}

# lay_unrecorded DIR MENU ROOT: an install with the page as earlier builds left it, unrecorded
lay_unrecorded() {
	local windir f
	windir=$(windows_path "$1")
	mkdir -p "$1" "$2"
	cp "$UNZIPPED"/* "$1/"
	cp "$UNZIPPED/pwlgen.exe" "$1/Uninstall.exe"
	for f in pwlgen.lnk "pwlgen README.lnk" "pwlgen in the browser.lnk"; do
		echo earlier > "$2/$f"
	done
	system32 reg add "$3\\$UNINSTALL" /v DisplayName /d pwlgen /f >/dev/null
	system32 reg add "$3\\$UNINSTALL" /v DisplayVersion /d 1.0.9 /f >/dev/null
	system32 reg add "$3\\$UNINSTALL" /v InstallLocation /d "$windir" /f >/dev/null
	system32 reg add "$3\\$UNINSTALL" /v UninstallString /d "\"$windir\\Uninstall.exe\"" /f >/dev/null
	system32 reg add "$3\\$UNINSTALL" /v OnPath /t REG_DWORD /d 0 /f >/dev/null
}

# page_gone DIR MENU ROOT: no page nor its shortcut left or recorded
page_gone() {
	[ ! -e "$1/pwlgen.html" ] || fail "the upgrade without the page left pwlgen.html"
	[ ! -e "$2/pwlgen in the browser.lnk" ] || fail "the upgrade without the page left its shortcut"
	[ -f "$1/pwlgen.exe" ] && [ -f "$2/pwlgen.lnk" ] || fail "the upgrade without the page installed no pwlgen"
	[ "$(reg_value "$3\\$UNINSTALL" Files)" = "pwlgen.exe|README.txt|LICENSE.txt|Uninstall.exe|pwlgen-uninstall.exe" ] ||
		fail "the build without the page recorded $(reg_value "$3\\$UNINSTALL" Files)"
	[ "$(reg_value "$3\\$UNINSTALL" Shortcuts)" = "pwlgen.lnk|pwlgen README.lnk" ] ||
		fail "the build without the page recorded the shortcuts $(reg_value "$3\\$UNINSTALL" Shortcuts)"
}

# leftovers DIR: the names of the uninstall helper's leftovers in DIR
leftovers() { (cd "$1" && ls -A) | grep '^pwlgen-uninstall' || true; }

# apart STATUSES COMMAND: COMMAND run by a batch with TEMP=C:\t-temp and TMP=C:\t-tmp,
# started by launched, which STATUSES are designed for; prints its status
apart() {
	local status=0
	printf '@set TEMP=C:\\t-temp\r\n@set TMP=C:\\t-tmp\r\n@%s\r\n@exit %%ERRORLEVEL%%\r\n' "$2" > "$scratch/apart.cmd"
	launched "$1" --command "$SYSTEM32\\cmd.exe /c \"$(windows_path "$scratch/apart.cmd")\"" || status=$?
	echo "$status"
}

# made_check ROOT VALUE: the entry records MadeFolder VALUE (0x1: the install made its folder)
made_check() {
	local got
	got=$(reg_value "$1\\$UNINSTALL" MadeFolder) || fail "the entry under $1 records no MadeFolder"
	[ "$got" = "$2" ] || fail "the entry under $1 records MadeFolder $got, not $2"
}

# stays_empty DIR WHAT: DIR, there before the install, is there and empty after WHAT
stays_empty() {
	[ -d "$1" ] || fail "$2 removed $1, which was there before the install"
	[ -z "$(ls -A "$1")" ] || fail "$2 left in $1: $(ls -A "$1")"
}

# setup_log: the log of refused silent runs that an administrator's or
# the system's run writes, as a Unix path
setup_log() { unix_path 'C:\windows\Logs\pwlgen-setup.log'; }

# logged LINE: the last line of that log is the refusal LINE, as the run
# of this version words it
logged() {
	local log got
	log=$(setup_log)
	[ -f "$log" ] || fail "no log of the refusal in $log"
	got=$(iconv -f UTF-16 "$log" | tr -d '\r' | tail -1)
	[ "$got" = "pwlgen $VERSION setup, status $1" ] ||
		fail "the log says"$'\n'"$got"$'\n'"instead of"$'\n'"pwlgen $VERSION setup, status $1"
}

# refused_logged FOLDER LINE OPTION...: the silent install into FOLDER,
# given as /D= with the OPTIONs, ends with 3, writes nothing, and logs LINE
refused_logged() {
	local folder=$1 line=$2
	shift 2
	refused_silently "$folder" "$* /D=$folder" "$@"
	logged "3: $line"
}

# loaded_from TRACE: the folders of every program and library that a
# +loaddll trace loaded, one a line, without repeats
loaded_from() {
	sed -n 's/.*:loaddll:[a-z_]* Loaded L"\(.*\)" at .*/\1/p' "$1" | sed 's/\\\\/\\/g; s/\\[^\\]*$//' | sort -uf
}

# loads_trusted TRACE WHAT: every folder that TRACE loaded from is the
# system's (system32, winsxs), the install's in Program Files, a plug-ins' folder of the run's
# own there, or the test's own programs'; never C:\windows\temp; and the
# plug-ins came from a folder of the run's own in Program Files
loads_trusted() {
	local own folder plugins
	own=$(windows_path "$BUILD" | tr -d '\r')
	loaded_from "$1" > "$scratch/folders"
	{ echo "$2 loaded from:"; cat "$scratch/folders"; } >> "$shots/elevated-loads.txt"
	while IFS= read -r folder; do
		case ${folder,,} in
		'c:\windows\system32' | 'c:\windows\winsxs\'* | 'c:\program files\pwlgen' | \
			'c:\program files\ns'*.tmp | "${own,,}") ;;
		*) fail "$2 loaded from $folder:"$'\n'"$(cat "$scratch/folders")" ;;
		esac
	done < "$scratch/folders"
	plugins=$(grep -c '"C:\\\\Program Files\\\\ns[^\\]*\.tmp\\\\[A-Za-z]*\.dll"' "$1" || true)
	[ "$plugins" -ge 1 ] || fail "$2 loaded no plug-in from a folder of its own in Program Files"
}

# system_temp COMMAND...: COMMAND with TEMP and TMP at C:\windows\temp, as
# a run of the system account has them, and WINEDEBUG=+loaddll, its trace
# in $scratch/trace, and on stderr all it said but that trace; the user's
# variables as they were after it
system_temp() {
	local status=0
	system32 reg export 'HKCU\Environment' "$(windows_path "$scratch/environment.reg")" /y >/dev/null
	system32 reg add 'HKCU\Environment' /v TEMP /d 'C:\windows\temp' /f >/dev/null
	system32 reg add 'HKCU\Environment' /v TMP /d 'C:\windows\temp' /f >/dev/null
	WINEDEBUG=+loaddll "$@" 2> "$scratch/trace" || status=$?
	wine_words "$scratch/trace" >&2
	system32 reg import "$(windows_path "$scratch/environment.reg")" >/dev/null 2>&1
	return "$status"
}
