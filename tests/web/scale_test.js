// The chart's ticks, called as pure functions in node: for a table of
// views, as the page zooms them at a phone's width and a desktop's, every
// label of an axis has one SI prefix and one number of decimals, no two
// labels read the same, none reaches past the chart's edge or into the
// next, and the ticks sit at 1, 2 or 5 times a power of ten.
//   node [--test-name-pattern=PATTERN] scale_test.js
"use strict";

const test = require("./case.js");
const assert = require("node:assert");
const scale = require("../../web/scale.js");

const s = "\u00a0";
const DIGIT_PX = 8;  // a 14 px label's character, about; the page measures its own

// A time axis as the page lays it out: labels centred on their ticks,
// inside the canvas, which starts `left` pixels before the axis.
function timeAxis(pixels, left) {
	return { pixels, flip: false, lo: -left, hi: pixels, gap: 10, least: 70, unit: "s",
		extent: (text) => [text.length * DIGIT_PX / 2, text.length * DIGIT_PX / 2] };
}
// A value axis: one line of 14 px, falling from the top.
function valueAxis(pixels) {
	return { pixels, flip: true, lo: 0, hi: pixels, gap: 4, least: 30, unit: "",
		extent: () => [7, 9] };
}

const labelled = (ticks) => ticks.filter((t) => t.label !== undefined);
const labels = (ticks) => labelled(ticks).map((t) => t.label);

test("the labels of the example's views", () => {
	const rows = [
		// from, to, the axis, the labels
		[0, 0.01365, timeAxis(300, 60), ["0" + s + "ms", "5" + s + "ms", "10" + s + "ms"]],
		[0, 0.01365, timeAxis(640, 60), ["0" + s + "ms", "2" + s + "ms", "4" + s + "ms", "6" + s + "ms",
			"8" + s + "ms", "10" + s + "ms", "12" + s + "ms"]],
		[0, 40.013, timeAxis(640, 60), ["0" + s + "s", "5" + s + "s", "10" + s + "s", "15" + s + "s",
			"20" + s + "s", "25" + s + "s", "30" + s + "s", "35" + s + "s"]],
		// the value axis of 0.5 to 6, and of 0 to 1.5: no "1,5 / 1 / 500 m / 0"
		[-0.3, 6.6, valueAxis(330), ["0", "1", "2", "3", "4", "5", "6"]],
		[-0.1, 1.7, valueAxis(330), ["0,0", "0,2", "0,4", "0,6", "0,8", "1,0", "1,2", "1,4", "1,6"]],
		[-0.2, 1.7, valueAxis(120), ["0,0", "0,5", "1,0", "1,5"]],
		// zoomed around 8 ms: one prefix, the digits the step needs
		[0.0079985, 0.0080009, timeAxis(640, 60), ["7,9985" + s + "ms", "7,9990" + s + "ms", "7,9995" + s + "ms",
			"8,0000" + s + "ms", "8,0005" + s + "ms"]],
		[-0.0025, 0.0012, valueAxis(200), ["-2" + s + "m", "-1" + s + "m", "0" + s + "m", "1" + s + "m"]],
	];
	for (const [from, to, axis, want] of rows)
		assert.deepStrictEqual(labels(scale.ticks(from, to, axis)), want, from + " to " + to);
});

// a seeded generator, so that a failure comes back on the next run
function random(seed) {
	let x = seed >>> 0;
	return () => {
		x = (Math.imul(x, 1664525) + 1013904223) >>> 0;
		return x / 4294967296;
	};
}

