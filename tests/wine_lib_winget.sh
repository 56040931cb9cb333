# The installer's winget manifest, read and run as winget runs it:
# yaml_flat, field, required, one_of, manifest_schema, winget_line,
# entry_is_listed, installs_as_listed, and expected_cancelledByUser,
# expected_packageInUseByApplication, expected_invalidParameter: the case of
# each response that the manifest expects a return code for.
. "${BASH_SOURCE[0]%/*}/wine_lib_install.sh"
. "${BASH_SOURCE[0]%/*}/wine_lib_windows.sh"
. "${BASH_SOURCE[0]%/*}/wine_lib_console.sh"

# yaml_flat FILE: the YAML of a manifest, one line per value: PATH=VALUE,
# where PATH names the keys from the top, joined by dots, a list's items by
# their index in brackets (Installers[1].InstallerSwitches.Custom=/AllUsers).
# It reads what the manifests hold: maps, lists of maps and of plain
# values, plain values, and comments on lines of their own.
yaml_flat() {
	awk '
	/^[ \t]*(#.*)?$/ { next }
	{
		match($0, /^ */); ind = RLENGTH; c = substr($0, ind + 1)
		if (n > 0 && sind[n] == -1) sind[n] = ind
		while (n > 0 && sind[n] > ind) n--
		while (substr(c, 1, 2) == "- ") {
			p = spath[n] "[" cnt[n]++ "]"
			c = substr(c, 3); ind += 2
			if (c !~ /^[^ ]+:( |$)/) { print p "=" c; next }
			n++; sind[n] = ind; spath[n] = p; cnt[n] = 0
		}
		key = c; sub(/:.*/, "", key)
		value = c; sub(/^[^:]*:[ ]?/, "", value)
		p = spath[n] == "" ? key : spath[n] "." key
		if (value == "") { n++; sind[n] = -1; spath[n] = p; cnt[n] = 0 }
		else print p "=" value
	}' "$1"
}

# field FLAT PATH: the value at PATH of the flattened manifest FLAT; fails
# when it has none
field() {
	awk -v path="$2" 'index($0, path "=") == 1 { print substr($0, length(path) + 2); found = 1 }
		END { exit !found }' "$1"
}

# required FLAT WHAT PATH...: FLAT has a value at each PATH
required() {
	local flat=$1 what=$2 path
	shift 2
	for path in "$@"; do
		field "$flat" "$path" >/dev/null || fail "the $what manifest has no $path, which schema 1.10 requires"
	done
}

# one_of VALUE WHAT ALLOWED...: VALUE is one of the ALLOWED, as the schema's
# enumeration of WHAT has them
one_of() {
	local value=$1 what=$2
	shift 2
	printf '%s\n' "$@" | grep -qxF -- "$value" || fail "$what: $value is none of schema 1.10's $*"
}

# manifest_schema: the three files of the manifest, named as winget's
# multi-file manifests are, each with the fields that schema 1.10 requires,
# of the same package and version, this build's; the installer file's
# enumerations and its installer's address and SHA-256
manifest_schema() {
	local id=pwlgen.pwlgen flat i count kind
	for kind in version installer locale; do
		flat=$scratch/$kind.flat
		case $kind in
		version) yaml_flat "$WINGET/$id.yaml" > "$flat" ;;
		installer) yaml_flat "$WINGET/$id.installer.yaml" > "$flat" ;;
		locale) yaml_flat "$WINGET/$id.locale.en-US.yaml" > "$flat" ;;
		esac
		[ "$(field "$flat" PackageIdentifier)" = "$id" ] || fail "the $kind manifest is not of $id"
		[ "$(field "$flat" PackageVersion)" = "$VERSION" ] || fail "the $kind manifest is not of $VERSION"
		[ "$(field "$flat" ManifestVersion)" = 1.10.0 ] || fail "the $kind manifest is not of schema 1.10.0"
	done
	# PackageIdentifier's pattern: two to eight parts of 1 to 32 characters
	grep -Eqx '[^.[:space:]\\/:*?"<>|]{1,32}(\.[^.[:space:]\\/:*?"<>|]{1,32}){1,7}' <<< "$id" ||
		fail "$id is no PackageIdentifier"
	required "$scratch/version.flat" version DefaultLocale ManifestType
	[ "$(field "$scratch/version.flat" ManifestType)" = version ] || fail "the version manifest's type"
	[ "$(field "$scratch/version.flat" DefaultLocale)" = en-US ] || fail "the default locale is not en-US"
	required "$scratch/locale.flat" defaultLocale PackageLocale Publisher PackageName License \
		ShortDescription ManifestType
	[ "$(field "$scratch/locale.flat" ManifestType)" = defaultLocale ] || fail "the locale manifest's type"
	[ "$(field "$scratch/locale.flat" PackageLocale)" = en-US ] || fail "the locale manifest is not en-US"
	flat=$scratch/installer.flat
	required "$flat" installer ManifestType InstallerType
	[ "$(field "$flat" ManifestType)" = installer ] || fail "the installer manifest's type"
	[ "$(field "$flat" InstallerType)" = nullsoft ] || fail "the installer is no nullsoft one"
	one_of "$(field "$flat" UpgradeBehavior)" UpgradeBehavior install uninstallPrevious deny
	count=$(grep -c '^Installers\[[0-9]*\]\.Architecture=' "$flat")
	[ "$count" -ge 1 ] || fail "the installer manifest has no installer"
	for i in $(seq 0 $((count - 1))); do
		required "$flat" installer "Installers[$i].Architecture" "Installers[$i].InstallerUrl" \
			"Installers[$i].InstallerSha256"
		one_of "$(field "$flat" "Installers[$i].Scope")" Scope user machine
		one_of "$(field "$flat" "Installers[$i].ElevationRequirement")" ElevationRequirement \
			elevationRequired elevationProhibited elevatesSelf
		[ "$(field "$flat" "Installers[$i].Architecture")" = x64 ] || fail "installer $i is not x64"
		[ "$(field "$flat" "Installers[$i].InstallerUrl")" = "$RELEASE_URL/${INSTALLER##*/}" ] ||
			fail "installer $i is at $(field "$flat" "Installers[$i].InstallerUrl")"
		[ "$(field "$flat" "Installers[$i].InstallerSha256")" = "$(sha256sum "$INSTALLER" | cut -c1-64 |
			tr a-f A-F)" ] || fail "installer $i's SHA-256 is not the installer's"
	done
	for i in $(sed -n 's/^ExpectedReturnCodes\[\([0-9]*\)\]\.ReturnResponse=.*/\1/p' "$flat"); do
		required "$flat" installer "ExpectedReturnCodes[$i].InstallerReturnCode"
		one_of "$(field "$flat" "ExpectedReturnCodes[$i].ReturnResponse")" ReturnResponse \
			packageInUse packageInUseByApplication installInProgress fileInUse missingDependency \
			diskFull insufficientMemory invalidParameter noNetwork contactSupport \
			rebootRequiredToFinish rebootRequiredForInstall rebootInitiated cancelledByUser \
			alreadyInstalled downgrade blockedByPolicy systemNotSupported custom
	done
}

