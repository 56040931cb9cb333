# The uninstall that no folder name turns against the user's files, the install
# that takes no folder of someone else's, run as winget runs them. 740 comes
# from Administrators as a deny-only group.
. "${BASH_SOURCE[0]%/*}/wine_lib_install.sh"
. "${BASH_SOURCE[0]%/*}/wine_lib_windows.sh"

# Folders under C:\ (for all users under C:\Program Files), each with the one
# a shell made of it before, for its decoys.
FOLDER_TABLE=(
	'Tools & Co|Tools'
	'a(b)^c|a(b)c'
	'100%PATH%|100'
	'100%|100'
	'Program Files (mine)|Program'
	'bang!|bang'
	'comma,and=equal|comma'
	"l'atelier|l"
	'Ünïcodé ça|Unicode'
	'users\R&D\AppData\Local\Programs|users\R'
	'users\100%USERPROFILE%\AppData\Local\Programs|users\100'
)

scenario_folder_names_per_user() {
	folder_table "" HKCU "" "${FOLDER_TABLE[@]}"
	echo "ok: per user, every folder of the table uninstalls exactly its install, with 0"
}

scenario_folder_names_all_users() {
	folder_table /AllUsers HKLM "Program Files" "${FOLDER_TABLE[@]}"
	echo "ok: for all users, every folder of the table uninstalls exactly its install, with 0"
}

# Folders with others' files, past MAX_PATH, or with ; or % for PATH: refused
# with 3, nothing written. An empty folder is taken, and left after.
scenario_refused_folders() {
	local drive=$WINEPREFIX/drive_c long status
	mkdir -p "$DOCUMENTS" "$drive/Projets"
	echo "the user's" > "$DOCUMENTS/README.txt"
	echo "the user's" > "$DOCUMENTS/LICENSE.txt"
	echo "the user's" > "$drive/Projets/README.txt"
	hashes "$DOCUMENTS" "$drive/Projets" > "$scratch/users"
	refused_silently "$(windows_path "$DOCUMENTS")" "Documents, with files of the user's"
	refused_silently 'C:\Projets' "a folder with a README.txt of the user's"
	refused_silently 'C:\Projets' "a folder of the user's, for all users" /AllUsers
	# MAX_PATH's 260 characters hold the folder, a \\, the longest name
	# written in it (Uninstall-ffffffff-99.exe, 25) and the final zero
	long=$(printf 'a%.0s' $(seq 231))
	refused_silently "C:\\$long" "a folder of 234 characters"
	refused_silently 'C:\x;y\pwlgen' "the PATH option for a folder with ;" /AddToPath
	refused_silently 'C:\100%\pwlgen' "the PATH option for a folder with %" /AddToPath
	hashes "$DOCUMENTS" "$drive/Projets" | diff "$scratch/users" - ||
		fail "a refused install changed the user's files"
	step "an earlier install in a folder with ; keeps no PATH choice"
	[ "$(install_line "$INSTALLER" /S '/D=C:\x;y\pwlgen')" = 0 ] || fail "the install into C:\\x;y failed"
	system32 reg add "HKCU\\$UNINSTALL" /v OnPath /t REG_DWORD /d 1 /f >/dev/null
	[ "$(install_line "$NEXT" /S)" = 0 ] || fail "the upgrade of the install in C:\\x;y failed"
	[ "$(reg_value "HKCU\\$UNINSTALL" OnPath)" = 0x0 ] || fail "the upgrade in C:\\x;y kept PATH"
	[ "$(registered HKCU QuietUninstallString)" = 0 ] || fail "the uninstall in C:\\x;y failed"
	[ ! -e "$drive/x;y/pwlgen" ] || fail "the uninstall left $(ls -A "$drive/x;y/pwlgen")"
	rmdir "$drive/x;y"
	step "the longest folder taken, 233 characters"
	long=$(printf 'a%.0s' $(seq 223))
	status=$(install_line "$INSTALLER" /S "/D=C:\\$long\\pwlgen")
	[ "$status" = 0 ] || fail "the install into a folder of 233 characters ended with $status"
	[ "$(registered HKCU QuietUninstallString)" = 0 ] || fail "its uninstall failed"
	[ ! -e "$drive/$long/pwlgen" ] || fail "its uninstall left $(ls -A "$drive/$long/pwlgen")"
	rmdir "$drive/$long"
	step "an empty folder of the user's"
	mkdir "$drive/Empty"
	status=$(install_line "$INSTALLER" /S '/D=C:\Empty')
	[ "$status" = 0 ] || fail "the install into an empty folder ended with $status"
	echo "made there" > "$drive/Empty/PWL_File1.txt"
	[ "$(registered HKCU QuietUninstallString)" = 0 ] || fail "its uninstall failed"
	[ "$(ls -A "$drive/Empty")" = PWL_File1.txt ] ||
		fail "the uninstall left in C:\\Empty: $(ls -A "$drive/Empty")"
	echo "ok: folders with others' files, too long, or with ; or % for PATH are refused with 3; a file made in the folder stays"
}

