# The one folder an install goes into, and what its elevated steps trust,
# as named scenarios. The installer runs through
# install_line and every registered command through registered: one
# CreateProcessW each, with no shell between.
#
# wine runs everyone as an administrator and keeps no access lists on
# files: what a standard user could do to a folder is played here by the
# test itself (a folder renamed, a program put in its place), and the
# system account's temporary folder, C:\Windows\Temp, by TEMP and TMP.
. "${BASH_SOURCE[0]%/*}/wine_lib_install.sh"
. "${BASH_SOURCE[0]%/*}/wine_lib_windows.sh"

ALL_USERS_ONLY="For all users, pwlgen installs only into C:\\Program Files: the uninstall of an install for all users runs with administrator rights, and so must stay where only administrators may write, up to the drive's root."

# scenario_real_folder: the folder given as /D= is made whole and
# canonical (.., ., / and doubled separators resolved) before anything is
# checked, and that folder is the one installed into and registered, per
# user and for all users; for all users a folder whose text starts with
# Program Files but that is not in it is refused with 3, nothing written,
# its reason logged; a folder with no full path, a drive's root or a
# character that Windows forbids is refused, never changed
scenario_real_folder() {
	local drive=$WINEPREFIX/drive_c row option given real dir
	for row in '|C:\Tools\x\..\.\\pwlgen\|C:\Tools\pwlgen' '|C:/Tools/pwlgen|C:\Tools\pwlgen' \
	           '/AllUsers|C:\Program Files\.\Tools\\pwlgen\|C:\Program Files\Tools\pwlgen'; do
		IFS='|' read -r option given real <<< "$row"
		dir=$(unix_path "$real")
		step "$option /D=$given"
		snapshot > "$scratch/before"
		[ "$(install_line "$INSTALLER" /S $option "/D=$given")" = 0 ] ||
			fail "the install $option into $given failed"
		installed_check "$dir" "$([ -n "$option" ] && echo "$ALL_MENU" || echo "$USER_MENU")" "$UNZIPPED"
		entry_check "$([ -n "$option" ] && echo HKLM || echo HKCU)" "$dir" 0 "$VERSION"
		uninstall "$dir"
		rmdir "${dir%/pwlgen}"
		same_as_before "$scratch/before" "the install $option into $given, uninstalled,"
	done
	refused_logged 'C:\Program Files\..\users\Public\pwlgen' \
		"$ALL_USERS_ONLY The folder C:\\users\\Public\\pwlgen (given as C:\\Program Files\\..\\users\\Public\\pwlgen) is not in C:\\Program Files. Choose a folder there, or install for you alone." \
		/AllUsers
	[ ! -e "$drive/users/Public/pwlgen" ] || fail "the refused install made C:\\users\\Public\\pwlgen"
	refused_logged 'C:\' "The folder C:\\ is the root of a drive or of a share: pwlgen installs into a folder of its own. Choose a folder in it."
	refused_logged 'C:\Tools\..' "The folder C:\\ (given as C:\\Tools\\..) is the root of a drive or of a share: pwlgen installs into a folder of its own. Choose a folder in it."
	refused_logged 'relative\pwlgen' "The folder relative\\pwlgen is not a full path: it starts with no drive (C:\\) or share (\\\\server\\share\\). Give the whole path of the folder."
	refused_logged 'C:\a<b\pwlgen' "The folder C:\\a<b\\pwlgen holds the character <, which Windows does not allow in a name. Choose another folder."
	[ ! -e "$drive/ab" ] || fail "the refused install made C:\\ab"
	[ ! -e "$drive/relative" ] || fail "the refused install made a folder relative"
	echo "ok: /D= is installed into and registered as its canonical folder; for all users only inside Program Files; no full path, a root or a forbidden character refused with 3 and logged"
}

