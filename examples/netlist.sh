#!/usr/bin/env bash
# Prints the netlist TEMPLATE with the text of PWL_FILE, its line ends turned
# into blanks, in place of PWL_FILE1_TEXT on the template's element lines.
#   netlist.sh PWL_FILE TEMPLATE
set -euo pipefail
PWL_TEXT=$(tr '\r\n' '  ' < "$1") awk '
	!/^\*/ && (i = index($0, "PWL_FILE1_TEXT")) {
		$0 = substr($0, 1, i - 1) ENVIRON["PWL_TEXT"] substr($0, i + length("PWL_FILE1_TEXT"))
	}
	{ print }' "$2"