# An install with the page, recorded or not, upgraded by a build without it:
# no page nor its shortcut left, and the uninstall leaves nothing.
scenario_html_gone_after_upgrade() {
	snapshot > "$scratch/before"
	step "this build with the page, then the build without it"
	[ "$(install_line "$INSTALLER" /S)" = 0 ] || fail "the install with the page failed"
	[ -f "$LOCAL_PROGRAMS/pwlgen.html" ] || fail "the build with the page installed none"
	[ "$(install_line "$NO_PAGE" /S)" = 0 ] || fail "the upgrade to the build without the page failed"
	page_gone "$LOCAL_PROGRAMS" "$USER_MENU" HKCU
	! grep -q 'pwlgen\.html\|in the browser' "$LOCAL_PROGRAMS/README.txt" ||
		fail "the README.txt of the build without the page names the page"
	[ "$(registered HKCU QuietUninstallString)" = 0 ] || fail "the uninstall failed"
	gone "$LOCAL_PROGRAMS" HKCU 0x0
	step "main's earlier build, unrecorded, with the page, then the build without it"
	lay_unrecorded "$LOCAL_PROGRAMS" "$USER_MENU" HKCU
	[ "$(install_line "$NO_PAGE" /S)" = 0 ] || fail "the upgrade of an unrecorded install failed"
	page_gone "$LOCAL_PROGRAMS" "$USER_MENU" HKCU
	[ "$(registered HKCU QuietUninstallString)" = 0 ] || fail "the uninstall failed"
	gone "$LOCAL_PROGRAMS" HKCU 0x0
	same_as_before "$scratch/before" "the upgrades to the build without the page, then uninstalled,"
	echo "ok: an upgrade to a build without the page removes the page and its shortcut, recorded or not"
}

# scenario_two_uninstalls_at_once: two quiet uninstalls of one install,
# both loaded before either runs: both end with 0 once it is gone; one
# leftover in the temporary folder, which the next install deletes
scenario_two_uninstalls_at_once() {
	local statuses
	snapshot > "$scratch/before"
	[ "$(install_line "$INSTALLER" /S /AddToPath)" = 0 ] || fail "the install failed"
	step "two QuietUninstallStrings at once"
	statuses=$(launch --twice HKCU QuietUninstallString | tr -d '\r')
	[ "$statuses" = "0 0" ] || fail "two uninstalls at once ended with $statuses"
	gone "$LOCAL_PROGRAMS" HKCU 0x1
	[ "$(leftovers "$TEMP" | wc -l)" = 1 ] || fail "the temporary folder holds: $(leftovers "$TEMP")"
	same_as_before "$scratch/before" "two uninstalls at once"
	step "the next install deletes the leftover"
	[ "$(install_line "$INSTALLER" /S)" = 0 ] || fail "the next install failed"
	[ -z "$(leftovers "$TEMP")" ] || fail "the next install left $(leftovers "$TEMP")"
	[ "$(registered HKCU UninstallString /S)" = 0 ] || fail "UninstallString /S failed"
	gone "$LOCAL_PROGRAMS" HKCU 0x0
	echo "ok: two quiet uninstalls at once both end with 0; UninstallString /S waits too"
}

