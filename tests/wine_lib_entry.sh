# The uninstall entry that the uninstall command trusts, and its statuses:
# victim, up_to_c, refused, both_refuse, statuses_table, lock_named.
. "${BASH_SOURCE[0]%/*}/wine_lib_install.sh"

# victim: the Unix path of a file of Windows' own, which a recorded name
# must never reach
victim() { echo "$WINEPREFIX/drive_c/windows/victim.txt"; }

# up_to_c DIR: the Windows path from the folder DIR, on drive C:, up to
# C:\, as ..\ repeated
up_to_c() {
	local windir levels
	windir=$(windows_path "$1")
	levels=$(tr -cd '\\' <<< "${windir%\\}" | wc -c)
	printf '..\\%.0s' $(seq "$levels")
}

# refused CASE STATUS DIR [LINE]: the command LINE (by default the
# QuietUninstallString saved in $scratch/quiet), run as registered, ends
# with STATUS and changes nothing: the keys and folders of the snapshot, the
# files of the install folder DIR and the victim
refused() {
	local status dir=$3 line=${4:-$(cat "$scratch/quiet")}
	snapshot > "$scratch/case-before"
	hashes "$dir" "$(victim)" > "$scratch/case-hashes"
	status=$(registered --command "$line")
	[ "$status" = "$2" ] || fail "$1: $line ended with $status, not $2"
	same_as_before "$scratch/case-before" "$1: the refused $line"
	hashes "$dir" "$(victim)" | diff "$scratch/case-hashes" - || fail "$1: the refused $line changed files"
}

# both_refuse CASE STATUS DIR: the QuietUninstallString, and Uninstall.exe
# run in place by itself (with _?=, as pwlgen-uninstall.exe runs its copy),
# each refuse with STATUS and change nothing
both_refuse() {
	local windir
	windir=$(windows_path "$3")
	refused "$@"
	refused "$1" "$2" "$3" "\"$windir\\Uninstall.exe\" /S _?=$windir"
}

# statuses_table OPTION ROOT DIR MENU: an install into DIR (its Start menu MENU,
# its entry under ROOT), then each case that the uninstall refuses, with its
# status, nothing changed: Uninstall.exe gone (5), the entry gone (6), an
# entry that names another folder (7), and a table of recorded names that
# are not plain names in the folder (7): a path up to a file of Windows', a
# drive, a stream, .., a wildcard, an empty name, a final dot, a /. All but
# the first are refused by Uninstall.exe run by itself too. Each case is
# undone; then the uninstall ends with 0 and leaves nothing. Last,
# a recorded name that the uninstaller cannot remove, a folder, gives 8.
statuses_table() {
	local option=$1 root=$2 dir=$3 menu=$4 key="$2\\$UNINSTALL" files shortcuts row value status
	local victim
	victim=$(victim)
	echo "Windows' own" > "$victim"
	snapshot > "$scratch/before"
	[ "$(install_line "$INSTALLER" /S $option)" = 0 ] || fail "the install $option failed"
	echo "the user's" > "$dir/PWL_File1.txt"
	launch --print "$root" QuietUninstallString | tr -d '\r\n' > "$scratch/quiet"
	files=$(reg_value "$key" Files)
	shortcuts=$(reg_value "$key" Shortcuts)

	step "Uninstall.exe gone, the entry there"
	mv "$dir/Uninstall.exe" "$scratch/Uninstall.exe"
	refused "Uninstall.exe gone" 5 "$dir"
	mv "$scratch/Uninstall.exe" "$dir/Uninstall.exe"

	step "the entry gone, the files there"
	system32 reg export "$key" "$(windows_path "$scratch/entry.reg")" /y >/dev/null
	system32 reg delete "$key" /f >/dev/null
	both_refuse "the entry gone" 6 "$dir"
	system32 reg import "$(windows_path "$scratch/entry.reg")" >/dev/null 2>&1

	step "an entry that names another folder"
	system32 reg add "$key" /v InstallLocation /d 'C:\Other\pwlgen' /f >/dev/null
	both_refuse "an entry of C:\\Other\\pwlgen" 7 "$dir"
	system32 reg add "$key" /v InstallLocation /d "$(windows_path "$dir")" /f >/dev/null

	for row in "Files|$(up_to_c "$dir")windows\\victim.txt" "Shortcuts|$(up_to_c "$menu")windows\\victim.txt" \
		"Files|pwlgen.exe|C:\\windows\\victim.txt" "Files|pwlgen.exe|PWL_File1.txt:stream" \
		"Files|pwlgen.exe|.." "Files|pwlgen.exe|*" "Files|pwlgen.exe||README.txt" \
		"Files|pwlgen.exe|README.txt." "Files|pwlgen.exe|../PWL_File1.txt" \
		"Shortcuts|pwlgen.lnk|*"; do
		step "the recorded ${row%%|*} ${row#*|}"
		system32 reg add "$key" /v "${row%%|*}" /d "${row#*|}" /f >/dev/null
		both_refuse "the recorded ${row%%|*} ${row#*|}" 7 "$dir"
		system32 reg add "$key" /v Files /d "$files" /f >/dev/null
		system32 reg add "$key" /v Shortcuts /d "$shortcuts" /f >/dev/null
	done

	step "the uninstall, each case undone"
	rm "$dir/PWL_File1.txt"
	status=$(registered --command "$(cat "$scratch/quiet")")
	[ "$status" = 0 ] || fail "the uninstall, each case undone, ended with $status"
	gone "$dir" "$root" 0x0
	[ "$(cat "$victim")" = "Windows' own" ] || fail "the uninstalls changed $victim"
	rm "$victim"
	same_as_before "$scratch/before" "the install $option, refused then uninstalled,"

	step "a recorded name that stays: a folder"
	[ "$(install_line "$INSTALLER" /S $option)" = 0 ] || fail "the second install $option failed"
	mkdir "$dir/notes"
	echo "the user's" > "$dir/notes/a.txt"
	system32 reg add "$key" /v Files /d "$files|notes" /f >/dev/null
	status=$(registered --command "$(cat "$scratch/quiet")")
	[ "$status" = 8 ] || fail "the uninstall that left a recorded name ended with $status, not 8"
	[ "$(ls -A "$dir")" = "notes" ] || fail "the uninstall that left notes left $(ls -A "$dir")"
	rm -r "$dir"
	! reg_query "$key" >/dev/null || fail "the uninstall that left notes left its entry"
}

# lock_named ROOT NAME: the entry's QuietUninstallString, run as registered
# with wine's trace of the calls to CreateMutexW (its relay trace, of that
# function alone), ends with 0 and makes its lock with the name NAME and no
# other
lock_named() {
	local status=0 debug='HKCU\Software\Wine\Debug'
	system32 reg add "$debug" /v RelayInclude /d 'kernel32.CreateMutexW;kernelbase.CreateMutexW' /f >/dev/null
	WINEDEBUG=+relay wine "$REGISTERED" "$1" QuietUninstallString 2> "$scratch/trace" || status=$?
	system32 reg delete "$debug" /v RelayInclude /f >/dev/null
	[ "$status" = 0 ] || fail "the uninstall under $1 ended with $status"
	{ grep -ao 'CreateMutexW([^)]*L"[^"]*pwlgen[^"]*")' "$scratch/trace" || true; } |
		sed 's/.*L"\(.*\)")$/\1/; s/\\\\/\\/g' | sort -u > "$scratch/locks"
	[ "$(cat "$scratch/locks")" = "$2" ] || fail "the uninstall under $1 locked '$(cat "$scratch/locks")', not $2"
}
