#!/usr/bin/env bash
# Runs tests/web/logic_test.js, the page's own rules as pure functions, in
# node. Skipped where node is missing.
#   web_logic.sh SOURCE_DIR
set -euo pipefail
src=$1
. "$src/tests/lib.sh"
need node nodejs
node "$src/tests/web/logic_test.js"