# scenario_temp_not_tmp: with TEMP and TMP apart, the uninstall leaves its
# one file where Windows' temporary folder is (TMP), and the next install,
# run with the same variables, deletes it; nothing goes into TEMP
scenario_temp_not_tmp() {
	local drive=$WINEPREFIX/drive_c
	mkdir -p "$drive/t-temp" "$drive/t-tmp"
	[ "$(install_line "$INSTALLER" /S)" = 0 ] || fail "the install failed"
	step "the uninstall with TEMP and TMP apart"
	[ "$(apart "$UNINSTALL_STATUSES" "\"$(windows_path "$REGISTERED")\" HKCU QuietUninstallString")" = 0 ] ||
		fail "the uninstall with TEMP and TMP apart failed"
	gone "$LOCAL_PROGRAMS" HKCU 0x0
	[ "$(leftovers "$drive/t-tmp" | wc -l)" = 1 ] && [ -z "$(ls -A "$drive/t-temp")" ] ||
		fail "TMP holds $(ls -A "$drive/t-tmp"), TEMP $(ls -A "$drive/t-temp")"
	step "the next install with TEMP and TMP apart"
	[ "$(apart "$INSTALLER_STATUSES" "\"$(windows_path "$INSTALLER")\" /S")" = 0 ] || fail "the next install failed"
	[ -z "$(ls -A "$drive/t-tmp")" ] || fail "the next install left in TMP $(ls -A "$drive/t-tmp")"
	[ "$(registered HKCU QuietUninstallString)" = 0 ] || fail "the last uninstall failed"
	rm -r "$drive/t-temp" "$drive/t-tmp"
	echo "ok: with TEMP and TMP apart the leftover goes where Windows' temporary folder is, and the next install deletes it"
}

# scenario_needs_administrator: without the rights of Administrators, the
# silent install for all users (which logs why) and the quiet uninstall
# of an all-users install end with 740 and change nothing; with them, the file that the
# uninstall leaves is to be deleted at the next restart
scenario_needs_administrator() {
	local status
	snapshot > "$scratch/before"
	step "the silent install for all users without the rights"
	status=$(launched "$INSTALLER_STATUSES" --restricted --command "\"$(windows_path "$INSTALLER")\" /S /AllUsers" &&
		echo 0 || echo $?)
	[ "$status" = $((740 % 256)) ] || fail "the install for all users without the rights ended with $status"
	same_as_before "$scratch/before" "the install for all users refused for its rights"
	logged "740: An install for all users needs administrator rights, which this silent run does not have."
	[ "$(install_line "$INSTALLER" /S /AllUsers)" = 0 ] || fail "the install for all users failed"
	snapshot > "$scratch/installed"
	step "QuietUninstallString without the rights"
	status=$(registered --restricted HKLM QuietUninstallString)
	[ "$status" = $((740 % 256)) ] || fail "the uninstall without the rights ended with $status"
	[ ! -e "$scratch/captures" ] || fail "740 was kept as a status outside the design: $(cat "$scratch/captures")"
	same_as_before "$scratch/installed" "the uninstall refused for its rights"
	[ "$(registered HKLM QuietUninstallString)" = 0 ] || fail "the uninstall with the rights failed"
	same_as_before "$scratch/before" "the install for all users, then uninstalled,"
	step "what the elevated uninstall left, to go at the next restart"
	reg_query 'HKLM\System\CurrentControlSet\Control\Session Manager' /v PendingFileRenameOperations |
		grep -q 'pwlgen-uninstall-[0-9]*\.exe' || fail "the elevated uninstall left its file for no restart"
	echo "ok: without administrator rights the install and the uninstall for all users end with 740 and change nothing;" \
		"with them, what is left goes at the next restart"
}

