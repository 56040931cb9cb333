// Times pwlgen.html in headless Chromium from the Enter key to the paint
// of the file (Enter to text) and to the paint of its waveform (Enter to
// chart), for the README's example, a staircase of 999 steps with its
// waveform, the heaviest input the limits allow and the largest waveform,
// with the longest main-thread task of each run, and the native pwlgen on
// the same input in the same run; then the redraws of the largest
// waveform after a drag and after "Tout voir"; a paste into the phrase
// field by Ctrl+V, of the heaviest phrase with its count on a line of its
// own, which the page splits, beside the phrase alone, which the field
// takes as it is, each from the key to the paint after it; a 52 KB
// netlist pasted into "Paramètres" beside a bare textarea, and keys typed
// after it; and the page opened again
// with the example's answers remembered, from its start to its first paint
// and to the paint of that first run's file (open to ready), through
// Playwright, which holds each new Worker until it has attached to it,
// then through a bare DevTools connection, which holds none, with the
// size of the WebAssembly and of its text in the page. Given a second
// page, another revision's, it times the four inputs, the pastes into the
// phrase field and the bare open to ready alone, in both pages run for
// run, each page's figures beside the other's. Run by page_bench.sh.
//   node page_bench.js PAGE NATIVE_PWLGEN [RUNS] [BASE_PAGE]
"use strict";

const { launch } = require("../tests/web/chromium.js");
const { bareLaunch, bareTab, bareEvaluate } = require("./bare_chromium.js");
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
// the run that the edit makes, waited for. The keys are let go once that
// frame is painted, as a hand lets go: released at once, their keyups
// come before the frame of a paste that the page ends sooner than the
// field would, and put it off to the next vsync.
async function pasteRun(page, text) {
	await page.evaluate((text) => {
		document.getElementById("phrase").value = "";
		delete document.body.dataset.run;
		window.benchLong = [];
		window.benchObserver?.disconnect();
		window.benchObserver = new PerformanceObserver((list) => window.benchLong.push(...list.getEntries()));
		window.benchObserver.observe({ type: "longtask" });
		// from V's keydown, not Control's before it
		const keys = new AbortController();
		window.benchPaste = new Promise((resolve) => document.addEventListener("keydown", (e) => {
			if (e.key === "Control")
				return;
			keys.abort();
			const t0 = performance.now();
			requestAnimationFrame(() => setTimeout(() => resolve({ t0, t1: performance.now() }), 0));
		}, { capture: true, signal: keys.signal }));
		return navigator.clipboard.writeText(text);
	}, text);
	await page.focus("#phrase");
	await page.keyboard.down("Control");
	await page.keyboard.down("v");
	const r = await page.evaluate(async () => {
		const { t0, t1 } = await window.benchPaste;
		await new Promise((r) => setTimeout(r, 100));
		const longest = Math.max(0, ...window.benchLong
			.filter((e) => e.startTime + e.duration >= t0 && e.startTime <= t1).map((e) => e.duration));
		return { paste: t1 - t0, longest };
	});
	await page.keyboard.up("v");
	await page.keyboard.up("Control");
	// the run that the paste makes, over before the next paste
	await page.waitForFunction(() => document.body.dataset.run === "finished", null, { timeout: 30000 });
	return r;
}

const PASTES = [["lines", "with its count's line", HEAVIEST.phrase + "\n" + HEAVIEST.count + "\n"],
	["alone", "alone, the field's own", HEAVIEST.phrase]];

// The heaviest phrase pasted with its count's line and alone, in a page
// of each file, which of them goes first changing from run to run, after
// a warm-up.
async function pasteRows(browser, files) {
	const pages = [];
	for (const file of files) {
		const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
		await context.grantPermissions(["clipboard-read", "clipboard-write"]);
		const page = await context.newPage();
		await page.goto("file://" + path.resolve(file));
		pages.push(page);
	}
	const rows = pages.map(() => ({ lines: { paste: [], longest: [] }, alone: { paste: [], longest: [] } }));
	for (let i = 0; i <= RUNS; i++) {
		for (const [n, page] of (i % 2 ? [...pages.entries()].reverse() : pages.entries())) {
			for (const [name, , text] of PASTES) {
				const r = await pasteRun(page, text);
				if (i === 0)
					continue;  // a warm-up
				rows[n][name].paste.push(r.paste);
				rows[n][name].longest.push(r.longest);
			}
		}
	}
	for (const page of pages)
		await page.context().close();
	console.log("a paste by Ctrl+V into the phrase field, the heaviest phrase (4,999 bytes):");
	for (const [n, row] of rows.entries()) {
		const which = pages.length > 1 ? (n === 0 ? "this page, " : "the revision's, ") : "";
		for (const [name, said] of PASTES) {
			console.log("  " + which + said + ": " + stats(row[name].paste));
			console.log("  longest main-thread task: " + longestLine(row[name].longest));
		}
		console.log("  " + which + "ratio of the medians: " + (median(row.lines.paste) / median(row.alone.paste)).toFixed(2));
	}
}

