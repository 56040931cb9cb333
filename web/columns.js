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
		const columnOf = (t) => (t < from ? -1 : t > to ? columns
			: width > 0 ? Math.min(columns - 1, Math.floor((t - from) / width * columns)) : 0);
		const keep = (first, low, high, last) => {
			const kept = [first, low, high, last].sort((a, b) => a - b);
			for (let n = 0; n < kept.length; n++)
				if (n === 0 || kept[n] !== kept[n - 1])
					drawn.push([times[kept[n]], values[kept[n]]]);
		};
		// a column's points follow one another and its number never falls
		// as the time grows: its end is found by halving, then its values
		// are read in a loop of their own
		for (let first = start; first < end;) {
			const c = columnOf(times[first]);
			let lo = first + 1, hi = end;
			while (lo < hi) {
				const mid = (lo + hi) >> 1;
				if (columnOf(times[mid]) === c)
					lo = mid + 1;
				else
					hi = mid;
			}
			let low = first, high = first, lowValue = values[first], highValue = values[first];
			for (let i = first + 1; i < lo; i++) {
				const v = values[i];
				if (v < lowValue) {
					low = i;
					lowValue = v;
				}
				if (v > highValue) {
					high = i;
					highValue = v;
				}
			}
			keep(first, low, high, lo - 1);
			first = lo;
		}
		return { points: drawn, exact: false };
	}

	return { reduce };
})();

if (typeof module !== "undefined")
	module.exports = Columns;
