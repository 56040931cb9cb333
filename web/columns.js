// The points that the chart draws of a waveform for one view: every point
// when they fit, else for each pixel column its first, last, smallest and
// largest point, so that no step, spike or corner is lost at any zoom. A
// pure function, with no DOM in it; tests/web/columns_test.js reads it in
// node. Takes nothing from the other scripts; defines Columns.
"use strict";

const Columns = (() => {
	// Points a column keeps at most: its first, last, smallest and largest.
	const PER_COLUMN = 4;

	// The first index of times (increasing) whose time is after t, or at
	// it too when at.
	function firstFrom(times, t, at) {
		let lo = 0, hi = times.length;
		while (lo < hi) {
			const mid = (lo + hi) >> 1;
			if (times[mid] < t || (!at && times[mid] === t))
				lo = mid + 1;
			else
				hi = mid;
		}
		return lo;
	}

	// The points to draw of the waveform times, values (their times
	// increasing) for the view from..to, columns pixels wide: { points:
	// [[t, v], ...] in time order, exact }. The point before the view and
	// the one after it are kept too, so that the line reaches both edges.
	// When the view holds no more points than its columns can keep, all of
	// them, exactly, and exact is true.
	function reduce(times, values, from, to, columns) {
		const start = Math.max(0, firstFrom(times, from, true) - 1);
		const end = Math.min(times.length, firstFrom(times, to, false) + 1);  // one past the last
		const drawn = [];
		if (end - start <= PER_COLUMN * columns) {
			for (let i = start; i < end; i++)
				drawn.push([times[i], values[i]]);
			return { points: drawn, exact: true };
		}
		const width = to - from;
		const column = (t) => (t < from ? -1 : t > to ? columns
			: width > 0 ? Math.min(columns - 1, Math.floor((t - from) / width * columns)) : 0);
		for (let i = start; i < end;) {
			const c = column(times[i]);
			let last = i, low = i, high = i;
			for (let k = i + 1; k < end && column(times[k]) === c; k++) {
				last = k;
				if (values[k] < values[low])
					low = k;
				if (values[k] > values[high])
					high = k;
			}
			const kept = [i, low, high, last].sort((a, b) => a - b);
			for (let n = 0; n < kept.length; n++)
				if (n === 0 || kept[n] !== kept[n - 1])
					drawn.push([times[kept[n]], values[kept[n]]]);
			i = last + 1;
		}
		return { points: drawn, exact: false };
	}

	return { PER_COLUMN, reduce };
})();

if (typeof module !== "undefined")
	module.exports = Columns;