// A netlist as a user pastes it into "Paramètres": a title, 807 .param
// lines of one to three pairs, some of them expressions of others, a PWL
// source and .end; 52 KB.
function netlist() {
	const lines = ["* a ladder of 807 stages, its levels as parameters", ".param unom=5 pst_rst_dly=1m"];
	for (let i = 1; i < 807; i++) {
		const pairs = ["vl" + i + "_level={unom*" + (i / 807).toFixed(6) + "+" + (i % 7) + ".25m}"];
		if (i % 2)
			pairs.push("rl" + i + "_load=" + (1 + i % 97) + "." + (i % 10) + "k");
		if (i % 3 === 0)
			pairs.push("tl" + i + "_delay={pst_rst_dly+" + i + "*1u}");
		lines.push(".param " + pairs.join(" ") + (i % 4 ? "" : " ; stage " + i + " of 807"));
	}
	lines.push("Vstair in 0 PWL(0 {unom} {pst_rst_dly} {vl1_level})", ".tran 1u 20m", ".end", "");
	return lines.join("\n");
}

// A bare textarea made beside the page's own, as large, fixed in view at
// the bottom of the window: in a shadow root whose host inherits nothing,
// it has the browser's own style and none of the page's.
async function bareField(page) {
	await page.evaluate(() => {
		const own = document.getElementById("params");
		const host = document.createElement("div");
		host.id = "bench-bare-host";
		host.style.cssText = "all: initial; position: fixed; left: 0; bottom: 0";
		const bare = document.createElement("textarea");
		bare.id = "bench-bare";
		bare.style.cssText = "width: " + own.offsetWidth + "px; height: " + own.offsetHeight + "px; " +
			"box-sizing: border-box";
		host.attachShadow({ mode: "open" }).append(bare);
		document.body.append(host);
	});
}

// From each keydown to the paint of the frame after the edit it makes (its
// input event: a paste may come a frame after its key), the time kept in
// window.benchKeys; long tasks in window.benchLong.
async function watchKeys(page) {
	await page.evaluate(() => {
		window.benchKeys = [];
		window.benchLong = [];
		window.benchObserver?.disconnect();
		window.benchObserver = new PerformanceObserver((list) => window.benchLong.push(...list.getEntries()));
		window.benchObserver.observe({ type: "longtask" });
		window.benchWatch?.abort();
		window.benchWatch = new AbortController();
		let t0 = null;
		document.addEventListener("keydown", () => { t0 = performance.now(); },
			{ capture: true, signal: window.benchWatch.signal });
		document.addEventListener("input", () => {
			const from = t0;
			requestAnimationFrame(() => setTimeout(() => window.benchKeys.push({ t0: from, t1: performance.now() }), 0));
		}, { capture: true, signal: window.benchWatch.signal });
	});
}

const keyTimes = (page, n) => page.waitForFunction((n) => window.benchKeys.length >= n, n, { timeout: 60000 })
	.then(() => page.evaluate(() => window.benchKeys.map((k) => k.t1 - k.t0)));

// The longest task from t0 on, or 0 if none was of 50 ms or more.
const longestSince = (page, t0) => page.evaluate(async (t0) => {
	await new Promise((r) => setTimeout(r, 100));  // long-task entries come late
	return Math.max(0, ...window.benchLong.filter((e) => e.startTime + e.duration >= t0).map((e) => e.duration));
}, t0);

// The page's work on what was typed into its field: the parameters read,
// and the waveform drawn where there is a file; a bare field gets none.
const pageSettled = (page, id) => id !== "params" ? null : page.waitForFunction(
	() => document.body.dataset.run === "finished", null, { timeout: 60000 });

// The main thread's time so far in tasks and in scripts, in ms, as
// Chromium counts it (the benchmark's own calls into the page too, alike
// for either field).
async function threadMs(cdp) {
	const { metrics } = await cdp.send("Performance.getMetrics");
	const ms = (name) => metrics.find((m) => m.name === name).value * 1000;
	return { tasks: ms("TaskDuration"), scripts: ms("ScriptDuration") };
}

