// The points of a waveform as the page hands them on: the chart's first
// view, and the points file, one point a line, that ngspice's filesource
// and LTspice's PWL file= read; each of the points' times and values,
// and of the points as pairs. Pure. Takes nothing from the other
// scripts; defines Points.
"use strict";

const Points = (() => {
	// The first view of the chart, [from, to], when the last segment lasts
	// longer than all the others together, as the closing hold of 40 s
	// does after steps of a millisecond: from the first point to a
	// twentieth of that span past the second-to-last one. null when the
	// whole shows the steps already.
	// times: the points' times, in order.
	function stepsViewOf(times) {
		if (times.length < 3)
			return null;
		const first = times[0], before = times[times.length - 2];
		const last = times[times.length - 1];
		if (!(last - before > before - first))
			return null;
		return [first, before + (before - first) / 20];
	}
	const stepsView = (points) => stepsViewOf(points.map((p) => p[0]));

	// A number as the points file writes it: the shortest decimal text that
	// reads back to the number rounded to 12 significant digits.
	function pointText(x) {
		const shortest = String(x);
		// twelve characters hold at most twelve digits: the number as it is
		if (shortest.length <= 12)
			return shortest;
		const rounded = x.toPrecision(12);
		// without an exponent, both texts write the digits in full: the
		// rounded one less its trailing zeros is the shortest
		if (!rounded.includes("e") && rounded.includes("."))
			return rounded.replace(/\.?0+$/, "");
		return String(Number(rounded));
	}

	// The points file: one point a line, time and value in absolute seconds,
	// as LTspice's PWL file= reads them; of the points' times and values.
	function pointsFileOf(times, values) {
		const lines = new Array(times.length);
		for (let i = 0; i < times.length; i++)
			lines[i] = pointText(times[i]) + " " + pointText(values[i]);
		return lines.join("\n") + "\n";
	}
	const pointsFile = (points) => pointsFileOf(points.map((p) => p[0]), points.map((p) => p[1]));

	// The points [[t, v], ...] of their times and values.
	function pairs(times, values) {
		const made = new Array(times.length);
		for (let i = 0; i < times.length; i++)
			made[i] = [times[i], values[i]];
		return made;
	}

	return { stepsView, stepsViewOf, pointsFile, pointsFileOf, pairs };
})();

if (typeof module !== "undefined")
	module.exports = Points;
