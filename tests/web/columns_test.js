// The chart's reduction of a waveform to pixel columns (web/columns.js),
// in node: for points files that pwlgen's files give and for shapes that a
// reduction could lose (a lone spike, a step of a nanosecond in a long
// hold, noise), every column keeps its first, last, smallest and largest
// point, every step of the file shows in its column, and a view whose
// points fit gets them all, exactly.
//   node [--test-name-pattern=PATTERN] columns_test.js
"use strict";

const test = require("./case.js");
const assert = require("node:assert");
const Columns = require("../../web/columns.js");
const Waveform = require("../../web/waveform.js");

// A column's points at most, its first, last, smallest and largest: a view
// with no more than this a column is drawn exact, every point with a dot.
const PER_COLUMN = 4;

// A file as pwlgen writes it for a phrase with no j beyond the first and
// a count from 10 to 999: the opening line, the lines, the closing text.
function pwlgenFile(line, count) {
	const lines = [];
	for (let n = 1; n <= count; n++)
		lines.push(line(n));
	return "PWL(0 {Unom} {pst_rst_dly }\n" + lines.join("\n") + "\n{Unom} +40 {Unom})";
}

// The points of a points file, as its reader takes them back.
function pointsOf(fileText, reading) {
	const w = Waveform.waveform(fileText, ".param Unom=5 pst_rst_dly=1m", reading);
	assert.deepStrictEqual(w.problems, []);
	const text = Waveform.pointsFile(w.points);
	const rows = text.trim().split("\n").map((l) => l.split(" ").map(Number));
	return { times: rows.map((r) => r[0]), values: rows.map((r) => r[1]) };
}

function synthetic(n, value) {
	const times = [], values = [];
	for (let i = 0; i < n; i++) {
		times.push(i * 1e-6);
		values.push(value(i));
	}
	return { times, values };
}

// A repeatable noise, so that a failure shows again.
function noise(seed) {
	let x = seed;
	return () => {
		x = (x * 1103515245 + 12345) % 2147483648;
		return x / 2147483648;
	};
}

const staircase = pointsOf(pwlgenFile((n) => String(n).padEnd(3) + " +1m", 999), Waveform.READING_STEP);
const absolute = pointsOf(pwlgenFile((n) => "{Unom*" + n + "} " + (0.002 + n * 1e-3).toFixed(3), 999),
	Waveform.READING_ABSOLUTE);
const dense = pointsOf(pwlgenFile(() => Array(1000).fill("1 +1").join(" "), 999), Waveform.READING_STEP);
const spike = synthetic(300000, (i) => (i === 123457 ? 5 : 0));
const nanoStep = { times: [0, 1e-3, 1e-3 + 1e-9, 40], values: [0, 0, 5, 5] };
const random = noise(7);
const noisy = synthetic(100000, () => random() * 2 - 1);

// Where the reduction puts a time, as its view says: -1 before the view,
// columns after it.
function columnOf(t, from, to, columns) {
	if (t < from)
		return -1;
	if (t > to)
		return columns;
	return to > from ? Math.min(columns - 1, Math.floor((t - from) / (to - from) * columns)) : 0;
}

// Every check of one reduction; the message names what was lost.
function checkReduction({ times, values }, from, to, columns) {
	const { points: drawn, exact } = Columns.reduce(times, values, from, to, columns);
	// the points drawn are points of the file, in its order
	const index = [];
	let at = 0;
	for (const [t, v] of drawn) {
		while (at < times.length && !(times[at] === t && values[at] === v))
			at++;
		assert.ok(at < times.length, "a point drawn that the file does not hold: " + t + " " + v);
		index.push(at++);
	}
	const inView = [];
	for (let i = 0; i < times.length; i++)
		if (times[i] >= from && times[i] <= to)
			inView.push(i);
	let before = -1, after = 0;
	while (before + 1 < times.length && times[before + 1] < from)
		before++;
	while (after < times.length && times[after] <= to)
		after++;
	if (before >= 0)
		assert.strictEqual(index[0], before, "the point before the view");
	if (after < times.length)
		assert.strictEqual(index[index.length - 1], after, "the point after the view");
	if (inView.length <= PER_COLUMN * columns) {
		const want = inView.slice();
		if (before >= 0)
			want.unshift(before);
		if (after < times.length)
			want.push(after);
		assert.deepStrictEqual(index, want, "a view whose points fit: all of them");
		assert.strictEqual(exact, true, "a view whose points fit: exact");
		return drawn;
	}
	assert.strictEqual(exact, false, "a reduced view: not exact");
	assert.ok(drawn.length <= PER_COLUMN * columns + 2, drawn.length + " points drawn for " + columns +
		" columns");
	// each column: its first, last, smallest and largest point
	const byColumn = new Map();
	for (const i of inView) {
		const c = columnOf(times[i], from, to, columns);
		if (!byColumn.has(c))
			byColumn.set(c, []);
		byColumn.get(c).push(i);
	}
	const drawnBy = new Map();
	index.forEach((i, n) => {
		const c = columnOf(times[i], from, to, columns);
		if (!drawnBy.has(c))
			drawnBy.set(c, []);
		drawnBy.get(c).push(n);
	});
	for (const [c, all] of byColumn) {
		const kept = (drawnBy.get(c) || []).map((n) => index[n]);
		const vs = all.map((i) => values[i]);
		const keptVs = kept.map((i) => values[i]);
		assert.strictEqual(kept[0], all[0], "column " + c + ": its first point");
		assert.strictEqual(kept[kept.length - 1], all[all.length - 1], "column " + c + ": its last point");
		assert.strictEqual(Math.min(...keptVs), Math.min(...vs), "column " + c + ": its smallest value");
		assert.strictEqual(Math.max(...keptVs), Math.max(...vs), "column " + c + ": its largest value");
	}
	// every step of the file shows in its column: the line drawn there,
	// from the point drawn before the column, spans both its values
	for (const i of inView) {
		if (i === 0 || values[i] === values[i - 1])
			continue;
		const c = columnOf(times[i], from, to, columns);
		const n = drawnBy.get(c);
		const reach = n.map((k) => drawn[k][1]);
		if (n[0] > 0)
			reach.push(drawn[n[0] - 1][1]);
		for (const v of [values[i - 1], values[i]])
			assert.ok(Math.min(...reach) <= v && v <= Math.max(...reach),
				"the step at " + times[i] + " s to " + values[i] + " is lost in column " + c);
	}
	return drawn;
}

