#!/usr/bin/env bash
# Prints the netlist TEMPLATE with the text of PWL_FILE, its line ends turned
# into blanks, in place of PWL_FILE1_TEXT on the template's element lines,
# and the lines EXTRA, when given, right before the template's .end.
#   netlist.sh PWL_FILE TEMPLATE [EXTRA]
set -euo pipefail
PWL_TEXT=$(tr '\r\n' '  ' < "$1") EXTRA=${3:-} awk '
	!/^\*/ && (i = index($0, "PWL_FILE1_TEXT")) {
		$0 = substr($0, 1, i - 1) ENVIRON["PWL_TEXT"] substr($0, i + length("PWL_FILE1_TEXT"))
	}
	/^\.end$/ && ENVIRON["EXTRA"] != "" { print ENVIRON["EXTRA"] }
	{ print }' "$2"