# winget_line I EXPERIENCE [FOLDER]: the installer's command line for the
# manifest's installer I, as winget makes it: the installer, its switch
# EXPERIENCE (Silent or SilentWithProgress, none for Interactive), its
# Custom switch, and its InstallLocation switch with FOLDER for
# <INSTALLPATH> when a folder is asked
winget_line() {
	local flat=$scratch/installer.flat line switch
	line="\"$(windows_path "$INSTALLER")\""
	switch=$(field "$flat" "Installers[$1].InstallerSwitches.$2" || true)
	[ -z "$switch" ] || line="$line $switch"
	switch=$(field "$flat" "Installers[$1].InstallerSwitches.Custom" || true)
	[ -z "$switch" ] || line="$line $switch"
	if [ -n "${3:-}" ]; then
		switch=$(field "$flat" "Installers[$1].InstallerSwitches.InstallLocation") ||
			fail "installer $1 has no InstallLocation switch"
		line="$line ${switch//<INSTALLPATH>/$3}"
	fi
	printf '%s' "$line"
}

# entry_is_listed ROOT: the uninstall entry under ROOT is the one that the
# manifest's AppsAndFeaturesEntries and ProductCode name
entry_is_listed() {
	local flat=$scratch/installer.flat key="$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
	key=$key$(field "$flat" ProductCode) || fail "the manifest names no ProductCode"
	[ "$(field "$flat" "AppsAndFeaturesEntries[0].ProductCode")" = "$(field "$flat" ProductCode)" ] ||
		fail "AppsAndFeaturesEntries names another ProductCode"
	for name in DisplayName Publisher DisplayVersion; do
		[ "$(reg_value "$key" "$name")" = "$(field "$flat" "AppsAndFeaturesEntries[0].$name")" ] ||
			fail "the entry $key's $name is '$(reg_value "$key" "$name")', not the manifest's"
	done
}

