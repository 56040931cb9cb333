# The installer's winget manifest (cmake/winget/, filled by the package
# build into $WINGET) against what the installer does, as a named
# scenario. winget itself does not run under wine: the test reads the manifest
# and runs each switch as winget would, as one CreateProcessW of the line
# (winget puts the experience switch first, then the custom one, then the
# install location), and checks the fields that schema 1.10 requires, as
# its documentation (the JSON schemas of winget's manifests) gives them.
. "${BASH_SOURCE[0]%/*}/wine_lib_winget.sh"
. "${BASH_SOURCE[0]%/*}/wine_lib_install.sh"

# scenario_winget_yaml: the manifest has what schema 1.10 requires;
# each installer it lists, run with each of its switches as winget runs
# them, with and without an install location, installs with 0 what its
# AppsAndFeaturesEntries name, in its scope, with no more rights than its
# ElevationRequirement gives, and uninstalls; the machine scope's line
# without administrator rights ends with 740, which winget avoids by
# elevating; each expected return code is what the installer returns in
# the case of its response
scenario_winget_yaml() {
	local flat=$scratch/installer.flat i count folder user="" response code status
	snapshot > "$scratch/before"
	step "the manifest's fields"
	manifest_schema
	count=$(grep -c '^Installers\[[0-9]*\]\.Architecture=' "$flat")
	for i in $(seq 0 $((count - 1))); do
		folder='C:\Tools\winget\pwlgen'
		if [ "$(field "$flat" "Installers[$i].Scope")" = machine ]; then
			folder='C:\Program Files\winget\pwlgen'
			step "installer $i without administrator rights"
			status=$(registered --installer --restricted --command "$(winget_line "$i" Silent)")
			[ "$status" = $((740 % 256)) ] || fail "the machine scope without the rights ended with $status"
		else
			user=$i
		fi
		installs_as_listed "$i" Silent ""
		installs_as_listed "$i" SilentWithProgress ""
		installs_as_listed "$i" Silent "$folder"
	done
	[ ! -e "$scratch/captures" ] || fail "a status of the design was kept as another: $(cat "$scratch/captures")"
	rmdir "$WINEPREFIX/drive_c/Tools/winget" "$WINEPREFIX/drive_c/Tools" \
		"$WINEPREFIX/drive_c/Program Files/winget"
	[ -n "$user" ] || fail "the manifest lists no installer for the user scope"
	for i in $(sed -n 's/^ExpectedReturnCodes\[\([0-9]*\)\]\.ReturnResponse=.*/\1/p' "$flat"); do
		response=$(field "$flat" "ExpectedReturnCodes[$i].ReturnResponse")
		code=$(field "$flat" "ExpectedReturnCodes[$i].InstallerReturnCode")
		step "the expected return code $code, $response"
		declare -F "expected_$response" >/dev/null || fail "the test has no case for the response $response"
		status=$("expected_$response" "$user")
		[ "$status" = "$code" ] || fail "in the case of $response the installer returns $status, not $code"
	done
	same_as_before "$scratch/before" "the manifest's installs, each uninstalled,"
	echo "ok: the winget manifest has schema 1.10's fields; each installer and switch installs as it says, and each expected code is the installer's"
}
