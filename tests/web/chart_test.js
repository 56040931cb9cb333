// The chart as a person sees it, in headless Chromium at a phone's width
// (360 px), a laptop's (1024) and a desktop's (1280), light and dark: the
// axes' labels as the page lays them out, at the first view and zoomed,
// each axis with one SI prefix and one count of decimals, every label
// whole inside the chart and clear of the others, the view's line with
// two different ends; a tap on a touch screen
// shows the legend that the pointer shows; from 1,024 px the chart stays
// in view beside the fields while they are typed, blank until the next
// run draws it; on a phone the result says where the chart is and the
// view buttons bring it into view; long problems stay inside the page;
// files drawn one after another, each after a zoom, get their own first
// view and value labels' column, with nothing of the last drawing left.
// Screenshots of each go into SCREENSHOT_DIR.
//   node [--test-name-pattern=PATTERN] chart_test.js PAGE SCREENSHOT_DIR
"use strict";

const { describe, before, after } = require("node:test");
const assert = require("node:assert");
const { launch, settled, heard, boundedCases } = require("./chromium.js");
const words = require("../../web/words.js");
const path = require("path");

const [page_file, shots] = process.argv.slice(2);
if (!shots) {
	console.error("usage: node chart_test.js PAGE SCREENSHOT_DIR");
	process.exit(2);
}

const EXAMPLE = { phrase: "{Uj} +1m", count: "12", params: ".param Unom=5 pst_rst_dly=1m\n" +
	".param U1=0.5 U2=1 U3=1.5 U4=2 U5=2.5 U6=3 U7=3.5 U8=4 U9=4.5 U10=5 U11=5.5 U12=6" };
const WIDTHS = [360, 1024, 1280];
// the legend of the example's tenth step, 5 at 10 ms, its netlist naming no
// source: the value in volts or amperes
const LEGEND_10_MS = "10\u00a0ms\u202f: valeur\u202f: 5\u00a0V ou A";
const HEIGHT = 800;

async function answer(page, a) {
	await page.fill("#params", a.params);
	await page.fill("#phrase", a.phrase);
	await page.fill("#count", a.count);
	await page.click("#make");
	await settled(page, a.phrase);
}

// Every axis label as shown: its axis, its text, the box of its text, and
// whether a box around it that hides what overflows cuts it.
function axisLabels(page) {
	return page.evaluate(() => [...document.querySelectorAll("#chart .dygraph-axis-label")].map((el) => {
		const range = document.createRange();
		range.selectNodeContents(el);
		const r = range.getBoundingClientRect();
		const cut = [el, el.parentNode].some((box) => {
			if (getComputedStyle(box).overflow === "visible")
				return false;
			const b = box.getBoundingClientRect();
			return r.left < b.left - 0.5 || r.right > b.right + 0.5 || r.top < b.top - 0.5 || r.bottom > b.bottom + 0.5;
		});
		return { axis: el.classList.contains("dygraph-axis-label-x") ? "x" : "y", text: el.textContent,
			box: [r.left, r.top, r.right, r.bottom], cut };
	}));
}

// The labels of the chart now shown, judged as a scope's: fails with what
// is wrong and where.
async function checkAxes(page, what) {
	const labels = await axisLabels(page);
	const chart = await page.evaluate(() => {
		const r = document.getElementById("chart").getBoundingClientRect();
		return [r.left, r.top, r.right, r.bottom];
	});
	for (const axis of ["x", "y"]) {
		const texts = labels.filter((l) => l.axis === axis).map((l) => l.text);
		const shown = what + ", the " + (axis === "x" ? "time" : "value") + " axis " + JSON.stringify(texts);
		assert.ok(texts.length >= 2, shown + ": fewer than two labels");
		const number = /^-?[\d\u202f]+(,(\d+))?/;
		assert.ok(texts.every((t) => number.test(t)), shown + ": a label that is not a number");
		const suffixes = new Set(texts.map((t) => t.replace(number, "")));
		assert.strictEqual(suffixes.size, 1, shown + ": more than one prefix");
		const decimals = new Set(texts.map((t) => (number.exec(t)[2] || "").length));
		assert.strictEqual(decimals.size, 1, shown + ": more than one count of decimals");
		assert.strictEqual(new Set(texts).size, texts.length, shown + ": two labels read the same");
	}
	for (const l of labels) {
		const [left, top, right, bottom] = l.box;
		assert.ok(left >= chart[0] - 0.5 && right <= chart[2] + 0.5 && top >= chart[1] - 0.5 &&
			bottom <= chart[3] + 0.5, what + ": " + JSON.stringify(l.text) + " cut at the chart's edge");
		assert.ok(!l.cut, what + ": " + JSON.stringify(l.text) + " cut by its box");
	}
	for (let i = 0; i < labels.length; i++)
		for (let j = i + 1; j < labels.length; j++) {
			const [a, b] = [labels[i].box, labels[j].box];
			const apart = a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1];
			assert.ok(apart, what + ": " + JSON.stringify(labels[i].text) + " runs into " +
				JSON.stringify(labels[j].text));
		}
	return labels;
}