# scenario_renamed_parent: for all users, C:\Tools & Co\pwlgen, whose
# parent a standard user may rename and make again with a
# pwlgen-uninstall.exe of their own, is refused with 3 and nothing is
# written; so once that user has made the path, with their program in it,
# the administrator's uninstall has no entry that runs it
scenario_renamed_parent() {
	local parent=$WINEPREFIX/drive_c/'Tools & Co' status ran
	snapshot > "$scratch/before"
	step "the silent install for all users into C:\\Tools & Co\\pwlgen"
	status=$(install_line "$INSTALLER" /S /AllUsers '/D=C:\Tools & Co\pwlgen')
	step "a standard user renames C:\\Tools & Co and makes the path again with a program of their own"
	[ ! -e "$parent" ] || mv "$parent" "$parent.old"
	mkdir -p "$parent/pwlgen"
	cp "$UNZIPPED/pwlgen.exe" "$parent/pwlgen/pwlgen-uninstall.exe"
	step "the administrator's uninstall, as a package manager runs it"
	ran=0
	wine "$REGISTERED" HKLM QuietUninstallString > "$scratch/ran" 2>&1 < /dev/null || ran=$?
	ran="$(tr -d '\r' < "$scratch/ran")"$'\n'"status $ran"
	[ "$ran" = "run_registered: no such value in the entry: error 2"$'\n'"status 255" ] ||
		fail "the administrator's uninstall ran the user's C:\\Tools & Co\\pwlgen\\pwlgen-uninstall.exe: $ran"
	step "the refusal"
	[ "$status" = 3 ] || fail "the install for all users into C:\\Tools & Co\\pwlgen ended with $status, not 3"
	[ ! -e "$parent.old" ] || fail "the refused install made C:\\Tools & Co"
	rm -r "$parent"
	same_as_before "$scratch/before" "the refused install into C:\\Tools & Co\\pwlgen"
	logged "3: $ALL_USERS_ONLY The folder C:\\Tools & Co\\pwlgen is not in C:\\Program Files. Choose a folder there, or install for you alone."
	echo "ok: for all users, a folder outside Program Files is refused: nothing an administrator runs lies where a standard user may change it"
}

# scenario_elevated_loads: the silent install for all users and its quiet
# uninstall, run as an administrator with the system's temporary folder,
# load nothing from C:\windows\temp, where any user may write: each
# folder they load from is named in elevated-loads.txt in the build folder
scenario_elevated_loads() {
	local status
	snapshot > "$scratch/before"
	rm -f "$shots/elevated-loads.txt"
	step "the silent install for all users, TEMP at C:\\windows\\temp"
	status=0
	system_temp launched "$INSTALLER_STATUSES" --command "\"$(windows_path "$INSTALLER")\" /S /AllUsers" || status=$?
	[ "$status" = 0 ] || fail "the install for all users with the system's TEMP ended with $status"
	installed_check "$ALL_DIR" "$ALL_MENU" "$UNZIPPED"
	loads_trusted "$scratch/trace" "the install for all users"
	step "its QuietUninstallString, TEMP at C:\\windows\\temp"
	status=0
	system_temp launched "$UNINSTALL_STATUSES" HKLM QuietUninstallString || status=$?
	[ "$status" = 0 ] || fail "the uninstall with the system's TEMP ended with $status"
	gone "$ALL_DIR" HKLM 0x0
	loads_trusted "$scratch/trace" "the uninstall for all users"
	same_as_before "$scratch/before" "the install for all users with the system's TEMP, uninstalled,"
	echo "ok: with the system's TEMP, the install and the uninstall for all users load only from the system's folder and from Program Files"
}