# On a drive apart from TEMP (a tmpfs: no rename across), the uninstall leaves
# pwlgen-uninstall.exe alone in its folder, queued for no restart, which the
# next install takes; after a restart (wineboot -r) that install uninstalls.
scenario_another_drive() {
	local d
	d=$(mktemp -d /dev/shm/pwlgen-drive.XXXXXX)
	ln -s "$d" "$WINEPREFIX/dosdevices/d:"
	step "the install on D:, uninstalled"
	[ "$(install_line "$INSTALLER" /S '/D=D:\pwlgen')" = 0 ] || fail "the install on D: failed"
	[ "$(registered HKCU QuietUninstallString)" = 0 ] || fail "the uninstall on D: failed"
	[ "$(ls -A "$d/pwlgen")" = pwlgen-uninstall.exe ] || fail "D:\\pwlgen holds $(ls -A "$d/pwlgen")"
	[ -z "$(leftovers "$TEMP")" ] || fail "the uninstall on D: left $(leftovers "$TEMP")"
	! reg_query "HKCU\\$UNINSTALL" >/dev/null || fail "the uninstall on D: left its entry"
	! reg_query 'HKLM\System\CurrentControlSet\Control\Session Manager' /v PendingFileRenameOperations |
		grep -qi 'D:\\' || fail "the uninstall on D: queued a file on D: for the next restart"
	step "the next install on D:, over the leftover, then a restart"
	[ "$(install_line "$INSTALLER" /S '/D=D:\pwlgen')" = 0 ] || fail "the next install on D: failed"
	system32 wineboot -r >/dev/null 2>&1 || fail "wineboot -r failed"
	[ -f "$d/pwlgen/pwlgen-uninstall.exe" ] || fail "the restart deleted the install's pwlgen-uninstall.exe"
	[ "$(registered HKCU QuietUninstallString)" = 0 ] || fail "the next uninstall on D: failed"
	[ "$(ls -A "$d/pwlgen")" = pwlgen-uninstall.exe ] || fail "D:\\pwlgen holds $(ls -A "$d/pwlgen")"
	rm -r "$d" "$WINEPREFIX/dosdevices/d:"
	echo "ok: on another drive the uninstall leaves its one file in the install folder, queued for no restart; the next install there takes it, and its uninstall works after a restart"
}

# Browse opens at the nearest folder that exists and adds \pwlgen to the one
# chosen; the user's files beside stay.
scenario_browse_adds_pwlgen() {
	local drive=$WINEPREFIX/drive_c title="pwlgen $VERSION Setup" status=$scratch/browse-status
	mkdir -p "$drive/Projets"
	echo "the user's" > "$drive/Projets/README.txt"
	hashes "$drive/Projets" > "$scratch/users"
	start_x
	step "the options page, with a folder that does not exist inside Projets"
	to_options "$INSTALLER" "$VERSION" "$status" '/D=C:\Projets\sub\deeper' > /dev/null
	ui wait "$title" 'C:\Projets\sub\deeper' || fail "the options page does not show the folder given"
	step "Browse, and OK at the folder it opens at"
	ui click "$title" "Browse..." || fail "no Browse button"
	ui wait "Browse for Folder" "Choose the folder to install pwlgen into" || fail "Browse opened no folder dialog"
	screenshot "$(last_window '^Browse for Folder$')" "$shots/installer-browse.png"
	ui click "Browse for Folder" "OK" || fail "no OK in the folder dialog"
	ui wait "$title" 'C:\Projets\pwlgen' ||
		fail "the folder chosen is not C:\\Projets\\pwlgen:"$'\n'"$(ui show "$title")"
	step "Install"
	ui click "$title" "Install"
	ui wait "$title" "Run pwlgen" checked || fail "no finish page"
	[ -f "$drive/Projets/pwlgen/Uninstall.exe" ] ||
		fail "the install did not go into C:\\Projets\\pwlgen; Projets holds $(ls -A "$drive/Projets")"
	step "the finish page, without running pwlgen"
	ui click "$title" "Run pwlgen"
	ui wait "$title" "Run pwlgen" unchecked || fail "Run pwlgen stays checked"
	ui click "$title" "Finish"
	within_30s test -s "$status" || fail "the installer did not end at its finish page"
	[ "$(cat "$status")" = 0 ] || fail "the installer ended with $(cat "$status")"
	entry_check HKCU "$drive/Projets/pwlgen" 0 "$VERSION"
	uninstall "$drive/Projets/pwlgen"
	hashes "$drive/Projets" | diff "$scratch/users" - || fail "the install changed the user's files"
	echo "ok: Browse opens at the nearest existing folder and adds \\pwlgen to the folder chosen"
}