// The netlist pasted by Ctrl+V into the emptied field id: from the key to
// the paint after it, with the main thread's time in tasks meanwhile (the
// same less the wait for the frame); then the longest task and the time in
// scripts from the key until the page has done what the paste asks of it.
async function netlistPaste(page, cdp, id, text) {
	await page.evaluate(([id, text]) => {
		const field = document.getElementById(id) ||
			document.getElementById("bench-bare-host").shadowRoot.getElementById(id);
		field.value = "";
		return navigator.clipboard.writeText(text);
	}, [id, text]);
	await page.focus("#" + id);
	await watchKeys(page);
	const m0 = await threadMs(cdp);
	await page.keyboard.press("Control+V");
	const [paste] = await keyTimes(page, 1);
	const busy = (await threadMs(cdp)).tasks - m0.tasks;
	await pageSettled(page, id);
	const scripts = (await threadMs(cdp)).scripts - m0.scripts;
	const t0 = await page.evaluate(() => window.benchKeys[0].t0);
	return { paste, busy, scripts, longest: await longestSince(page, t0) };
}

const TYPED = ".param typed_after_paste=1.5m";

// Keys typed at the end of the field id that holds the netlist, each once
// the last has been painted: each from its key to the paint after it, the
// main thread's time in tasks a key meanwhile; then the longest task and
// the time in scripts a key until the page has done what the last asks.
async function keysAfter(page, cdp, id) {
	await page.focus("#" + id);
	await page.keyboard.press("Control+End");
	await watchKeys(page);
	const t0 = await page.evaluate(() => performance.now());
	const m0 = await threadMs(cdp);
	for (let i = 0; i < TYPED.length; i++) {
		await page.keyboard.press(TYPED[i]);
		await keyTimes(page, i + 1);
	}
	const keys = await keyTimes(page, TYPED.length);
	const busy = ((await threadMs(cdp)).tasks - m0.tasks) / TYPED.length;
	await pageSettled(page, id);
	const scripts = ((await threadMs(cdp)).scripts - m0.scripts) / TYPED.length;
	return { keys, busy, scripts, longest: await longestSince(page, t0) };
}

// The netlist pasted into "Paramètres" and into a bare textarea, then
// keys typed after it in each, in a page that shows answers' file (the
// parameters read with its waveform in the Worker) or none (the
// parameters read alone).
async function netlistRows(browser, answers) {
	const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
	await context.grantPermissions(["clipboard-read", "clipboard-write"]);
	const page = await context.newPage();
	await page.goto("file://" + path.resolve(page_file));
	const cdp = await context.newCDPSession(page);
	await cdp.send("Performance.enable");
	if (answers !== null) {
		await page.fill("#phrase", answers.phrase);
		await page.fill("#count", answers.count);
		await pageSettled(page, "params");
	}
	await bareField(page);
	const text = netlist();
	const row = () => ({ paste: [], busy: [], longest: [], scripts: [], keys: [], keysBusy: [], keysLongest: [],
		keysScripts: [] });
	const rows = { params: row(), "bench-bare": row() };
	for (let i = 0; i <= RUNS; i++) {
		// which field goes first changes from run to run, as the collections
		// that one paste leaves fall into the other's
		for (const id of (i % 2 ? ["params", "bench-bare"] : ["bench-bare", "params"])) {
			const p = await netlistPaste(page, cdp, id, text);
			const k = await keysAfter(page, cdp, id);
			if (i === 0)
				continue;  // a warm-up
			rows[id].paste.push(p.paste);
			rows[id].busy.push(p.busy);
			rows[id].longest.push(p.longest);
			rows[id].scripts.push(p.scripts);
			rows[id].keys.push(...k.keys);
			rows[id].keysBusy.push(k.busy);
			rows[id].keysLongest.push(k.longest);
			rows[id].keysScripts.push(k.scripts);
		}
	}
	await context.close();
	const worst = (v) => Math.max(...v).toFixed(1) + " ms";
	const own = rows.params, bare = rows["bench-bare"];
	console.log("a netlist of " + Buffer.byteLength(text) + " bytes, 807 .param lines, pasted by Ctrl+V " +
		"into Paramètres beside a bare textarea, then " + TYPED.length + " keys typed after it, " +
		(answers === null ? "with no answers yet:" : "with the example's file:"));
	console.log("  paste to paint, the field: " + stats(own.paste));
	console.log("  paste to paint, bare:     " + stats(bare.paste));
	console.log("  ratio of the medians:     " + (median(own.paste) / median(bare.paste)).toFixed(2));
	console.log("  main thread busy meanwhile: " + stats(own.busy) + "; bare: " + stats(bare.busy) +
		"; ratio " + (median(own.busy) / median(bare.busy)).toFixed(2));
	console.log("  longest task, the field:  " + longestLine(own.longest) + "; bare: " + longestLine(bare.longest));
	console.log("  scripts, paste to reading: " + stats(own.scripts) + "; bare: " + stats(bare.scripts));
	console.log("  a key after, the field:   " + stats(own.keys) + ", worst " + worst(own.keys));
	console.log("  a key after, bare:        " + stats(bare.keys) + ", worst " + worst(bare.keys));
	console.log("  main thread busy a key:   " + stats(own.keysBusy) + "; bare: " + stats(bare.keysBusy));
	console.log("  longest task, the field:  " + longestLine(own.keysLongest) + "; bare: " +
		longestLine(bare.keysLongest));
	console.log("  scripts a key, to reading: " + stats(own.keysScripts) + "; bare: " + stats(bare.keysScripts));
}

