// Times the page's reading of the largest waveform pwlgen writes (the
// answers of tests/web/inputs.js: 999,003 points), and of count 999's
// 1,002 brace expressions ({Unom*j/999} +1m), in node, in both
// readings: the median of RUNS runs (20 times as many for count 999) of
// Waveform.arrays on the file and
// of Waveform.pointsFileOf on its points (a revision's Waveform.waveform
// and Waveform.pointsFile where it has no Waveform.arrays). Given a git revision, it times that
// revision's web/ scripts in the same run, beside today's, and prints each
// reading's time as a share of theirs.
//   node bench/waveform_bench.js NATIVE_PWLGEN [RUNS] [REVISION]
"use strict";

const { spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const inputs = require("../tests/web/inputs.js");

const [native_exe, runs_arg, revision] = process.argv.slice(2);
if (!native_exe) {
	console.error("usage: node bench/waveform_bench.js NATIVE_PWLGEN [RUNS] [REVISION]");
	process.exit(2);
}
const RUNS = Number(runs_arg || 7);
const SOURCE = path.join(__dirname, "..");
// the parameters of the opening and the closing of pwlgen's file
const PARAMS = ".param Unom=5 pst_rst_dly=1m";

// The file pwlgen writes for the answers c.
function written(c) {
	const dir = fs.mkdtempSync(path.join(os.tmpdir(), "pwlgen-bench-"));
	try {
		const r = spawnSync(path.resolve(native_exe), [], { cwd: dir, input: c.phrase + "\n" + c.count + "\n",
			stdio: ["pipe", "ignore", "inherit"] });
		if (r.status !== 0)
			throw new Error("native pwlgen failed");
		return fs.readFileSync(path.join(dir, "PWL_File1.txt"), "utf8");
	} finally {
		fs.rmSync(dir, { recursive: true, force: true });
	}
}

// The web/ scripts of a git revision, in a folder of their own: its
// Waveform, loaded from there.
function waveformOf(rev, into) {
	const listed = spawnSync("git", ["-C", SOURCE, "ls-tree", "--name-only", rev, "web/"], { encoding: "utf8" });
	if (listed.status !== 0)
		throw new Error("no revision " + rev + ": " + listed.stderr.trim());
	for (const file of listed.stdout.split("\n").filter((f) => f.endsWith(".js"))) {
		const text = spawnSync("git", ["-C", SOURCE, "show", rev + ":" + file], { encoding: "utf8" }).stdout;
		fs.writeFileSync(path.join(into, path.basename(file)), text);
	}
	return require(path.join(into, "waveform.js"));
}

function median(values) {
	const v = [...values].sort((a, b) => a - b);
	const mid = v.length >> 1;
	return v.length % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

// The median time in ms of fn(), over runs runs after one to warm up.
function timed(fn, runs) {
	fn();
	const times = [];
	for (let i = 0; i < runs; i++) {
		const t0 = process.hrtime.bigint();
		fn();
		times.push(Number(process.hrtime.bigint() - t0) / 1e6);
	}
	return median(times);
}

const files = [
	{ name: "largest waveform", text: written(inputs.LARGEST_WAVEFORM), runs: RUNS, digits: 0 },
	{ name: "count 999", text: written({ phrase: "{Unom*j/999} +1m", count: "999" }), runs: 20 * RUNS, digits: 2 },
];
const readers = [["today", require("../web/waveform.js")]];
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "pwlgen-bench-"));
try {
	if (revision)
		readers.push([revision, waveformOf(revision, scratch)]);
	for (const { name: fileName, text, runs, digits } of files) {
		const rows = [];
		for (const [name, Waveform] of readers)
			for (const reading of [Waveform.READING_STEP, Waveform.READING_ABSOLUTE]) {
				// as the page reads it: its times and values, where the revision has them
				const reader = Waveform.arrays ? Waveform.arrays : Waveform.waveform;
				const w = reader(text, PARAMS, reading);
				const read = timed(() => reader(text, PARAMS, reading), runs);
				const count = w.times ? w.times.length : w.points.length;
				const file = count === 0 ? null : timed(() => (w.times ? Waveform.pointsFileOf(w.times, w.values) :
					Waveform.pointsFile(w.points)), runs);
				rows.push({ name, reading, points: count, refused: w.problems.length > 0, read, file });
			}
		console.log(fileName + " (" + text.length + " bytes), median of " + runs + " runs:");
		for (const r of rows) {
			const old = rows.find((o) => o.name !== r.name && o.reading === r.reading && r.name === "today");
			console.log("  " + r.name.padEnd(10) + " " + r.reading.padEnd(9) + " " + (r.refused ? "refused" :
				r.points + " points").padEnd(15) + " read " + r.read.toFixed(digits).padStart(5) + " ms" +
				(r.file === null ? "" : ", points file " + r.file.toFixed(digits).padStart(5) + " ms") +
				(old ? ", " + (100 * r.read / old.read).toFixed(0) + "% of " + old.name + "'s reading" : ""));
		}
	}
} finally {
	fs.rmSync(scratch, { recursive: true, force: true });
}
