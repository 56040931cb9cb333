#!/usr/bin/env bash
# Draws cmake/pwlgen.ico, the icon of pwlgen.exe and of its installer, from
# cmake/pwlgen.svg at 16, 32, 48 and 256 pixels. The .ico is committed, so
# that a build needs no drawing tool; run this after changing the drawing.
# Needs rsvg-convert and icotool (Debian: librsvg2-bin, icoutils).
#   cmake/make_icon.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pngs=()
for size in 16 32 48 256; do
	rsvg-convert -w "$size" -h "$size" "$here/pwlgen.svg" -o "$work/$size.png"
	pngs+=("$work/$size.png")
done
# the 256-pixel image stays PNG inside the .ico, as Windows expects
icotool -c -o "$here/pwlgen.ico" "${pngs[@]:0:3}" -r "${pngs[3]}"
echo "wrote $here/pwlgen.ico"
