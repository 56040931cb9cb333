#!/usr/bin/env bash
# Runs tests/web/waveform_differential_test.js: the page's ngspice reading
# (web/waveform.js, in node) against ngspice 39 on seeded random inputs.
# PWLGEN_DIFF_SEED, PWLGEN_DIFF_COUNT and PWLGEN_DIFF_JOBS choose another
# run. Skipped where node or ngspice is missing.
#   waveform_differential.sh SOURCE_DIR
set -euo pipefail
src=$1
. "$src/tests/lib.sh"
need node nodejs ngspice ngspice
node "$src/tests/web/waveform_differential_test.js"