# scenario_unrecorded_in_documents: an install of main's 391f131, built
# without the page, made into Documents (as those builds allowed), beside
# the user's own pwlgen.html and notes: the upgrade by this build with the
# page is refused with 3, since it would write over the user's page; the
# upgrade by the build without it keeps the user's files, removes only
# what 391f131 wrote, and records that it did not make Documents, which
# its uninstall then leaves, with the user's files
scenario_unrecorded_in_documents() {
	local windir
	windir=$(windows_path "$DOCUMENTS")
	snapshot > "$scratch/before"
	step "391f131's install into Documents, beside the user's files"
	lay_unrecorded "$DOCUMENTS" "$USER_MENU" HKCU
	rm "$DOCUMENTS/pwlgen.html" "$USER_MENU/pwlgen in the browser.lnk"
	system32 reg add "HKCU\\$UNINSTALL" /v DisplayVersion /d 1.0.0 /f >/dev/null
	system32 reg add "HKCU\\$UNINSTALL" /v Publisher /d "the pwlgen authors" /f >/dev/null
	system32 reg add "HKCU\\$UNINSTALL" /v DisplayIcon /d "$windir\\pwlgen.exe" /f >/dev/null
	system32 reg add "HKCU\\$UNINSTALL" /v QuietUninstallString /f \
		/d "\"C:\\windows\\system32\\cmd.exe\" /d /s /c \"copy /y \"$windir\\Uninstall.exe\" \"%TEMP%\\pwlgen-uninstaller.exe\" >nul && \"%TEMP%\\pwlgen-uninstaller.exe\" /S _?=$windir\"" >/dev/null
	system32 reg add "HKCU\\$UNINSTALL" /v NoModify /t REG_DWORD /d 1 /f >/dev/null
	system32 reg add "HKCU\\$UNINSTALL" /v NoRepair /t REG_DWORD /d 1 /f >/dev/null
	system32 reg add "HKCU\\$UNINSTALL" /v EstimatedSize /t REG_DWORD /d 100 /f >/dev/null
	echo "the user's own page" > "$DOCUMENTS/pwlgen.html"
	echo "the user's notes" > "$DOCUMENTS/notes.txt"
	hashes "$DOCUMENTS/pwlgen.html" "$DOCUMENTS/notes.txt" > "$scratch/users"
	snapshot > "$scratch/laid"
	step "the upgrade by this build, with the page"
	[ "$(install_line "$INSTALLER" /S)" = 3 ] || fail "the upgrade with the page over the user's pwlgen.html was not refused"
	same_as_before "$scratch/laid" "the refused upgrade"
	logged "3: The folder $windir holds files that pwlgen did not install: pwlgen.html. pwlgen installs only into a new or empty folder, or over its own earlier install. Choose another folder."
	step "the upgrade by the build without the page"
	[ "$(install_line "$NO_PAGE" /S)" = 0 ] || fail "the upgrade without the page failed"
	hashes "$DOCUMENTS/pwlgen.html" "$DOCUMENTS/notes.txt" | diff "$scratch/users" - ||
		fail "the upgrade changed the user's files"
	made_check HKCU 0x0
	[ "$(reg_value "HKCU\\$UNINSTALL" Files)" = "pwlgen.exe|README.txt|LICENSE.txt|Uninstall.exe|pwlgen-uninstall.exe" ] ||
		fail "the upgrade recorded $(reg_value "HKCU\\$UNINSTALL" Files)"
	step "its uninstall"
	[ "$(registered HKCU QuietUninstallString)" = 0 ] || fail "the uninstall failed"
	[ "$(ls -A "$DOCUMENTS" | sort | tr '\n' ' ')" = "notes.txt pwlgen.html " ] ||
		fail "the uninstall left in Documents: $(ls -A "$DOCUMENTS")"
	hashes "$DOCUMENTS/pwlgen.html" "$DOCUMENTS/notes.txt" | diff "$scratch/users" - ||
		fail "the uninstall changed the user's files"
	rm "$DOCUMENTS/pwlgen.html" "$DOCUMENTS/notes.txt"
	same_as_before "$scratch/before" "391f131's install in Documents, upgraded, then uninstalled,"
	echo "ok: an upgrade from a build that recorded nothing keeps the user's files and the user's folder"
}