# scenario_foreign_folder_interactive: the interactive install into a
# folder of the user's names the folder and its files, and stays on the
# options page, with nothing written; its message is kept as a screenshot
scenario_foreign_folder_interactive() {
	local drive=$WINEPREFIX/drive_c title="pwlgen $VERSION Setup" status=$scratch/foreign-status
	local message="The folder C:\\Projets holds files that pwlgen did not install: README.txt. pwlgen installs only into a new or empty folder, or over its own earlier install. Choose another folder."
	mkdir -p "$drive/Projets"
	echo "the user's" > "$drive/Projets/README.txt"
	hashes "$drive/Projets" > "$scratch/users"
	snapshot > "$scratch/before"
	start_x
	step "the options page with C:\\Projets"
	to_options "$INSTALLER" "$VERSION" "$status" '/D=C:\Projets' > /dev/null
	step "Install, refused"
	ui click "$title" "Install"
	ui wait "$title" "$message" || fail "no message that names the folder and its file:"$'\n'"$(ui show "$title")"
	screenshot "$(last_window "^$title\$")" "$shots/installer-foreign-folder.png"
	same_as_before "$scratch/before" "the install refused for the user's folder"
	ui click "$title" "OK"
	step "back on the options page: Cancel"
	ui wait "$title" "Browse..." || fail "the installer left its options page"
	! window_says "$title" "$message" || fail "the message stays"
	[ ! -s "$status" ] || fail "the installer ended after the message, with $(cat "$status")"
	quit_installer
	same_as_before "$scratch/before" "the install refused for the user's folder, then cancelled,"
	hashes "$drive/Projets" | diff "$scratch/users" - || fail "the refused install changed the user's files"
	echo "ok: interactively, a folder with the user's files is refused with a message that names them, back on the options page"
}

# scenario_words_follow_the_package: the welcome page names the page only
# in the build that ships it; over the same version, the options page says
# that it is installed again
scenario_words_follow_the_package() {
	local title="pwlgen $VERSION Setup" status=$scratch/words-status welcome
	welcome="This installs pwlgen $VERSION: the console program pwlgen.exe"
	start_x
	welcome_says "$NO_PAGE" "without the page" "$title" "$welcome, README.txt and the license, with entries"
	welcome_says "$INSTALLER" "with the page" "$title" "$welcome, its page pwlgen.html, README.txt and the license"
	step "the options page over the same version"
	silent_install "$INSTALLER" 0
	to_options "$INSTALLER" "$VERSION" "$status" > /dev/null
	window_says "$title" "It is installed there again." ||
		fail "over the same version the options page says:"$'\n'"$(ui show "$title")"
	screenshot "$(last_window "^$title\$")" "$shots/installer-again.png"
	quit_installer
	uninstall "$LOCAL_PROGRAMS"
	echo "ok: the welcome page names the page only when the package carries it; the same version is installed again"
}

# scenario_uninstall_says_what_stays: Settings' uninstall, UninstallString
# as it stands, shows its pages, says which files of the user's keep the
# folder, and returns 0 once done, with those files left and nothing else
scenario_uninstall_says_what_stays() {
	local title="pwlgen $VERSION Uninstall" status=$scratch/uninstall-status windir
	snapshot > "$scratch/before"
	silent_install "$INSTALLER" 0
	echo "made by a double-click" > "$LOCAL_PROGRAMS/PWL_File1.txt"
	windir=$(windows_path "$LOCAL_PROGRAMS")
	start_x
	step "UninstallString, interactively"
	(wine "$REGISTERED" HKCU UninstallString >/dev/null 2>&1; echo $? > "$status") > /dev/null &
	ui click "$title" "Uninstall" || fail "no confirmation page"
	ui wait "$title" "The folder $windir stays: it holds files that pwlgen did not install: PWL_File1.txt." ||
		fail "the uninstall did not say what stays:"$'\n'"$(ui show "$title")"
	screenshot "$(last_window "^$title\$")" "$shots/uninstaller-what-stays.png"
	ui click "$title" "OK"
	ui click "$title" "Close" || fail "no end page"
	within_30s test -s "$status" || fail "UninstallString did not return"
	[ "$(cat "$status")" = 0 ] || fail "UninstallString ended with $(cat "$status")"
	[ "$(ls -A "$LOCAL_PROGRAMS")" = PWL_File1.txt ] || fail "the uninstall left $(ls -A "$LOCAL_PROGRAMS")"
	rm -r "$LOCAL_PROGRAMS"
	same_as_before "$scratch/before" "the interactive uninstall"
	echo "ok: the interactive uninstall says which files keep the folder, leaves them, and returns once done"
}

