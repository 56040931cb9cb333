#!/usr/bin/env bash
# Drives ngspice with the file pwlgen writes for examples/staircase.in and
# measures the waveform: Unom at time 0, V0*j in the middle of step j for
# j = 1 to 12, Unom again after the last step. A broken PWL text (a lost
# parenthesis, a field that runs into the next token) fails the run or the
# measures. The man page's ngspice example must be this one: its phrase,
# count and .param line as they are run, and its Vstair line the start and
# the end of the text pasted. Skipped where ngspice is missing.
#   ngspice_test.sh PWLGEN SOURCE_DIR
set -euo pipefail
pwlgen=$1 src=$2

. "$src/tests/lib.sh"
need ngspice ngspice

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$pwlgen" < "$src/examples/staircase.in" > /dev/null
# ngspice forgives a missing closing parenthesis; a user's simulator may not
if ! awk '{ t = t $0 " " } END {
	o = gsub(/\(/, "(", t); c = gsub(/\)/, ")", t)
	b = gsub(/\{/, "{", t); e = gsub(/\}/, "}", t)
	exit !(t ~ /^PWL\(/ && t ~ /\) $/ && o == 1 && c == 1 && b == e) }' PWL_File1.txt; then
	echo "FAIL: PWL_File1.txt is no PWL(...) with balanced brackets"
	exit 1
fi
# name, time, expected volts; the netlist has Unom=5, V0=0.25, t0=tstep=1m
expected="start 0 5"
for j in $(seq 1 12); do
	expected+=$'\n'"step$j ${j}.5m $(awk -v j="$j" 'BEGIN { print 0.25 * j }')"
done
expected+=$'\n'"after 14m 5"$'\n'"last 16m 5"

measures=$(while read -r name at volts; do
	echo ".meas tran $name find v(in) at=$at"
done <<< "$expected")
bash "$src/examples/netlist.sh" PWL_File1.txt "$src/examples/staircase.cir" "$measures" > checked.cir

if ! ngspice -b checked.cir > ngspice.log 2>&1; then
	cat ngspice.log
	echo "FAIL: ngspice stopped on the netlist"
	exit 1
fi

# the literal lines of the man page, its escapes undone
shown=$(sed -e 's/^\\&//' -e 's/\\e/\\/g' "$src/docs/pwlgen.1")
shows() { grep -Fxq -- "$1" <<< "$shown" || fail "the man page does not show: $1"; }
shows "$(sed -n 1p "$src/examples/staircase.in")"
shows "$(sed -n 2p "$src/examples/staircase.in")"
shows "$(grep -m1 '^\.param' "$src/examples/staircase.cir")"
vstair=$(grep '^Vstair in 0 PWL(' <<< "$shown" | grep -F '{V0*') || fail "the man page shows no ngspice Vstair line"
pasted="Vstair in 0 $(tr '\r\n' '  ' < PWL_File1.txt)"
head=${vstair%% ... *} tail=${vstair##* ... }
[ "${pasted#"$head"}" != "$pasted" ] && [ "${pasted%"$tail"}" != "$pasted" ] ||
	fail "the man page's Vstair line is not the text pasted: $vstair"$'\n'"pasted: $pasted"
echo "ok: the man page shows the netlist that is run"

fail=0
while read -r name at volts; do
	got=$(awk -v n="$name" '$1 == n && $2 == "=" { print $3 }' ngspice.log)
	if [ -z "$got" ] || ! awk -v g="$got" -v e="$volts" 'BEGIN { d = g - e; exit !(d < 1e-9 && d > -1e-9) }'; then
		echo "FAIL: $name at $at: expected $volts V, measured '${got}'"
		fail=1
	else
		echo "ok: $name at $at: $got V"
	fi
done <<< "$expected"
if [ "$fail" -ne 0 ]; then
	grep -iE 'error|warning' ngspice.log || true
	exit 1
fi
