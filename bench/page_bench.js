// Times pwlgen.html in headless Chromium from the Enter key to the paint
// of the file (Enter to text) and to the paint of its waveform (Enter to
// chart), for the README's example, a staircase of 999 steps with its
// waveform, the heaviest input the limits allow and the largest waveform,
// with the longest main-thread task of each run, and the native pwlgen on
// the same input in the same run; then the redraws of the largest
// waveform after a drag and after "Tout voir"; a paste into the phrase
// field by Ctrl+V, of the heaviest phrase with its count on a line of its
// own, which the page splits, beside the phrase alone, which the field
// takes as it is, each from the key to the paint after it; and the page opened again
// with the example's answers remembered, from its start to its first paint
// and to the paint of that first run's file (open to ready), with the
// size of the WebAssembly and of its text in the page. Given a second
// page, another revision's, it times the four inputs alone, in both pages
// run for run, each page's figures beside the other's. Run by
// page_bench.sh.
//   node page_bench.js PAGE NATIVE_PWLGEN [RUNS] [BASE_PAGE]
"use strict";

const { launch } = require("../tests/web/chromium.js");
const inputs = require("../tests/web/inputs.js");
const { spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const [page_file, native_exe, runs_arg, base_file] = process.argv.slice(2);
const RUNS = Number(runs_arg || 15);

const EXAMPLE = { name: "example ({Uj} +1m, 12)", ...inputs.EXAMPLE };
const STAIRCASE = { name: "count 999 with its waveform ({Unom*j/999} +1m, 1,002 points)",
	phrase: "{Unom*j/999} +1m", count: "999" };
const HEAVIEST = { name: "heaviest file (15 j, 999)", ...inputs.HEAVIEST };
const LARGEST = { name: "largest waveform (999,003 points)", ...inputs.LARGEST_WAVEFORM };

function stats(values) {
	const v = [...values].sort((a, b) => a - b);
	const mid = v.length >> 1;
	const median = v.length % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
	return median.toFixed(1) + " ms (" + v[0].toFixed(1) + " to " + v[v.length - 1].toFixed(1) + ")";
}

function nativeRun(c) {
	const dir = fs.mkdtempSync(path.join(os.tmpdir(), "pwlgen-bench-"));
	const input = Buffer.from(c.phrase + "\n" + c.count + "\n");
	const t0 = process.hrtime.bigint();
	const r = spawnSync(path.resolve(native_exe), [], { cwd: dir, input, stdio: ["pipe", "ignore", "ignore"] });
	const ms = Number(process.hrtime.bigint() - t0) / 1e6;
	fs.rmSync(dir, { recursive: true, force: true });
	if (r.status !== 0)
		throw new Error("native pwlgen failed on " + c.name);
	return ms;
}

// One run in the page: Enter in the count field, then the frame that
// paints the file (the run shown) and the one that paints its waveform
// (the page finished). Long tasks are those of 50 ms or more, as Chromium
// reports them; a run with none reports its longest task as under 50 ms.
async function pageRun(page, c) {
	await page.evaluate((c) => {
		document.getElementById("phrase").value = c.phrase;
		document.getElementById("count").value = c.count;
		window.benchLong = [];
		window.benchObserver?.disconnect();
		window.benchObserver = new PerformanceObserver((list) => {
			for (const e of list.getEntries())
				window.benchLong.push(e);
		});
		window.benchObserver.observe({ type: "longtask" });
		window.benchDone = new Promise((resolve) => {
			document.getElementById("count").addEventListener("keydown", () => {
				const t0 = performance.now();
				const body = document.body;
				let text = null;
				// the frame that paints it, then the task after it
				const painted = (then) => requestAnimationFrame(() => setTimeout(() => then(performance.now()), 0));
				let ran = false;  // the run has begun
				const seen = new MutationObserver(() => {
					ran = ran || body.classList.contains("running");
					if (ran && text === null && !body.classList.contains("stale") &&
						!body.classList.contains("running")) {
						text = 0;
						painted((t) => { text = t; });
					}
					if (body.dataset.run !== "finished")
						return;
					seen.disconnect();
					painted((t1) => {
						const wait = () => (text === 0 ? setTimeout(wait, 0) : resolve({ t0, text, t1 }));
						wait();
					});
				});
				seen.observe(body, { attributes: true, attributeFilter: ["class", "data-run"] });
				// the page says finished again once it has shown this run
				delete body.dataset.run;
			}, { once: true });
		});
	}, c);
	await page.press("#count", "Enter");
	return page.evaluate(async () => {
		const { t0, text, t1 } = await window.benchDone;
		await new Promise((r) => setTimeout(r, 100));  // long-task entries come late
		const longest = Math.max(0, ...window.benchLong
			.filter((e) => e.startTime + e.duration >= t0 && e.startTime <= t1).map((e) => e.duration));
		return { text: text - t0, chart: t1 - t0, longest };
	});
}

// A redraw of the largest waveform's chart: from the event that asks for
// it (the release of a drag, the click on "Tout voir") to the paint of the
// frame that draws the new view's own points, with the longest task
// meanwhile.
async function redrawRun(page, event, act) {
	await page.evaluate((event) => {
		window.benchLong = [];
		window.benchObserver?.disconnect();
		window.benchObserver = new PerformanceObserver((list) => window.benchLong.push(...list.getEntries()));
		window.benchObserver.observe({ type: "longtask" });
		window.benchRedraw = new Promise((resolve) => document.addEventListener(event, () => {
			const t0 = performance.now();
			// the frame that draws the view's own points, then the task after it
			requestAnimationFrame(() => setTimeout(() => resolve({ t0, t1: performance.now() }), 0));
		}, { once: true, capture: true }));
	}, event);
	await act();
	return page.evaluate(async () => {
		const { t0, t1 } = await window.benchRedraw;
		await new Promise((r) => setTimeout(r, 100));
		const longest = Math.max(0, ...window.benchLong
			.filter((e) => e.startTime + e.duration >= t0 && e.startTime <= t1).map((e) => e.duration));
		return { redraw: t1 - t0, longest };
	});
}

async function drag(page) {
	const box = await page.locator("#chart").boundingBox();
	const y = box.y + box.height / 2;
	await page.mouse.move(box.x + box.width * 0.3, y);
	await page.mouse.down();
	await page.mouse.move(box.x + box.width * 0.5, y, { steps: 5 });
	await page.mouse.up();
}

// A paste of text by Ctrl+V into the empty phrase field: from the key to
// the paint of the frame after it, and the longest task meanwhile; then
// the run that the edit makes, waited for.
async function pasteRun(page, text) {
	await page.evaluate((text) => {
		document.getElementById("phrase").value = "";
		delete document.body.dataset.run;
		window.benchLong = [];
		window.benchObserver?.disconnect();
		window.benchObserver = new PerformanceObserver((list) => window.benchLong.push(...list.getEntries()));
		window.benchObserver.observe({ type: "longtask" });
		window.benchPaste = new Promise((resolve) => document.addEventListener("keydown", () => {
			const t0 = performance.now();
			requestAnimationFrame(() => setTimeout(() => resolve({ t0, t1: performance.now() }), 0));
		}, { once: true, capture: true }));
		return navigator.clipboard.writeText(text);
	}, text);
	await page.focus("#phrase");
	await page.keyboard.press("Control+V");
	const r = await page.evaluate(async () => {
		const { t0, t1 } = await window.benchPaste;
		await new Promise((r) => setTimeout(r, 100));
		const longest = Math.max(0, ...window.benchLong
			.filter((e) => e.startTime + e.duration >= t0 && e.startTime <= t1).map((e) => e.duration));
		return { paste: t1 - t0, longest };
	});
	// the run that the paste makes, over before the next paste
	await page.waitForFunction(() => document.body.dataset.run === "finished", null, { timeout: 30000 });
	return r;
}

// The page opened anew in the context, which remembers the answers of the
// last run: from the start of its navigation to its first paint, and to
// the paint of the file of the run it makes of those answers.
async function openRun(context) {
	const page = await context.newPage();
	await page.addInitScript(() => {
		window.benchPaint = new Promise((resolve) => new PerformanceObserver((list) => {
			for (const e of list.getEntries())
				if (e.name === "first-paint")
					resolve(e.startTime);
		}).observe({ type: "paint", buffered: true }));
		window.benchOpen = new Promise((resolve) => {
			let ran = false;  // the run has begun
			const seen = new MutationObserver(() => {
				const body = document.body;
				if (body === null)
					return;
				ran = ran || body.classList.contains("running");
				if (!ran || body.classList.contains("running") || body.classList.contains("stale"))
					return;
				seen.disconnect();
				requestAnimationFrame(() => setTimeout(() => resolve(performance.now()), 0));
			});
			seen.observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ["class"] });
		});
	});
	await page.goto("file://" + path.resolve(page_file));
	const r = await page.evaluate(async () => ({ paint: await window.benchPaint, ready: await window.benchOpen }));
	await page.close();
	return r;
}

