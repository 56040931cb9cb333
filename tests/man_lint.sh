#!/usr/bin/env bash
# The man page passes mandoc's lint with no message.
#   man_lint.sh MAN_PAGE
set -euo pipefail
. "$(dirname "$0")/lib.sh"
need mandoc mandoc

if ! out=$(mandoc -Tlint -W warning "$1" 2>&1) || [ -n "$out" ]; then
	echo "$out"
	echo "FAIL: mandoc -Tlint -W warning $1"
	exit 1
fi
echo "ok: $1"
