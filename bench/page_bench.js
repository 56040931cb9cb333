// Times pwlgen.html in headless Chromium from the Enter key to the paint
// of the result, for the README's example, for the heaviest input the
// limits allow and for the largest waveform the page draws, with the
// longest main-thread task of each run, and the native pwlgen on the same
// input in the same run. Run by page_bench.sh.
//   node page_bench.js PAGE NATIVE_PWLGEN [RUNS]
"use strict";

const { launch } = require("../tests/web/chromium.js");
const inputs = require("../tests/web/inputs.js");
const { spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const [page_file, native_exe, runs_arg] = process.argv.slice(2);
const RUNS = Number(runs_arg || 15);

const HEAVIEST = { name: "heaviest (15 j, 999)", ...inputs.HEAVIEST };
const EXAMPLE = { name: "example ({Uj} +1m, 12)", ...inputs.EXAMPLE };
// The largest waveform the page still draws: 20 pairs a line, 999 lines,
// 19,983 points with the opening and closing ones.
const DRAWN = { name: "largest chart (19,983 points)", phrase: Array(20).fill("1 +1m").join(" "), count: "999" };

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

// One run in the page: Enter in the count field, then the frame after the
// result is shown. Long tasks are those of 50 ms or more, as Chromium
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
				const check = () => {
					if (document.body.dataset.run !== "finished")
						return requestAnimationFrame(check);
					// the frame that paints the result, then the task after it
					requestAnimationFrame(() => setTimeout(() => resolve({ t0, t1: performance.now() }), 0));
				};
				// the page says finished again once it has shown this run
				delete document.body.dataset.run;
				requestAnimationFrame(check);
			}, { once: true });
		});
	}, c);
	await page.press("#count", "Enter");
	return page.evaluate(async () => {
		const { t0, t1 } = await window.benchDone;
		await new Promise((r) => setTimeout(r, 100));  // long-task entries come late
		const longest = Math.max(0, ...window.benchLong
			.filter((e) => e.startTime + e.duration >= t0 && e.startTime <= t1).map((e) => e.duration));
		return { paint: t1 - t0, longest };
	});
}

async function main() {
	const browser = await launch();
	const page = await browser.newPage();
	await page.goto("file://" + path.resolve(page_file));
	await page.fill("#params", ".param Unom=5 pst_rst_dly=1m");
	console.log("pwlgen.html, " + RUNS + " runs each, median (range)");
	for (const c of [EXAMPLE, HEAVIEST, DRAWN]) {
		await pageRun(page, c);  // a warm-up run
		const paint = [], longest = [], native = [];
		for (let i = 0; i < RUNS; i++) {
			const r = await pageRun(page, c);
			paint.push(r.paint);
			longest.push(r.longest);
			native.push(nativeRun(c));
		}
		const under = longest.every((v) => v === 0);
		console.log(c.name + ":");
		console.log("  Enter to paint:        " + stats(paint));
		console.log("  longest main-thread task: " + (under ? "under 50 ms in every run" : stats(longest)));
		console.log("  native pwlgen process: " + stats(native));
		const ratio = [...paint].sort((a, b) => a - b)[paint.length >> 1] /
			[...native].sort((a, b) => a - b)[native.length >> 1];
		console.log("  ratio of the medians:  " + ratio.toFixed(1));
	}
	await browser.close();
}

main().catch((e) => {
	console.error(e);
	process.exit(1);
});