// The WebAssembly's bytes, and the characters of its text in the page.
function wasmSizes() {
	const html = fs.readFileSync(page_file, "utf8");
	const text = /const PWLGEN_WASM = "([^"]*)"/.exec(html)[1];
	return { bytes: Buffer.from(text, /^[0-9a-f]*$/.test(text) ? "hex" : "base64").length, text: text.length };
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

// Chromium names only the tasks of 50 ms or more: a run with none is
// under 50 ms.
function longestLine(longest) {
	const over = longest.filter((v) => v > 0);
	if (over.length === 0)
		return "under 50 ms in every run";
	return "under 50 ms in " + (longest.length - over.length) + " of " + longest.length + " runs, " +
		Math.max(...over).toFixed(1) + " ms at most in the others";
}

async function openPage(browser, file) {
	const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
	await page.goto("file://" + path.resolve(file));
	await page.fill("#params", ".param Unom=5 pst_rst_dly=1m");
	return page;
}

// The four inputs in each page, one run of each page after the other,
// which of them goes first changing from run to run.
async function enterRuns(pages) {
	for (const c of [EXAMPLE, STAIRCASE, HEAVIEST, LARGEST]) {
		const runs = pages.map(() => ({ text: [], chart: [], longest: [] }));
		const native = [];
		for (const page of pages)
			await pageRun(page, c);  // a warm-up run
		for (let i = 0; i < RUNS; i++) {
			for (const [n, page] of (i % 2 ? [...pages.entries()].reverse() : pages.entries())) {
				const r = await pageRun(page, c);
				runs[n].text.push(r.text);
				runs[n].chart.push(r.chart);
				runs[n].longest.push(r.longest);
			}
			native.push(nativeRun(c));
		}
		console.log(c.name + ":");
		for (const [n, { text, chart, longest }] of runs.entries()) {
			const which = pages.length > 1 ? (n === 0 ? "this page, " : "the revision's, ") : "";
			console.log("  " + which + "Enter to text:  " + stats(text));
			console.log("  " + which + "Enter to chart: " + stats(chart));
			console.log("  longest main-thread task: " + longestLine(longest));
			console.log("  ratio of the medians to the native process: text " +
				(median(text) / median(native)).toFixed(1) + ", chart " + (median(chart) / median(native)).toFixed(1));
		}
		console.log("  native pwlgen process:    " + stats(native));
		if (pages.length > 1)
			console.log("  this page's chart over the revision's: " +
				(median(runs[0].chart) / median(runs[1].chart)).toFixed(2));
	}
}