const whole = (p) => [p.times[0], p.times[p.times.length - 1]];
const rows = [
	["the staircase of 999 steps and its hold, whole", staircase, whole(staircase), 300],
	["the staircase, its steps", staircase, [0, 1.05], 300],
	["the staircase, its steps on a phone", staircase, [0, 1.05], 80],
	["the staircase, a zoom where its points fit", staircase, [0.1, 0.2], 300],
	["the staircase, a zoom between two points", staircase, [0.1002, 0.1004], 300],
	["absolute times, whole", absolute, whole(absolute), 250],
	["the largest drawn file, 999,003 points, whole", dense, whole(dense), 1000],
	["the largest drawn file, a zoom", dense, [1000, 1500], 1000],
	["the largest drawn file, a zoom where its points fit", dense, [2000, 2400], 1000],
	["a lone spike among 300,000 points", spike, whole(spike), 500],
	["a step of a nanosecond in a hold of 40 s", nanoStep, whole(nanoStep), 1],
	["noise, 100,000 points", noisy, whole(noisy), 700],
	["noise, a view past its end", noisy, [0.05, 1], 700],
	["noise, a view before its start", noisy, [-1, 0.01], 700],
];
for (const [name, points, [from, to], columns] of rows)
	test(name, () => checkReduction(points, from, to, columns));

// The page reduces the Float64Arrays that the Worker hands it, which may
// be views of a range of a larger buffer: each reduces as its plain array
// does, with its first and last point, and nothing from beyond its ends.
function inBuffer(list, before, after) {
	const buffer = new Float64Array(before + list.length + after).fill(NaN);
	const view = buffer.subarray(before, before + list.length);
	view.set(list);
	return view;
}
const typedRows = [
	["the staircase, whole", staircase, whole(staircase), 300, 0, 0],
	["the staircase's steps, in a larger buffer", staircase, [0, 1.05], 300, 5, 7],
	["the largest drawn file, whole, in a larger buffer", dense, whole(dense), 1000, 3, 3],
	["the largest drawn file, a zoom where its points fit, in a larger buffer", dense, [2000, 2400], 1000, 1, 1],
	["noise, a view from before its start to past its end, in a larger buffer", noisy, [-1, 1], 700, 2, 2],
];
for (const [name, points, [from, to], columns, before, after] of typedRows)
	test("typed arrays: " + name, { timeout: 30000 }, () => {
		const typed = { times: inBuffer(points.times, before, after), values: inBuffer(points.values, before, after) };
		const drawn = checkReduction(typed, from, to, columns);
		assert.deepStrictEqual(drawn, Columns.reduce(points.times, points.values, from, to, columns).points);
		const last = points.times.length - 1;
		if (from <= points.times[0])
			assert.deepStrictEqual(drawn[0], [points.times[0], points.values[0]], "the first point");
		if (to >= points.times[last])
			assert.deepStrictEqual(drawn[drawn.length - 1], [points.times[last], points.values[last]], "the last point");
	});

test("the lone spike is drawn", () => {
	const drawn = Columns.reduce(spike.times, spike.values, ...whole(spike), 500).points;
	assert.ok(drawn.some(([t, v]) => v === 5 && t === spike.times[123457]));
});

test("a reduction stays within its columns' points", () => {
	const drawn = Columns.reduce(dense.times, dense.values, ...whole(dense), 1000).points;
	assert.ok(drawn.length <= PER_COLUMN * 1000 + 2, String(drawn.length));
	assert.ok(drawn.length < dense.times.length / 100);
});