// A drag over the chart from one fraction of its box to another, as a
// pointer zooms.
async function drag(page, [x0, y0], [x1, y1]) {
	const box = await page.locator("#chart").boundingBox();
	await page.mouse.move(box.x + box.width * x0, box.y + box.height * y0);
	await page.mouse.down();
	await page.mouse.move(box.x + box.width * x1, box.y + box.height * y1, { steps: 6 });
	await page.mouse.up();
}

const inView = (r, height) => r.top >= -0.5 && r.bottom <= height + 0.5;
const rectOf = (page, id) => page.evaluate((i) => {
	const r = document.getElementById(i).getBoundingClientRect();
	return { top: r.top, bottom: r.bottom, left: r.left, right: r.right };
}, id);

describe("the chart in Chromium", () => {
	const url = "file://" + path.resolve(page_file);
	const errors = [];
	let browser;
	const bounded = boundedCases(() => browser);

	async function open(width, options = {}) {
		const context = await browser.newContext({ viewport: { width, height: HEIGHT }, ...options });
		const page = await context.newPage();
		heard(page, errors);
		await page.goto(url);
		return page;
	}

	before(async () => {
		browser = await launch();
	}, { timeout: 60000 });
	after(() => browser.close(), { timeout: 60000 });

	for (const width of WIDTHS)
		for (const scheme of ["light", "dark"])
			bounded("the axes read like a scope's at " + width + " px, " + scheme + ", at every zoom", 120, async () => {
				const page = await open(width, { colorScheme: scheme });
				await answer(page, EXAMPLE);
				await page.locator("#chart").scrollIntoViewIfNeeded();
				await checkAxes(page, width + " px, the first view");
				await page.locator("#wave").screenshot({ path: path.join(shots, "axes-" + width + "-" + scheme + ".png") });
				await page.click("#view-all");
				await checkAxes(page, width + " px, Tout voir");
				await page.click("#view-steps");
				// zooms deeper and deeper near 8 ms, down to labels of 12 digits,
				// then on the values too; a drag of less than 10 px is no zoom
				const zooms = [[0.55, 0.75], [0.4, 0.46], [0.5, 0.56], [0.5, 0.56], [0.5, 0.56], [0.5, 0.56]];
				for (const [i, [a, b]] of zooms.entries()) {
					await drag(page, [a, 0.5], [b, 0.5]);
					await checkAxes(page, width + " px, zoom " + (i + 1));
					const view = /^Vue\u202f: de (.+) à (.+), sur /.exec(await page.textContent("#wave-view"));
					assert.ok(view !== null && view[1] !== view[2], width + " px, zoom " + (i + 1) +
						": the view's line reads " + JSON.stringify(view && view[0]));
				}
				await page.locator("#wave").screenshot({ path: path.join(shots, "zoomed-" + width + "-" + scheme + ".png") });
				await page.click("#view-steps");
				let values = [];
				for (const i of [1, 2, 3]) {
					await drag(page, [0.5, 0.3], [0.5, 0.34]);
					values = (await checkAxes(page, width + " px, the values zoomed " + i + " times"))
						.filter((l) => l.axis === "y").map((l) => l.text);
				}
				// some 14 px of 350 three times over: the step is a thousandth or less
				assert.ok(values.every((t) => /,\d{3}/.test(t)), width + " px, the values zoomed: " + values.join(" | "));
				await page.locator("#wave").screenshot({ path: path.join(shots, "values-" + width + "-" + scheme + ".png") });
				await page.context().close();
			});

	// One file after another in the same page, each after a zoom of the
	// last, their value labels narrower and wider: each time the first view
	// is the file's own, the labels' column is fitted to the widest, which
	// starts where the widest always does, and nothing of an earlier drawing
	// is left on the canvases beside the plot, left of the labels' ends.
	const FILES = [
		["the example", EXAMPLE],
		["steps of 10 s, drawn whole", { ...EXAMPLE, phrase: "{Uj} +10" }],
		["labels in MV", { ...EXAMPLE, phrase: "{Unom*j*1000} +1m", count: "999" }],
		["the example again", EXAMPLE],
		["a staircase to 5 V", { ...EXAMPLE, phrase: "{Unom*j/999} +1m", count: "999" }],
		["labels in MV again", { ...EXAMPLE, phrase: "{Unom*j*1000} +1m", count: "999" }],
	];
	for (const width of [360, 1280])
		bounded("the value labels' column fitted to each file in turn, at " + width + " px", 90, async () => {
			const page = await open(width);
			let start = null;
			for (const [name, file] of FILES) {
				if (start !== null)
					await drag(page, [0.5, 0.5], [0.7, 0.5]);
				await answer(page, file);
				await page.locator("#chart").scrollIntoViewIfNeeded();
				const ends = (id, pattern) => page.textContent(id).then((t) => (pattern.exec(t) || [t]).slice(1).join(" to "));
				const view = await ends("#wave-view", /^Vue\u202f: de (.+) à (.+), sur (.+)\.$/);
				const info = await ends("#wave-info", / de (.+) à (.+) \((.+)\)\.$/);
				if (file.phrase === "{Uj} +10")
					assert.strictEqual(view, info, width + " px, " + name + ": the first view");
				else
					assert.ok(/^0\u00a0s to /.test(view), width + " px, " + name + ": the first view " + view);
				const labels = (await checkAxes(page, width + " px, " + name)).filter((l) => l.axis === "y");
				const left = Math.min(...labels.map((l) => l.box[0]));
				const right = Math.max(...labels.map((l) => l.box[2]));
				const { chartLeft, drawn } = await page.evaluate(([left, right]) => {
					const chart = document.getElementById("chart").getBoundingClientRect().left;
					// any pixel drawn on a canvas left of the labels' ends
					const drawn = [...document.querySelectorAll("#chart canvas")].map((c) => {
						const r = c.getBoundingClientRect();
						const columns = Math.floor((right - r.left) * c.width / r.width);
						if (columns <= 0)
							return false;
						// read from a copy, so that the chart's canvas is never read back
						const copy = document.createElement("canvas");
						copy.width = columns;
						copy.height = c.height;
						const context = copy.getContext("2d", { willReadFrequently: true });
						context.drawImage(c, 0, 0);
						const pixels = context.getImageData(0, 0, columns, c.height).data;
						return pixels.some((v, i) => i % 4 === 3 && v !== 0);
					});
					return { chartLeft: chart, drawn };
				}, [left, right]);
				assert.ok(!drawn.some((d) => d), width + " px, " + name + ": a drawing left beside the plot");
				if (start === null)
					start = left - chartLeft;
				assert.ok(Math.abs(left - chartLeft - start) <= 1, width + " px, " + name + ": the widest value label " +
					"starts " + (left - chartLeft).toFixed(1) + " px into the chart, not " + start.toFixed(1));
			}
			await page.context().close();
		});

	// the legend of the point under a tap, as the pointer hovering there
	// shows it: the tenth step, 5 at 10 ms; none off the chart
	for (const width of [360, 1280])
		bounded("a tap shows the legend as hovering does, at " + width + " px", 60, async () => {
			const page = await open(width, { hasTouch: true, isMobile: width === 360 });
			await answer(page, EXAMPLE);
			await page.locator("#chart").scrollIntoViewIfNeeded();
			const tick = (await axisLabels(page)).find((l) => l.text === "10\u00a0ms");
			assert.ok(tick, "no label of 10 ms: " + (await axisLabels(page)).map((l) => l.text).join(" | "));
			const box = await page.locator("#chart").boundingBox();
			const x = (tick.box[0] + tick.box[2]) / 2, y = box.y + box.height / 2;
			await page.touchscreen.tap(x, y);
			const tapped = (await page.textContent("#chart-legend")).trim();
			assert.strictEqual(tapped, LEGEND_10_MS, "the legend after a tap");
			assert.ok(await page.isVisible("#chart-legend"), "the legend after a tap is hidden");
			await page.mouse.move(x, box.y + box.height + 40);
			await page.mouse.move(x, y);
			assert.strictEqual((await page.textContent("#chart-legend")).trim(), tapped, "the legend on hover");
			assert.ok(await page.isVisible("#chart-legend"), "the legend on hover is hidden");
			await page.mouse.move(x, box.y + box.height + 40);
			assert.deepStrictEqual([await page.textContent("#chart-legend"), await page.isVisible("#chart-legend")],
				["", false], "the legend, the pointer off the chart");
			await page.context().close();
		});

	// The example drawn at this width.
	async function exampleAt(width) {
		const page = await open(width);
		await answer(page, EXAMPLE);
		return page;
	}

	// From the element `from`, one key, then the focus is on the element id.
	async function tabTo(page, from, key, id) {
		await page.focus(from);
		await page.keyboard.press(key);
		assert.strictEqual(await page.evaluate(() => document.activeElement.id), id, key + " after " + from);
	}

	// From the keyboard: Tab reaches the chart, the arrow keys, Home and End
	// move its point within the view, the legend says it as the pointer
	// does, and so does the line for a screen reader; the value axis names
	// the unit of the netlist's source.
	for (const width of [360, 1280])
		bounded("the chart by keyboard at " + width + " px", 60, async () => {
			const page = await exampleAt(width);
			await tabTo(page, "#points-copy", "Tab", "chart");
			const shown = async () => ({ legend: (await page.textContent("#chart-legend")).trim(),
				said: await page.textContent("#wave-point") });
			const key = async (k) => {
				await page.keyboard.press(k);
				const now = await shown();
				assert.strictEqual(now.said, now.legend, k + ": the line for a screen reader and the legend");
				return now.legend;
			};
			const time = (legend) => legend.split("\u202f:")[0];
			const first = await key("ArrowRight");
			assert.strictEqual(await key("Home"), first, "Home after the first ArrowRight");
			const second = await key("ArrowRight");
			assert.notStrictEqual(time(second), time(first), "ArrowRight moves to the next point");
			assert.strictEqual(await key("ArrowLeft"), first, "ArrowLeft comes back");
			assert.strictEqual(await key("ArrowLeft"), first, "ArrowLeft stays at the first point of the view");
			const last = await key("End");
			assert.strictEqual(await key("ArrowRight"), last, "ArrowRight stays at the last point of the view");
			await key("Home");
			let legend = first;
			for (let i = 0; i < 40 && legend !== LEGEND_10_MS; i++)
				legend = await key("ArrowRight");
			assert.strictEqual(legend, LEGEND_10_MS, "the arrow keys reach the tenth step");
			const box = await page.locator("#chart").boundingBox();
			const tick = (await axisLabels(page)).find((l) => l.text === "10\u00a0ms");
			await page.mouse.move((tick.box[0] + tick.box[2]) / 2, box.y + box.height / 2);
			assert.strictEqual((await page.textContent("#chart-legend")).trim(), LEGEND_10_MS, "hovering the tenth step");
			await page.locator("#chart").screenshot({ path: path.join(shots, "keyboard-" + width + ".png") });
			const values = (await axisLabels(page)).filter((l) => l.axis === "y").map((l) => l.text);
			assert.ok(values.every((t) => /\u00a0(m?)V\|\1A$/.test(t)), "the value axis: " + values.join(" / "));
			// a voltage source in the netlist: volts alone
			await page.fill("#params", EXAMPLE.params + "\nVstair in 0 PWL(0 {Unom})");
			await settled(page, "a voltage source");
			const volts = (await axisLabels(page)).filter((l) => l.axis === "y").map((l) => l.text);
			assert.ok(volts.every((t) => /^[-\d,]+( m?V)?$/.test(t.replace(/\u00a0/g, " "))), "the value axis, a voltage " +
				"source: " + volts.join(" | "));
			assert.ok(volts.some((t) => /V$/.test(t)), "the value axis, a voltage source: no V in " + volts.join(" | "));
			await page.context().close();
		});

	// Every focus ring of the waveform's section whole, inside each box
	// around it that hides what overflows, from a laptop's width up, where
	// that section scrolls on its own.
	for (const width of [1024, 1280])
		bounded("the focus rings whole at " + width + " px", 60, async () => {
			const page = await exampleAt(width);
			await tabTo(page, "#view-all", "Shift+Tab", "view-steps");
			for (const [i, id] of ["view-steps", "view-all", "points-download", "points-copy", "chart"].entries()) {
				if (i > 0)
					await page.keyboard.press("Tab");
				const ring = await page.evaluate(() => {
					const el = document.activeElement;
					const style = getComputedStyle(el);
					const r = el.getBoundingClientRect();
					const out = parseFloat(style.outlineWidth) + parseFloat(style.outlineOffset);
					const box = [r.left - out, r.top - out, r.right + out, r.bottom + out];
					const cuts = [];
					for (let a = el.parentElement; a !== document.body; a = a.parentElement) {
						const s = getComputedStyle(a);
						const b = a.getBoundingClientRect();
						const clip = [b.left + a.clientLeft, b.top + a.clientTop, b.left + a.clientLeft + a.clientWidth,
							b.top + a.clientTop + a.clientHeight];
						if (s.overflowX !== "visible" && (box[0] < clip[0] - 0.5 || box[2] > clip[2] + 0.5))
							cuts.push((a.id || a.tagName) + " across, its box " + clip.join(" ") + ", the ring " + box.join(" "));
						if (s.overflowY !== "visible" && (box[1] < clip[1] - 0.5 || box[3] > clip[3] + 0.5))
							cuts.push((a.id || a.tagName) + " down, its box " + clip.join(" ") + ", the ring " + box.join(" "));
					}
					return { id: el.id, style: style.outlineStyle, width: parseFloat(style.outlineWidth), cuts };
				});
				assert.strictEqual(ring.id, id, "Tab order");
				assert.ok(ring.style !== "none" && ring.width > 0, id + ": no focus ring");
				assert.deepStrictEqual(ring.cuts, [], width + " px, " + id + ": the ring is cut");
				if (id === "view-steps")
					await page.locator("#wave").screenshot({ path: path.join(shots, "focus-" + width + ".png") });
			}
			await page.context().close();
		});

	// from 1,024 px the chart stays in view beside the fields, from the
	// first key in each field to the next run's drawing, the page scrolled
	// to its end first; blank while the answers are stale
	for (const width of [1024, 1280])
		bounded("the chart in view beside the fields while they are typed, at " + width + " px", 60, async () => {
			const page = await open(width);
			await answer(page, EXAMPLE);
			const edits = [["#phrase", "{Uj} +2m"], ["#count", "11"], ["#params", EXAMPLE.params + " Unom=4"]];
			for (const [field, text] of edits) {
				await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
				await page.focus(field);
				await page.evaluate(() => document.addEventListener("input", () => {
					const chart = document.getElementById("wave-result");
					window.seenAfterEdit = chart.checkVisibility({ visibilityProperty: true });
				}, { once: true }));
				await page.fill(field, text);
				const what = width + " px, typing in " + field;
				assert.strictEqual(await page.evaluate(() => window.seenAfterEdit), false,
					what + ": the stale drawing is still shown");
				const wave = await rectOf(page, "wave");
				const typed = await page.evaluate((f) => {
					const r = document.querySelector(f).getBoundingClientRect();
					return { top: r.top, bottom: r.bottom, left: r.left, right: r.right };
				}, field);
				assert.ok(wave.left >= typed.right, what + ": the chart is not beside the field");
				assert.ok(inView(typed, HEIGHT), what + ": the field is out of view");
				await settled(page, what);
				const chart = await rectOf(page, "chart");
				assert.ok(inView(chart, HEIGHT), what + ": the chart drawn at " + chart.top + " to " +
					chart.bottom + " px, out of a window " + HEIGHT + " px high");
				if (field === "#params")
					await page.screenshot({ path: path.join(shots, "beside-" + width + ".png") });
			}
			// the file's preview read, further down the fields: the chart stays
			await page.evaluate(() => document.getElementById("preview").scrollIntoView({ block: "start" }));
			const chart = await rectOf(page, "chart");
			assert.ok(inView(chart, HEIGHT), width + " px, the preview in view: the chart at " + chart.top +
				" to " + chart.bottom + " px");
			assert.strictEqual(await page.textContent("#wave-where"), "", "a line on where the chart is, beside it");
			await page.context().close();
		});

	bounded("on a phone the result says where the chart is, and the view buttons bring it into view", 60, async () => {
		const page = await open(360);
		await answer(page, EXAMPLE);
		assert.strictEqual(await page.textContent("#wave-where"), words.wave.below);
		for (const button of ["#view-all", "#view-steps"]) {
			await page.evaluate(() => window.scrollTo(0, 0));
			await page.focus(button);
			await page.keyboard.press("Enter");
			const chart = await rectOf(page, "chart");
			assert.ok(inView(chart, HEIGHT), button + ": the chart at " + chart.top + " to " + chart.bottom +
				" px, out of a window " + HEIGHT + " px high");
		}
		await page.fill("#params", ".param Unom=5");
		await settled(page, "nothing drawn");
		assert.strictEqual(await page.textContent("#wave-where"), words.wave.belowNothing);
		await page.screenshot({ path: path.join(shots, "phone-nothing-drawn.png"), fullPage: true });
		await page.context().close();
	});

	// every line at most the page's width, the page no wider than the
	// window, and a line about the answers a few lines tall, however long
	// a name, a word or a path
	const LONG = [
		{ name: "2,997 undefined names", phrase: "{Uj} +1m {Vj} +1m {Wj} +1m", count: "999",
			params: ".param Unom=5 pst_rst_dly=1m", problem: words.wave.undefined(["U1", "U999", "V1", "V999",
				"W1", "W999"].flatMap((n, i) => (i % 2 ? [] : Array.from({ length: 999 }, (_, k) => n[0] + (k + 1))))) },
		{ name: "a word of 332 characters", phrase: "{Uj} " + "x".repeat(332), count: "3", params: EXAMPLE.params },
		{ name: "a Windows .include path", phrase: EXAMPLE.phrase, count: "12", params: EXAMPLE.params +
			"\n.include C:\\Users\\Jean-Baptiste\\Documents\\LTspiceXVII\\lib\\sub\\modeles_de_composants_fournisseur.lib" },
	];
	for (const width of [360, 1280])
		for (const l of LONG)
			bounded("long problems readable at " + width + " px: " + l.name, 60, async () => {
				const page = await open(width);
				await answer(page, l);
				const what = width + " px, " + l.name;
				const wide = await page.evaluate(() => document.documentElement.scrollWidth);
				assert.ok(wide <= width, what + ": the page is " + wide + " px wide");
				const lines = await page.evaluate(() => [...document.querySelectorAll("main li, main p")]
					.filter((e) => e.checkVisibility()).map((e) => {
						const r = e.getBoundingClientRect();
						return { text: e.textContent.slice(0, 60), right: r.right, width: e.scrollWidth,
							box: e.clientWidth, height: r.height, answer: e.closest("#status, #netlist, #wave") !== null,
							line: parseFloat(getComputedStyle(e).lineHeight) };
					}));
				for (const e of lines) {
					assert.ok(e.right <= width && e.width <= e.box + 1, what + ": " + JSON.stringify(e.text) +
						" runs past the page");
					assert.ok(!e.answer || e.height <= 12 * e.line, what + ": " + JSON.stringify(e.text) + " is " +
						Math.round(e.height / e.line) + " lines tall");
				}
				if (l.problem !== undefined)
					assert.deepStrictEqual(await page.evaluate(() => [...document.querySelectorAll("#wave-problems li")]
						.map((li) => li.textContent)), [l.problem]);
				await page.screenshot({ path: path.join(shots, "long-" + width + "-" + l.name.replace(/\W+/g, "-") +
					".png"), fullPage: true });
				await page.context().close();
			});

	bounded("no console messages or page errors", 60, () => assert.deepStrictEqual(errors, []));
});