# scenario_outside_program_files_interactive: on the options page, for all
# users, a folder typed that only reads as in Program Files is refused
# with a message that names the real folder and why, the page stays, and
# nothing is left once the installer is quit; the message is kept as a
# screenshot
scenario_outside_program_files_interactive() {
	local title="pwlgen $VERSION Setup" status=$scratch/outside-status
	local message="$ALL_USERS_ONLY The folder C:\\Tools\\pwlgen (given as C:\\Program Files\\..\\Tools\\pwlgen) is not in C:\\Program Files. Choose a folder there, or install for you alone."
	snapshot > "$scratch/before"
	start_x
	step "the options page for all users, C:\\Program Files\\..\\Tools\\pwlgen typed"
	to_options "$INSTALLER" "$VERSION" "$status" /AllUsers > /dev/null
	ui set "$title" "Folder:" 'C:\Program Files\..\Tools\pwlgen' || fail "no folder field"
	step "Install, refused"
	ui click "$title" "Install"
	ui wait "$title" "$message" || fail "no message that names the real folder and why:"$'\n'"$(ui show "$title")"
	screenshot "$(last_window "^$title\$")" "$shots/installer-outside-program-files.png"
	ui click "$title" "OK"
	step "back on the options page: Cancel"
	ui wait "$title" "Browse..." || fail "the installer left its options page"
	[ ! -s "$status" ] || fail "the installer ended after the message, with $(cat "$status")"
	[ ! -e "$WINEPREFIX/drive_c/Tools" ] || fail "the refused install made C:\\Tools"
	quit_installer
	same_as_before "$scratch/before" "the install for all users refused outside Program Files, then cancelled,"
	echo "ok: interactively, for all users, a folder outside Program Files is refused with a message that says why, back on the options page"
}

# scenario_unrecorded_folders: an upgrade of an install that recorded
# nothing counts its folder as made by it only when the folder is named
# pwlgen and is no shell folder: after the uninstall C:\Tools stays,
# empty, C:\Tools\pwlgen goes, and Documents moved to C:\Data\pwlgen, a
# shell folder named as pwlgen's, stays
scenario_unrecorded_folders() {
	local drive=$WINEPREFIX/drive_c row name made moved dir documents
	local shell='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'
	documents=$(reg_value "$shell" Personal)
	snapshot > "$scratch/before"
	for row in 'Tools|0x0|' 'Tools\pwlgen|0x1|' 'Data\pwlgen|0x0|Documents'; do
		IFS='|' read -r name made moved <<< "$row"
		dir=$drive/${name//\\//}
		step "an install that recorded nothing in C:\\$name${moved:+, Documents}, upgraded"
		[ -z "$moved" ] ||
			system32 reg add "$shell" /v Personal /t REG_EXPAND_SZ /d "C:\\$name" /f >/dev/null
		lay_unrecorded "$dir" "$USER_MENU" HKCU
		[ "$(install_line "$INSTALLER" /S)" = 0 ] || fail "the upgrade of the install in C:\\$name failed"
		made_check HKCU "$made"
		step "its uninstall"
		[ "$(registered HKCU QuietUninstallString)" = 0 ] || fail "the uninstall in C:\\$name failed"
		if [ "$made" = 0x1 ]; then
			[ ! -e "$dir" ] || fail "the uninstall left C:\\$name: $(ls -A "$dir")"
		else
			stays_empty "$dir" "the uninstall"
		fi
		rm -r "$drive/${name%%\\*}"
	done
	system32 reg add "$shell" /v Personal /t REG_EXPAND_SZ /d "$documents" /f >/dev/null
	same_as_before "$scratch/before" "the installs that recorded nothing, upgraded, then uninstalled,"
	echo "ok: an upgrade from a build that recorded nothing takes as made only a folder named pwlgen that is no shell folder"
}