# The uninstall removes the folder only when the install made it (MadeFolder,
# kept by an upgrade; none counts as made), by each way of uninstalling.
scenario_own_folder_only() {
	local mine=$WINEPREFIX/drive_c/Tools/pwlgen notes=$WINEPREFIX/drive_c/Tools/notes.txt born
	snapshot > "$scratch/before"
	mkdir -p "$mine"
	echo "the user's" > "$notes"
	step "a silent /D= install into the empty C:\\Tools\\pwlgen, its quiet uninstall"
	[ "$(install_line "$INSTALLER" /S '/D=C:\Tools\pwlgen')" = 0 ] || fail "the install into C:\\Tools\\pwlgen failed"
	[ -f "$mine/pwlgen.exe" ] || fail "the install put no pwlgen.exe into C:\\Tools\\pwlgen: $(ls -A "$mine")"
	made_check HKCU 0x0
	[ "$(registered HKCU QuietUninstallString)" = 0 ] || fail "the quiet uninstall failed"
	stays_empty "$mine" "the quiet uninstall"
	! reg_query "HKCU\\$UNINSTALL" >/dev/null || fail "the quiet uninstall left its entry"
	step "the same install, upgraded, then uninstalled"
	[ "$(install_line "$INSTALLER" /S '/D=C:\Tools\pwlgen')" = 0 ] || fail "the second install into C:\\Tools\\pwlgen failed"
	# the folder's inode and birth time: an upgrade that removed the folder
	# and made it again gives it another birth time
	born=$(stat -c '%i %w' "$mine")
	[ "$(install_line "$NEXT" /S)" = 0 ] || fail "the upgrade failed"
	[ "$(reg_value "HKCU\\$UNINSTALL" DisplayVersion)" = "$NEXT_VERSION" ] || fail "the upgrade did not write its version"
	[ "$(stat -c '%i %w' "$mine")" = "$born" ] || fail "the upgrade removed C:\\Tools\\pwlgen and made it again"
	[ -f "$mine/pwlgen.exe" ] || fail "the upgrade left no pwlgen.exe in C:\\Tools\\pwlgen: $(ls -A "$mine")"
	made_check HKCU 0x0
	[ "$(registered HKCU QuietUninstallString)" = 0 ] || fail "the uninstall of the upgrade failed"
	stays_empty "$mine" "the uninstall of the upgrade"
	step "the same install, Uninstall.exe run by itself"
	[ "$(install_line "$INSTALLER" /S '/D=C:\Tools\pwlgen')" = 0 ] || fail "the third install into C:\\Tools\\pwlgen failed"
	# it hands over to a copy of itself and returns at once; the copy
	# deletes the entry last, once it has kept or removed the folder
	launch --command "\"$(windows_path "$mine/Uninstall.exe")\" /S" >/dev/null ||
		fail "Uninstall.exe /S did not start"
	within_30s eval '! reg_query "HKCU\\$UNINSTALL" >/dev/null' || fail "Uninstall.exe /S left its entry"
	stays_empty "$mine" "Uninstall.exe /S"
	[ "$(cat "$notes")" = "the user's" ] || fail "the uninstalls changed C:\\Tools\\notes.txt"
	rm -r "${mine%/pwlgen}"
	step "the default folder, made by the install, upgraded, then uninstalled"
	silent_install "$INSTALLER" 0
	made_check HKCU 0x1
	silent_install "$NEXT" 0
	made_check HKCU 0x1
	uninstall "$LOCAL_PROGRAMS"
	step "the default folder, with an entry that records nothing about it"
	silent_install "$INSTALLER" 0
	system32 reg delete "HKCU\\$UNINSTALL" /v MadeFolder /f >/dev/null 2>&1 || fail "no MadeFolder to delete"
	uninstall "$LOCAL_PROGRAMS"
	same_as_before "$scratch/before" "the installs into folders of their own or not, uninstalled,"
	echo "ok: the uninstall removes the emptied folder only when the install made it, as the upgrade keeps it recorded"
}