// Run in the page before its own scripts: window.benchPaint, the time of
// its first paint, and window.benchOpen, of the paint of the file of the
// run it makes of the answers it remembers.
function watchOpening() {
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
}
const OPENED = "(async () => ({ paint: await window.benchPaint, ready: await window.benchOpen }))()";

// The page opened anew in the context, which remembers the answers of the
// last run: from the start of its navigation to its first paint, and to
// the paint of the file of the run it makes of those answers.
async function openRun(context) {
	const page = await context.newPage();
	await page.addInitScript(watchOpening);
	await page.goto("file://" + path.resolve(page_file));
	const r = await page.evaluate(OPENED);
	await page.close();
	return r;
}

// The same in a chromium of its own driven by a bare DevTools connection,
// which holds no Worker (bare_chromium.js), for each page of files in
// turn, which of them goes first changing from run to run, after a
// warm-up of each: { paint, ready }, a list of each, for each page.
async function bareOpenRuns(files) {
	const browser = await bareLaunch();
	const open = async (file, before) => {
		const tab = await bareTab(browser);
		await browser.send("Page.enable", {}, tab.session);
		if (before)
			await browser.send("Page.addScriptToEvaluateOnNewDocument", { source: before }, tab.session);
		await browser.send("Page.navigate", { url: "file://" + path.resolve(file) }, tab.session);
		return tab;
	};
	// the answers remembered, as a run of the example leaves them (every
	// page from file:// shares its storage)
	const first = await open(files[0], null);
	await bareEvaluate(browser, first.session, "new Promise((r) => (document.readyState === 'complete' ? r() : " +
		"addEventListener('load', r))).then(() => localStorage.setItem('pwlgen.answers', " +
		JSON.stringify(JSON.stringify({ phrase: EXAMPLE.phrase, count: EXAMPLE.count })) + "))");
	await browser.send("Target.closeTarget", { targetId: first.targetId });
	const runs = files.map(() => ({ paint: [], ready: [] }));
	for (let i = 0; i <= RUNS; i++) {
		for (const [n, file] of (i % 2 ? [...files.entries()].reverse() : files.entries())) {
			const tab = await open(file, "(" + watchOpening + ")();");
			const r = await bareEvaluate(browser, tab.session, OPENED);
			await browser.send("Target.closeTarget", { targetId: tab.targetId });
			if (i === 0)
				continue;  // a warm-up
			runs[n].paint.push(r.paint);
			runs[n].ready.push(r.ready);
		}
	}
	await browser.close();
	return runs;
}

function openLines(which, { paint, ready }) {
	console.log("  " + which + "start to first paint:     " + stats(paint));
	console.log("  " + which + "start to its run's file:  " + stats(ready));
	console.log("  " + which + "ratio of the medians:     file " + (median(ready) / median(paint)).toFixed(2) +
		" of the first paint; the file after the paint " + stats(ready.map((r, i) => r - paint[i])));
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
		await pasteRows(browser, [page_file, base_file]);
		await browser.close();
		const [own, base] = await bareOpenRuns([page_file, base_file]);
		console.log("the page opened with the example's answers remembered (open to ready), through a bare " +
			"DevTools connection, which holds no Worker:");
		openLines("this page, ", own);
		openLines("the revision's, ", base);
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

	await pasteRows(browser, [page_file]);

	await netlistRows(browser, null);
	await netlistRows(browser, EXAMPLE);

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
	await browser.close();
	const sizes = wasmSizes();
	console.log("the page opened with the example's answers remembered (open to ready), Playwright attached:");
	openLines("", { paint, ready });
	console.log("the same through a bare DevTools connection, which holds no Worker:");
	openLines("", (await bareOpenRuns([page_file]))[0]);
	console.log("  the WebAssembly:          " + sizes.bytes + " bytes, " + sizes.text +
		" characters in the page (" + (sizes.text / sizes.bytes).toFixed(2) + " a byte)");
}

main().catch((e) => {
	console.error(e);
	process.exit(1);
});