# installs_as_listed I EXPERIENCE FOLDER: the manifest's installer I, run
# as winget runs it with EXPERIENCE and FOLDER (a Windows path on C:, or
# empty for the scope's default folder), ends with 0
# with the rights that its ElevationRequirement gives it (none for
# elevationProhibited, which must then also be enough), writes the entry
# that the manifest lists into the folder, and uninstalls with 0
installs_as_listed() {
	local i=$1 flat=$scratch/installer.flat scope root dir status line restricted=""
	scope=$(field "$flat" "Installers[$i].Scope")
	root=HKCU dir=$LOCAL_PROGRAMS
	[ "$scope" = machine ] && root=HKLM dir=$ALL_DIR
	[ -z "$3" ] || dir=$WINEPREFIX/drive_c/$(sed 's/^C:\\//; s/\\/\//g' <<< "$3")
	line=$(winget_line "$i" "$2" "$3")
	step "installer $i ($scope) with $2${3:+ into $3}: $line"
	[ "$(field "$flat" "Installers[$i].ElevationRequirement")" = elevationProhibited ] &&
		restricted=--restricted
	status=$(registered --installer $restricted --command "$line")
	[ "$status" = 0 ] || fail "$line ended with $status"
	[ "$(reg_value "$root\\$UNINSTALL" InstallLocation)" = "$(windows_path "$dir")" ] ||
		fail "$line installed into $(reg_value "$root\\$UNINSTALL" InstallLocation)"
	installed_check "$dir" "$([ "$root" = HKLM ] && echo "$ALL_MENU" || echo "$USER_MENU")" "$UNZIPPED"
	entry_is_listed "$root"
	[ "$(registered "$root" QuietUninstallString)" = 0 ] || fail "the uninstall after $line failed"
	gone "$dir" "$root" 0x0
}

# The case in which the installer returns each code that the manifest
# expects, named by winget's response, run with the manifest's user-scope
# installer I; each prints the installer's status.
# cancelledByUser: run interactively (no switch), cancelled on its welcome page
expected_cancelledByUser() {
	local line status=$scratch/cancel-status
	line=$(winget_line "$1" Interactive)
	start_x
	(code=0; LC_ALL=C wine "$REGISTERED" --command "$line" >/dev/null 2>&1 || code=$?
	 echo "$code" > "$status") > /dev/null &
	ui wait "pwlgen $VERSION Setup" "Next >" >&2 || fail "$line showed no welcome page" >&2
	quit_installer >&2
	within_30s test -s "$status" || fail "$line did not end once cancelled" >&2
	cat "$status"
}

# packageInUseByApplication: the upgrade while the installed pwlgen.exe runs
expected_packageInUseByApplication() {
	local status
	[ "$(registered --installer --command "$(winget_line "$1" Silent)")" = 0 ] || fail "the install failed" >&2
	start_running "$LOCAL_PROGRAMS/pwlgen.exe" >&2
	status=$(registered --installer --command "$(winget_line "$1" Silent)")
	stop_running >&2
	[ "$(registered HKCU QuietUninstallString)" = 0 ] || fail "the uninstall failed" >&2
	echo "$status"
}

# invalidParameter: an install location that holds a file of the user's
expected_invalidParameter() {
	local status
	mkdir -p "$WINEPREFIX/drive_c/Projets"
	echo "the user's" > "$WINEPREFIX/drive_c/Projets/README.txt"
	status=$(registered --installer --command "$(winget_line "$1" Silent 'C:\Projets')")
	rm -r "$WINEPREFIX/drive_c/Projets"
	echo "$status"
}
