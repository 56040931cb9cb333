#!/usr/bin/env bash
# Simulates examples/staircase.cir with the file pwlgen writes for
# examples/staircase.in, and draws the source's voltage into docs/waveform.png.
# Needs ngspice and gnuplot (Debian: ngspice, gnuplot-nox).
#   examples/waveform.sh PWLGEN
set -euo pipefail
pwlgen=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
out=$(dirname "$here")/docs/waveform.png

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$pwlgen" < "$here/staircase.in" > /dev/null
bash "$here/netlist.sh" PWL_File1.txt "$here/staircase.cir" \
	$'.control\nrun\nwrdata waveform.dat v(in)\nquit\n.endc' > plotted.cir
ngspice plotted.cir < /dev/null > ngspice.log 2>&1 || { cat ngspice.log; exit 1; }

mkdir -p "$(dirname "$out")"
gnuplot <<GNUPLOT
set terminal pngcairo size 800,400 font "sans,11" noenhanced
set output "$out"
set title "Vstair: the PWL source pasted from PWL_File1.txt (12 steps)"
set xlabel "time (ms)"
set ylabel "v(in) (V)"
set grid
set key off
set yrange [0:5.5]
plot "waveform.dat" using (\$1*1000):2 with lines linewidth 2
GNUPLOT
echo "wrote $out"