async function main() {
	const browser = await launch();
	const page = await openPage(browser, page_file);
	console.log("pwlgen.html, " + RUNS + " runs each, median (range)");
	if (base_file) {
		await enterRuns([page, await openPage(browser, base_file)]);
		await browser.close();
		return;
	}
	await enterRuns([page]);
	const redraws = { drag: { redraw: [], longest: [] }, button: { redraw: [], longest: [] } };
	for (let i = 0; i < RUNS; i++) {
		for (const [name, event, act] of [["drag", "mouseup", () => drag(page)],
			["button", "click", () => page.click("#view-all")]]) {
			const r = await redrawRun(page, event, act);
			redraws[name].redraw.push(r.redraw);
			redraws[name].longest.push(r.longest);
		}
	}
	console.log(LARGEST.name + ", a drag over the chart, then \"Tout voir\":");
	console.log("  drag, release to redraw:  " + stats(redraws.drag.redraw));
	console.log("  longest main-thread task: " + longestLine(redraws.drag.longest));
	console.log("  Tout voir, click to redraw: " + stats(redraws.button.redraw));
	console.log("  longest main-thread task: " + longestLine(redraws.button.longest));
	await page.close();

	const pasting = await browser.newContext({ viewport: { width: 1280, height: 900 } });
	await pasting.grantPermissions(["clipboard-read", "clipboard-write"]);
	const pastePage = await pasting.newPage();
	await pastePage.goto("file://" + path.resolve(page_file));
	const pastes = { lines: { paste: [], longest: [] }, alone: { paste: [], longest: [] } };
	for (let i = 0; i <= RUNS; i++) {
		for (const [name, text] of [["lines", HEAVIEST.phrase + "\n" + HEAVIEST.count + "\n"], ["alone", HEAVIEST.phrase]]) {
			const r = await pasteRun(pastePage, text);
			if (i === 0)
				continue;  // a warm-up
			pastes[name].paste.push(r.paste);
			pastes[name].longest.push(r.longest);
		}
	}
	await pasting.close();
	console.log("a paste by Ctrl+V into the phrase field, the heaviest phrase (4,999 bytes):");
	console.log("  with its count's line:    " + stats(pastes.lines.paste));
	console.log("  longest main-thread task: " + longestLine(pastes.lines.longest));
	console.log("  alone, the field's own:   " + stats(pastes.alone.paste));
	console.log("  longest main-thread task: " + longestLine(pastes.alone.longest));
	console.log("  ratio of the medians:     " + (median(pastes.lines.paste) / median(pastes.alone.paste)).toFixed(2));

	const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
	const first = await context.newPage();
	await first.goto("file://" + path.resolve(page_file));
	// the answers the page remembers, as they are typed
	await first.fill("#phrase", EXAMPLE.phrase);
	await first.fill("#count", EXAMPLE.count);
	await pageRun(first, EXAMPLE);
	await first.close();
	await openRun(context);  // a warm-up
	const paint = [], ready = [];
	for (let i = 0; i < RUNS; i++) {
		const r = await openRun(context);
		paint.push(r.paint);
		ready.push(r.ready);
	}
	const sizes = wasmSizes();
	console.log("the page opened with the example's answers remembered (open to ready):");
	console.log("  start to first paint:     " + stats(paint));
	console.log("  start to its run's file:  " + stats(ready));
	console.log("  ratio of the medians:     file " + (median(ready) / median(paint)).toFixed(2) +
		" of the first paint");
	console.log("  the WebAssembly:          " + sizes.bytes + " bytes, " + sizes.text +
		" characters in the page (" + (sizes.text / sizes.bytes).toFixed(2) + " a byte)");
	await browser.close();
}

main().catch((e) => {
	console.error(e);
	process.exit(1);
});