function checkAxis(what, from, to, axis) {
	const ticks = scale.ticks(from, to, axis);
	const shown = labelled(ticks);
	assert.ok(shown.length >= 1, what + ": no label");
	const texts = shown.map((t) => t.label);
	assert.strictEqual(new Set(texts).size, texts.length, what + ": two labels alike: " + texts.join(" | "));
	const suffixes = new Set(texts.map((l) => l.replace(/^-?[\d\u202f]+(,\d+)?/, "")));
	assert.strictEqual(suffixes.size, 1, what + ": prefixes mixed: " + texts.join(" | "));
	const decimals = new Set(texts.map((l) => (/,(\d+)/.exec(l) || ["", ""])[1].length));
	assert.strictEqual(decimals.size, 1, what + ": decimals mixed: " + texts.join(" | "));
	const span = to - from;
	const place = (v) => (axis.flip ? 1 - (v - from) / span : (v - from) / span) * axis.pixels;
	const boxes = shown.map((t) => {
		const [before, after] = axis.extent(t.label);
		return [place(t.v) - before, place(t.v) + after, t.label];
	}).sort((a, b) => a[0] - b[0]);
	for (const [lo, hi, label] of boxes)
		assert.ok(lo >= axis.lo - 1e-6 && hi <= axis.hi + 1e-6, what + ": " + label + " cut at the edge");
	for (let i = 1; i < boxes.length; i++)
		assert.ok(boxes[i][0] >= boxes[i - 1][1] + axis.gap - 1e-6,
			what + ": " + boxes[i - 1][2] + " runs into " + boxes[i][2]);
	const step = Math.abs(ticks[1] ? ticks[1].v - ticks[0].v : 1);
	const mantissa = step / Math.pow(10, Math.floor(Math.log10(step) + 1e-9));
	assert.ok([1, 2, 5, 10].some((m) => Math.abs(mantissa - m) < 1e-3), what + ": a step of " + step);
	for (const t of ticks)
		assert.ok(t.v >= from - 1e-12 * Math.abs(from) && t.v <= to + 1e-12 * Math.abs(to),
			what + ": a tick outside the view at " + t.v);
}

test("every zoom, at 360, 1024 and 1280 px: one prefix, nothing cut or overlapping", () => {
	const r = random(20261224);
	// the chart's axis at a phone's, a laptop's and a desktop's width
	for (const pixels of [262, 420, 560]) {
		for (let i = 0; i < 400; i++) {
			const centre = (r() - 0.3) * Math.pow(10, Math.floor(r() * 16) - 9);
			const width = Math.abs(centre || 1) * Math.pow(10, -r() * 9) + 1e-15;
			const from = centre - width * r(), to = from + width;
			const what = pixels + " px, " + from + " to " + to;
			checkAxis(what + " (time)", from, to, timeAxis(pixels, 60));
			checkAxis(what + " (value)", from, to, valueAxis(280));
		}
	}
});

// The values' unit from the netlist's PWL sources: V, A, or both where the
// page cannot tell.
const BOTH = ["V", "A"];
const UNITS = [
	["no netlist", "", BOTH],
	["parameters alone", ".param Unom=5 pst_rst_dly=1m", BOTH],
	["a voltage source", "Vstair in 0 PWL(0 {Unom} {pst_rst_dly } {Unom} +40 {Unom})", "V"],
	["a current source, in lowercase", "i1 a b pwl(0 1 1m 2)", "A"],
	["a current source from a file", "I2 1 0 PWL file=pwl_file1_points.txt", "A"],
	["a source whose PWL is on a continuation line", "Vx in 0\n+ PWL(0 {Unom})", "V"],
	["examples/' netlist, a name in the file's place", "* the value of Vstair\nVstair in 0 PWL_FILE1_TEXT", "V"],
	["two voltage sources and a resistor", "V1 a 0 PWL(0 1)\r\nR1 a b 1k\r\nV2 b 0 PWL(0 2)", "V"],
	["sources of both kinds", "V1 a 0 PWL(0 1)\nI1 a b PWL(0 1)", BOTH],
	["a commented source", "* V1 a 0 PWL(0 1)\n.param U=1", BOTH],
	["a voltage source that is no PWL", "V1 in 0 DC 1", BOTH],
	["another element naming PWL", "R1 pwl 0 1k", BOTH],
];
for (const [name, netlist, unit] of UNITS)
	test("the values' unit: " + name, { timeout: 5000 }, () => assert.deepStrictEqual(scale.valueUnit(netlist), unit));

test("a view too narrow for two labels keeps one, and an empty view none", () => {
	const narrow = scale.ticks(0.0079985, 0.0080009, timeAxis(100, 0));
	assert.strictEqual(labelled(narrow).length, 1);
	assert.deepStrictEqual(scale.ticks(1, 1, timeAxis(300, 0)), []);
	assert.deepStrictEqual(scale.ticks(40, 40 + 1e-14, timeAxis(300, 0)), []);
});
