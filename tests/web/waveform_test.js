// The page's waveform against ngspice, the judge: for a table of phrases,
// counts and .param lines, pwlgen.html in headless Chromium gives its
// points file ("Télécharger les points"); the native pwlgen's file for the
// same answers goes into a netlist of this test's own with the same .param
// lines, and ngspice -b simulates it. At every point's time and halfway
// between points, ngspice's v(pwl) must be the page's value; a second source
// on the same times with the values 0, 1, 2 ... shows that each point sits
// at its time. The page must warn about the order of times exactly where
// ngspice warns. In the LTspice reading, the test rewrites each time written
// with + into an absolute brace expression, the sum up to that point, and
// ngspice evaluates it: the test computes no value of its own. Then the
// page's messages, whole, with nothing drawn.
//   node [--test-name-pattern=PATTERN] waveform_test.js PAGE NATIVE_PWLGEN SCREENSHOT_DIR
"use strict";

const { describe, before, after } = require("node:test");
const assert = require("node:assert");
const { at } = require("./samples.js");
const { launch, settled, downloaded, axeViolations, heard, boundedCases } = require("./chromium.js");
const inputs = require("./inputs.js");
const Waveform = require("../../web/waveform.js");
const Columns = require("../../web/columns.js");
const { spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const [page_file, native_exe, shots] = process.argv.slice(2);
if (!shots) {
	console.error("usage: node waveform_test.js PAGE NATIVE_PWLGEN SCREENSHOT_DIR");
	process.exit(2);
}

const RELATIVE = 1e-6;       // ngspice prints 12 digits here; the page computes in doubles
const FLOOR = 1e-9;          // of the largest value, for values near zero
const NG_WARNING = "non-increasing PWL time points";
// in lowercase, since ngspice 39 lowercases the netlist, a file's name too
const POINTS_NAME = "pwl_file1_points.txt";

const EXAMPLE_PARAMS = ".param Unom=5 pst_rst_dly=1m\n" +
	".param U1=0.5 U2=1 U3=1.5 U4=2 U5=2.5 U6=3 U7=3.5 U8=4 U9=4.5 U10=5 U11=5.5 U12=6";
const STAIRCASE = fs.readFileSync(path.join(__dirname, "../../examples/staircase.cir"), "utf8")
	.split("\n").filter((l) => /^\.param/i.test(l)).join("\n");

// A seeded generator, so that a failure comes back on the next run.
function random(seed) {
	let s = seed >>> 0;
	return () => {
		s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
		return s / 4294967296;
	};
}

const SUFFIXES = ["", "k", "m", "u", "n", "meg", "MEG", "Meg", "K", "M", "U"];

function randomRows(seed, n) {
	const r = random(seed);
	const pick = (list) => list[Math.floor(r() * list.length)];
	const num = () => (1 + Math.floor(r() * 900)) / 100;
	const rows = [];
	for (let i = 0; i < n; i++) {
		const dt = num() + pick(["u", "m", "n"]);
		const a = num() + pick(SUFFIXES), b = (r() < 0.5 ? "-" : "") + num();
		const value = pick(["{a*j}", "{-a+j*b}", "{(a-b)/j}", "{b}", a, "{a*(j+1)/2}"]);
		const two = r() < 0.4;
		const phrase = two
			? value + " {pst_rst_dly+j*dt1-dt1/2} {b*j} {pst_rst_dly+j*dt1}"
			: value + " {pst_rst_dly+j*dt1}";
		rows.push({
			name: "random " + seed + "." + i + ": " + phrase,
			phrase, count: String(1 + Math.floor(r() * 30)), reading: "absolute",
			params: ".param Unom=" + num() + " pst_rst_dly=" + num() + "m\n" +
				".param a=" + a + " b=" + b + " dt1=" + dt,
		});
		const rel = value + " +" + dt;
		rows.push({
			name: "random " + seed + "." + i + ", + as a step: " + rel,
			phrase: rel, count: String(1 + Math.floor(r() * 30)), reading: "step",
			params: ".param Unom=" + num() + " pst_rst_dly=" + num() + "m a=" + a + " b=" + b,
		});
	}
	return rows;
}

const rows = [
	{ name: "the staircase of examples/", phrase: "{V0*j} {t0+j*tstep-tedge} {V0*j} {t0+j*tstep}",
		count: "12", params: STAIRCASE, reading: "absolute" },
	{ name: "the example with absolute times", phrase: "{Uj} {pst_rst_dly+j*1m}", count: "12",
		params: EXAMPLE_PARAMS, reading: "absolute" },
	{ name: "the example, + as a step", phrase: "{Uj} +1m", count: "12", params: EXAMPLE_PARAMS,
		reading: "step", pointsText: "0 5\n0.001 0.5\n0.002 1\n0.003 1.5\n0.004 2\n0.005 2.5\n0.006 3\n" +
			"0.007 3.5\n0.008 4\n0.009 4.5\n0.01 5\n0.011 5.5\n0.012 6\n0.013 5\n40.013 5\n" },
	{ name: "nanosecond steps", phrase: "{j} +1.5n", count: "3", params: ".param Unom=5 pst_rst_dly=1.5n",
		reading: "step", pointsText: "0 5\n1.5e-9 1\n3e-9 2\n4.5e-9 3\n6e-9 5\n40.000000006 5\n" },
	{ name: "the example read by ngspice: times out of order", phrase: "{Uj} +1m", count: "12",
		params: EXAMPLE_PARAMS, reading: "absolute", warns: true },
	{ name: "equal times", phrase: "{Uj} {pst_rst_dly+1m}", count: "2", params: EXAMPLE_PARAMS,
		reading: "absolute", warns: true },
	...["t", "g", "meg", "k", "m", "u", "n", "p", "f", "mil", "\u00b5", "MEG", "Meg", "K", "U"].map((s) => ({
		name: "the suffix " + s, phrase: "1.5" + s + " {pst_rst_dly+j*1m}", count: "3",
		params: ".param Unom=" + (s === "mil" ? "25.4u" : "1" + s) + " pst_rst_dly=1m", reading: "absolute" })),
	{ name: "suffixes on times and letters ignored", phrase: "2.5V 1j0ms {Uj} 1j5mSec", count: "9",
		params: EXAMPLE_PARAMS, reading: "absolute" },
	{ name: "parameters defined by others, in any order",
		phrase: "{Ustep*j/(nn+1)} {T0+j*dt1}", count: "20", reading: "absolute",
		params: ".param Ustep={Unom*2} nn=3 dt1='T0/4' Unom=2.5\n.param pst_rst_dly={T0/2} T0=2m" },
	{ name: "a whole netlist, with its comments", phrase: "{Uj} {pst_rst_dly+j*1m}", count: "12",
		reading: "absolute", netlist: true, params: "* a whole netlist, pasted\n; LTspice's comment line\n" +
			"R1 in out 1k\nC1 out 0 1u ; an inline comment\n.PARAM Unom=5 pst_rst_dly=1m $ after a blank\n" +
			".param U1=0.5 U2=1 U3=1.5\n+ U4=2 U5=2.5 ; a continuation\n.param U6=3 U7=3.5 U8=4 U9=4.5 U10=5\n" +
			"+ U11=5.5 U12=6 $ more\n.tran 10u 50m\n.end\n" },
	{ name: "a .param past .end, as ngspice 39 reads it", phrase: "{Uj} {pst_rst_dly+j*1m}", count: "3",
		params: ".param Unom=5 pst_rst_dly=1m U1=9 U2=9 U3=9\n.end\n.param U1=1 U2=2 U3=3", reading: "absolute" },
	{ name: "ngspice's numbers: the Greek mu, e and a letter, 4k7, mil in an expression",
		phrase: "2\u03bc {pst_rst_dly+j*1m} 7en {pst_rst_dly+j*1m+0.2m} 4k7 {pst_rst_dly+j*1m+0.4m} {j*1mil} " +
			"{pst_rst_dly+j*1m+0.6m}", count: "3", params: ".param Unom=5 pst_rst_dly=1m", reading: "absolute" },
	{ name: "negative values", phrase: "{-Uj} {pst_rst_dly+j*1m} -2.5 {pst_rst_dly+j*1m+0.5m}",
		count: "12", params: EXAMPLE_PARAMS, reading: "absolute" },
	{ name: "negative values, + as a step", phrase: "{-j*1m} +1m {-Uj} +2u", count: "12",
		params: EXAMPLE_PARAMS, reading: "step" },
	{ name: "ngspice's expression language: functions, powers, a ternary, a .func",
		phrase: "{sqrt(2)*Unom+pwr(-2,3)} {pst_rst_dly+j*1m} {(-2)**3+nint(2.5)*j} {pst_rst_dly+j*1m+0.2m} " +
			"{Unom>1 && j>2 ? j : -1} {pst_rst_dly+j*1m+0.4m} {f(j)+2*-3**2} {pst_rst_dly+j*1m+0.6m}", count: "3",
		params: ".param Unom=5 pst_rst_dly=1m\n.func f(x) {x*2+1}", reading: "absolute" },
	{ name: "ngspice's own readings drawn: a ternary in a first branch, a value through its parentheses, a name " +
		"alone where a parameter is defined twice", phrase: "{j>2 ? j>1 ? Unom : 0 : j} {pst_rst_dly+j*1m} Unom " +
		"{pst_rst_dly+j*1m+0.5m}", count: "4", params: ".param Unom=max(2, 5) pst_rst_dly=1m Unom=max(3, 4)*2",
		reading: "absolute" },
	{ name: "functions and ** read by LTspice's help as by ngspice", phrase: "{sqrt(Unom)*j} +1m {Unom**2} +1m",
		count: "3", params: EXAMPLE_PARAMS, reading: "step" },
	...randomRows(20261223, 6),
];

// The PWL list's values, each as written: a brace group or a word.
function listValues(list) {
	return list.match(/\{[^}]*\}|[^\s,{}]+/g) || [];
}

// The file's PWL list with each time written with + turned into an
// absolute brace expression: the previous time plus the step.
function absoluteTimes(list) {
	const values = listValues(list);
	let previous = null;
	for (let i = 0; i < values.length; i += 2) {
		const t = values[i];
		const inner = (v) => (v[0] === "{" ? v.slice(1, -1) : v);
		if (t[0] === "+" && previous !== null)
			values[i] = "{(" + inner(previous) + ")+(" + t.slice(1) + ")}";
		previous = values[i];
	}
	return values;
}

// Runs the native pwlgen and ngspice on the row's answers; returns the
// samples of the PWL source's v(pwl) and v(idx), and whether ngspice
// warned. With the page's points file and the netlist lines of its recipe,
// as the page gives them (an XSPICE filesource on the node in), those lines
// go into the netlist as they are, and v(in) is sampled too. A file source
// sets no breakpoints of its own:
// beside the PWL source, whose breakpoints land ngspice's steps on every
// corner, it is read at every corner too.
function judge(row, tstop, work, pointsText, savedAs, recipe) {
	const r = spawnSync(path.resolve(native_exe), [], { cwd: work,
		input: Buffer.from(row.phrase + "\n" + row.count + "\n", "utf8"), timeout: 30000 });
	if (r.error)
		throw r.error;
	if (r.status !== 0)
		throw new Error(row.name + ": the native pwlgen refused: " + r.stderr);
	const text = fs.readFileSync(path.join(work, "PWL_File1.txt"), "utf8").split("\n").join(" ");
	const list = text.slice(text.indexOf("PWL(") + 4, text.lastIndexOf(")"));
	const values = row.reading === "step" ? absoluteTimes(list) : listValues(list);
	const index = values.map((v, i) => (i % 2 === 0 ? v : String((i - 1) / 2)));
	const fileSource = [];
	if (pointsText !== undefined) {
		// saved under its download name, read by the lines of the page's
		// recipe as they are: relative, as ngspice reads the netlist in
		// lowercase, and the folder's name is not
		fs.writeFileSync(path.join(work, savedAs), pointsText);
		fileSource.push(...recipe, "Rfs in 0 1k");
	}
	// a whole netlist pasted runs as it is, with this test's sources and run
	const pasted = row.netlist ? row.params.split("\n").filter((l) => !/^\s*\.(tran\b|end\s*$)/i.test(l))
		.join("\n") : row.params;
	const netlist = [
		"* pwlgen page waveform check", pasted,
		"Vpwl pwl 0 PWL(" + values.join(" ") + ")",
		"Vidx idx 0 PWL(" + index.join(" ") + ")",
		"Rpwl pwl 0 1k", "Ridx idx 0 1k", ...fileSource,
		".tran " + tstop / 2000 + " " + tstop,
		".control", "set numdgt=12", "run",
		"wrdata " + path.join(work, "out.txt") + " v(pwl) v(idx)" + (fileSource.length > 0 ? " v(in)" : ""),
		".endc", ".end", ""].join("\n");
	fs.writeFileSync(path.join(work, "check.cir"), netlist);
	const outFile = path.join(work, "out.txt");
	fs.rmSync(outFile, { force: true });
	const ng = spawnSync("ngspice", ["-b", "check.cir"], { cwd: work, encoding: "utf8", timeout: 60000 });
	if (ng.error)
		throw new Error(row.name + ": ngspice: " + ng.error.message);
	const said = (ng.stdout || "") + (ng.stderr || "");
	const warned = said.includes(NG_WARNING);
	const data = fs.existsSync(outFile) ? fs.readFileSync(outFile, "utf8") : "";
	const samples = data.trim() === "" ? [] : data.trim().split("\n").map((l) => l.trim().split(/\s+/).map(Number));
	return { warned, samples, said, pairs: values.length / 2 };
}

// What a test found wrong, kept by that test alone: it ends by asserting
// that it found nothing, so that one row lists all it got wrong, and no
// test hands a failure on to the next.
function finding() {
	const found = [];
	return { fail: (what) => found.push(what), nothingFound: () => assert.deepStrictEqual(found, []) };
}

function row(name) {
	const r = rows.find((k) => k.name === name);
	if (r === undefined)
		throw new Error("no row named " + JSON.stringify(name));
	return r;
}

async function answer(page, row) {
	await page.fill("#params", row.params);
	await page.check(row.reading === "step" ? "#reading-step" : "#reading-absolute");
	await page.fill("#phrase", row.phrase);
	await page.fill("#count", row.count);
	await page.press("#count", "Enter");
	await settled(page, row.name);
	return page.evaluate(() => ({
		info: document.getElementById("wave-info").textContent,
		problems: [...document.querySelectorAll("#wave-problems li")].map((li) => li.textContent),
		warnings: [...document.querySelectorAll("#wave-warnings li")].map((li) => li.textContent),
		paramsNote: document.getElementById("params-note").textContent,
		drawn: !document.getElementById("chart").hidden &&
			document.querySelector("#chart canvas") !== null,
		offered: !document.getElementById("points-download").hidden,
	}));
}

// The points file that "Télécharger les points" gives, as its text and as
// numbers.
async function pointsOf(page, fail) {
	const { name, bytes } = await downloaded(page, "#points-download");
	if (name !== POINTS_NAME)
		fail("the points file's name: " + name);
	const text = bytes.toString("utf8");
	return { name, text, points: text.trim().split("\n").map((l) => l.split(" ").map(Number)) };
}

// A time as the page writes it, "13,65\u00a0ms", in seconds.
const PREFIXES = { T: 1e12, G: 1e9, M: 1e6, k: 1e3, "": 1, m: 1e-3, "\u00b5": 1e-6, n: 1e-9, p: 1e-12, f: 1e-15 };
function seconds(text) {
	const m = /^(-?[0-9]+(?:,[0-9]+)?(?:e-?[0-9]+)?)\u00a0([TGMkm\u00b5npf]?)s$/.exec(text.trim());
	if (m === null)
		throw new Error("no time in " + JSON.stringify(text));
	return Number(m[1].replace(",", ".")) * PREFIXES[m[2]];
}

// The times that the chart shows, [from, to], from the line that says so.
async function viewShown(page) {
	const line = await page.textContent("#wave-view");
	const m = /^Vue\u202f: de (.+) à (.+), sur .+\.$/.exec(line);
	if (m === null)
		throw new Error("no view in " + JSON.stringify(line));
	return [seconds(m[1]), seconds(m[2])];
}

// Moves the pointer across the middle of the chart until its legend names
// the point at the time t, or as near as the pointer gets; the legend's
// point follows the pointer from left to right.
async function hoverTime(page, box, t) {
	let left = box.x, right = box.x + box.width;
	while (right - left > 0.5) {
		const x = (left + right) / 2;
		await page.mouse.move(x, box.y + box.height / 2);
		const shown = seconds((await page.textContent("#chart-legend")).trim().split(":")[0]);
		if (Math.abs(shown - t) <= 1e-9 * Math.abs(t))
			return;
		if (shown < t)
			left = x;
		else
			right = x;
	}
}

async function checkRow(page, row, work, fail) {
	const shown = await answer(page, row);
	const timeOrder = shown.problems.filter((p) => /ne suit pas/.test(p));
	if (row.warns) {
		const j = judge(row, 50, work);
		if (!j.warned)
			fail(row.name + ": ngspice did not warn, so the row is wrong");
		if (timeOrder.length === 0)
			fail(row.name + ": ngspice warns about the order of times, the page does not: " + shown.info);
		if (shown.drawn || shown.offered)
			fail(row.name + ": drawn or offered despite the warning");
		return;
	}
	if (shown.problems.length > 0 || !shown.drawn || !shown.offered) {
		fail(row.name + ": not drawn: " + shown.info + " " + shown.problems.join(" | "));
		return;
	}
	const { name, text, points } = await pointsOf(page, fail);
	// the line after the download gives the recipe, each netlist line in
	// « »: ngspice's element and model, which name the file as ngspice's
	// netlist must name it, and LTspice's PWL file=
	const saved = await page.textContent("#points-copied");
	const lines = [...saved.matchAll(/\u00ab\u00a0([^\u00bb]*)\u00a0\u00bb/g)].map((m) => m[1]);
	const recipe = lines.filter((l) => !/^PWL file=/.test(l));
	const named = (/file="([^"]*)"/.exec(recipe.join("\n")) || [])[1];
	if (named !== POINTS_NAME || recipe.length !== 2 || !recipe.some((l) => /^a1 %v\(\[in\]\) pts$/.test(l)) ||
		!lines.includes("PWL file=" + POINTS_NAME))
		fail("the line after Télécharger les points: " + JSON.stringify(saved));
	if (row.pointsText !== undefined && text !== row.pointsText)
		fail(row.name + ": the points file:\n  got      " + JSON.stringify(text) + "\n  expected " +
			JSON.stringify(row.pointsText));
	const last = points[points.length - 1][0];
	const j = judge(row, last * 1.001, work, text, name, recipe);
	if (j.warned)
		fail(row.name + ": ngspice warns about the order of times, the page does not");
	if (j.samples.length === 0) {
		fail(row.name + ": ngspice gave no waveform:\n" + j.said.slice(-800));
		return;
	}
	if (points.length !== j.pairs)
		fail(row.name + ": " + points.length + " points, where ngspice's source has " + j.pairs);
	const biggest = Math.max(...points.map((p) => Math.abs(p[1])));
	const near = (a, b) => Math.abs(a - b) <= RELATIVE * Math.max(Math.abs(a), Math.abs(b)) + FLOOR * biggest;
	let bad = 0;
	for (let i = 0; i < points.length && bad < 3; i++) {
		const [t, v] = points[i];
		const checks = [[t, v, "point " + (i + 1)]];
		if (i + 1 < points.length)
			checks.push([(t + points[i + 1][0]) / 2, (v + points[i + 1][1]) / 2, "halfway after point " + (i + 1)]);
		for (const [tt, vv, where] of checks) {
			const got = at(j.samples, tt, 1);
			if (!near(got, vv)) {
				fail(row.name + ": " + where + " at " + tt + " s: ngspice " + got + ", the page " + vv);
				bad++;
			}
		}
		// at its last line and past it, ngspice's file source no longer holds
		// the value: the last point is the PWL check's alone
		for (const [tt, , where] of i + 1 < points.length ? checks : []) {
			const fromFile = at(j.samples, tt, 5), fromPwl = at(j.samples, tt, 1);
			if (!near(fromFile, fromPwl)) {
				fail(row.name + ": " + where + " at " + tt + " s: the points file's source " + fromFile +
					", the PWL source " + fromPwl);
				bad++;
			}
		}
		const idx = at(j.samples, t, 3);
		if (Math.abs(idx - i) > 1e-6) {
			fail(row.name + ": point " + (i + 1) + " is not at ngspice's time of point " + (i + 1) +
				" (the index source reads " + idx + " at " + t + " s)");
			bad++;
		}
	}
}

// The page's messages, whole, and nothing drawn or offered with them.
const MESSAGES = [
	{ name: "undefined parameters", phrase: "{Uj} +1m", count: "3", params: ".param Unom=5 U2=1",
		problems: ["paramètres non définis\u202f: pst_rst_dly, U1, U3."] },
	{ name: "one undefined parameter", phrase: "{Uj} +1m", count: "1", params: ".param Unom=5 pst_rst_dly=1m",
		problems: ["paramètre non défini\u202f: U1."] },
	{ name: "a cycle", phrase: "{a} +1m", count: "1", params: ".param Unom=5 pst_rst_dly={a} a={b*2} b={pst_rst_dly}",
		problems: ["les paramètres se définissent l'un par l'autre\u202f: pst_rst_dly → a → b → pst_rst_dly."] },
	{ name: "a function LTspice's help does not define", phrase: "{sqr(Unom)} +1m", count: "1",
		params: ".param Unom=5 pst_rst_dly=1m",
		problems: ["la page ne calcule pas «\u00a0sqr(...)\u00a0»\u202f: voyez ce qu'en fait LTspice."] },
	{ name: "a random function, ngspice", phrase: "{agauss(Unom,0.1,3)} {pst_rst_dly+j*1m}", count: "1",
		reading: "absolute", params: ".param Unom=5 pst_rst_dly=1m",
		problems: ["agauss() tire une valeur au hasard, autre à chaque exécution de ngspice 39\u202f: la page ne " +
			"dessine pas ce tirage, ni sa valeur nominale, que ngspice ne prend pas."] },
	{ name: "a domain error, ngspice", phrase: "{sqrt(-Unom)} {pst_rst_dly+j*1m}", count: "1",
		reading: "absolute", params: ".param Unom=5 pst_rst_dly=1m",
		problems: ["la valeur «\u00a0{sqrt(-Unom)}\u00a0» n'est pas un nombre (une fonction hors de son domaine, " +
			"0/0…)\u202f: ngspice 39 l'écrit telle quelle dans la ligne de la source, la refuse, puis s'arrête " +
			"(«\u00a0Simulation interrupted due to error!\u00a0»)."] },
	{ name: "time, ngspice", phrase: "{time} {pst_rst_dly+j*1m}", count: "1", reading: "absolute",
		params: ".param Unom=5 pst_rst_dly=1m",
		problems: ["«\u00a0time\u00a0» est le temps de la simulation\u202f: ngspice 39 ne le connaît pas quand il " +
			"calcule les valeurs de la source, avant de simuler, et s'arrête là («\u00a0Undefined parameter [time]\u00a0»)."] },
	{ name: "if, which ngspice 39 does not have", phrase: "{if(Unom>1,1,2)} {pst_rst_dly+j*1m}", count: "1",
		reading: "absolute", params: ".param Unom=5 pst_rst_dly=1m",
		problems: ["ngspice 39 n'a pas de fonction if\u202f: il s'arrête là («\u00a0Undefined parameter [if]\u00a0»)."] },
	{ name: "two signs in a row, ngspice", phrase: "{--Unom-2} {pst_rst_dly+j*1m}", count: "1",
		reading: "absolute", params: ".param Unom=5 pst_rst_dly=1m",
		problems: ["l'expression «\u00a0--Unom-2\u00a0» met deux signes de suite («\u00a0--Unom-2\u00a0»)\u202f: " +
			"ngspice 39 ne les lit pas toujours comme l'arithmétique\u202f; selon ce qui les suit, il calcule la même " +
			"valeur, une autre (de {--a-2} avec a=3, -1 et non 1) ou s'arrête\u202f; écrivez un seul signe, ou des " +
			"parenthèses."] },
	{ name: "a trailing comma after three pairs, ngspice", phrase: "{Uj} {pst_rst_dly+j*1m}", count: "1",
		reading: "absolute", params: ".param Unom=5 pst_rst_dly=1m U1=2,",
		problems: ["«\u00a0U1=2,\u00a0»\u202f: ngspice 39 ne termine jamais sur une ligne .param de plusieurs paramètres " +
			"où une virgule suit une valeur\u202f; séparez les paramètres par des blancs."] },
	{ name: "the Greek mu, LTspice", phrase: "2\u03bc +1m", count: "1", params: ".param Unom=5 pst_rst_dly=1m",
		problems: ["«\u00a02\u03bc\u00a0»\u202f: la documentation de LTspice nomme le signe micro µ, pas la lettre " +
			"grecque μ\u202f; la page ne peut pas savoir ce qu'il en lit."] },
	{ name: "^, whose reading LTspice's help versions disagree on", phrase: "{Unom^2} +1m", count: "1",
		params: ".param Unom=5 pst_rst_dly=1m",
		problems: ["«\u00a0^\u00a0» dans «\u00a0Unom^2\u00a0»\u202f: l'aide de LTspice XVII en fait un OU exclusif de " +
			"deux booléens, et les versions suivantes de LTspice le liraient autrement\u202f; la page ne peut pas " +
			"savoir ce qu'en fait LTspice."] },
	{ name: "an odd count of values", phrase: "{Uj} +1m 3m", count: "1",
		params: ".param Unom=5 pst_rst_dly=1m U1=1",
		problems: ["un nombre impair de valeurs (9)\u202f: le dernier temps, «\u00a0{Unom}\u00a0», n'a pas de valeur\u202f; " +
			"l'aide de LTspice XVII ne dit pas ce qu'il en fait\u202f: la page ne peut pas le savoir, et ne dessine rien."] },
	{ name: "a word that is no number", phrase: "{Uj} un", count: "1", params: ".param Unom=5 pst_rst_dly=1m U1=1",
		problems: ["«\u00a0un\u00a0» n'est pas un nombre."] },
	{ name: "a decimal comma", phrase: "{Uj} +1m", count: "1", params: ".param Unom=5 pst_rst_dly=1m U1=1,5",
		problems: ["la valeur de U1, «\u00a01,5\u00a0», a une virgule décimale\u202f: SPICE écrit 1.5, car la " +
			"virgule sépare les valeurs."] },
	{ name: "an undefined parameter, and nothing more of its value", phrase: "{U j} +1m", count: "1",
		params: ".param Unom=5 pst_rst_dly=1m", problems: ["paramètre non défini\u202f: U."] },
	{ name: "two operands side by side", phrase: "{U j} +1m", count: "1",
		params: ".param Unom=5 pst_rst_dly=1m U=1",
		problems: ["l'expression «\u00a0U 1\u00a0» met deux opérandes côte à côte, devant «\u00a01\u00a0»\u202f: " +
			"c'est une erreur de syntaxe."] },
	{ name: "a time out of order, + as a step", phrase: "{Uj} -1m", count: "1", reading: "step",
		params: ".param Unom=5 pst_rst_dly=1m U1=1",
		problems: ["le point 3 est au temps -1\u00a0ms, qui ne suit pas celui du point 2 (1\u00a0ms)."] },
	{ name: "a time out of order, ngspice", phrase: "{Uj} +1m", count: "1", reading: "absolute",
		params: ".param Unom=5 pst_rst_dly=1m U1=1",
		problems: ["le point 3 est au temps 1\u00a0ms, qui ne suit pas celui du point 2 (1\u00a0ms).",
			"ngspice en avertit («\u00a0non-increasing PWL time points\u00a0»), puis simule une autre forme d'onde, " +
			"ou s'arrête sur «\u00a0breakpoint in the past\u00a0»."] },
];

async function message(page, m, fail) {
	const shown = await answer(page, { reading: "step", ...m });
	const what = "the message for " + m.name;
	if (shown.problems.join("\n") !== m.problems.join("\n"))
		fail(what + ":\n  got      " + JSON.stringify(shown.problems) + "\n  expected " + JSON.stringify(m.problems));
	if (shown.info !== "Rien n'est dessiné\u202f:")
		fail(what + ": the line above it: " + shown.info);
	if (shown.drawn || shown.offered)
		fail(what + ": drawn or offered anyway");
}

// The phrase of the console's first example, +1m {Uj}, gives its values
// as time steps: drawn as it reads, with the warning beside the chart; and
// the line on what the parameters gave, here from a whole netlist.
async function backwardsPhrase(page, fail) {
	const netlist = "* pwlgen\nVstair in 0 PWL(0 1)\n.param Unom=5 ; nominal\n.PARAM pst_rst_dly=1m\n" +
		"+ U1=1 U2=2 $ steps\n.subckt load a b\n.param r=1k\n.ends\n.param U3=3\n.tran 1m 50\n.end";
	const shown = await answer(page, { name: "the phrase given backwards", phrase: "+1m {Uj}", count: "3",
		params: netlist, reading: "step" });
	const warning = "la valeur du point 2 est écrite «\u00a0+1m\u00a0», comme un temps\u202f: une source " +
		"PWL lit un temps, puis une valeur, et la phrase les donne probablement dans l'ordre inverse.";
	if (shown.warnings.join("\n") !== warning)
		fail("the backwards phrase's warning:\n  got      " + JSON.stringify(shown.warnings) +
			"\n  expected " + JSON.stringify([warning]));
	if (!shown.drawn || shown.problems.length > 0)
		fail("the backwards phrase is not drawn: " + shown.info + " " + shown.problems.join(" | "));
	const note = "5 paramètres lus dans 3 lignes .param\u202f; 1 ligne .param d'un sous-circuit laissée de côté.";
	if (shown.paramsNote !== note)
		fail("the parameters' line:\n  got      " + JSON.stringify(shown.paramsNote) + "\n  expected " +
			JSON.stringify(note));
}

// Runs in each page of the test's context before the page's scripts: the
// chart that dygraphs last made, as window.lastChart, for what the test
// needs of it and the page does not say (the rows it was given).
function recordCharts() {
	let made;
	Object.defineProperty(window, "Dygraph", {
		configurable: true,
		get: () => made,
		set: (D) => {
			made = new Proxy(D, { construct: (target, args) => (window.lastChart = Reflect.construct(target, args)) });
		},
	});
}

// The share of the chart's plot, but for a twentieth at each end, where
// the flat line at value v shows a point's disc: a pixel of the series'
// colour 2 px above the line's middle, off its stroke of 1.5 px, on the
// disc of 2.5 px that each point gets when the view draws them all.
const dotted = (page, v) => page.evaluate((v) => {
	const g = window.lastChart;
	const canvas = document.querySelector("#chart canvas");  // dygraphs' plot, under its overlay
	const ratio = canvas.width / canvas.clientWidth;
	const colour = document.createElement("canvas").getContext("2d");
	colour.fillStyle = g.getColors()[0];
	const rgb = parseInt(colour.fillStyle.slice(1), 16);
	const want = [rgb >> 16, (rgb >> 8) & 255, rgb & 255];
	const area = g.getArea();
	const from = Math.round((area.x + area.w / 20) * ratio), to = Math.round((area.x + area.w * 19 / 20) * ratio);
	// read from a copy: a second read of dygraphs' own canvas logs a warning
	const copy = document.createElement("canvas");
	copy.width = canvas.width;
	copy.height = canvas.height;
	const read = copy.getContext("2d", { willReadFrequently: true });
	read.drawImage(canvas, 0, 0);
	const row = read.getImageData(from, Math.round((g.toDomYCoord(v) - 2) * ratio), to - from, 1).data;
	let on = 0;
	for (let i = 0; i < row.length; i += 4)
		if (row[i + 3] > 200 && want.every((w, k) => Math.abs(row[i + k] - w) < 40))
			on++;
	return on / (to - from);
}, v);

// The largest waveform that pwlgen writes with times in order: 1,000
// pairs a line, 999 lines, 999,003 points. The page draws it, reduced to
// the chart's pixel columns, with every point in its points file; its
// whole view is the reduction of every point of the file, as node reads
// the native file, none lost or moved, its line drawn with no discs; a
// zoom where the points fit draws them all again, exactly, each with its
// disc.
async function largest(page, fail, work) {
	const row = { name: "the largest waveform", ...inputs.LARGEST_WAVEFORM,
		params: ".param Unom=5 pst_rst_dly=1m", reading: "step" };
	const shown = await answer(page, row);
	// 1 ms, then 999,000 steps of 1 s and the closing 40 s
	const want = "999\u202f003 points, de 0\u00a0s à 999,04\u00a0ks (999,04\u00a0ks).";
	if (shown.info !== want)
		fail(row.name + ":\n  got      " + JSON.stringify(shown.info) + "\n  expected " + JSON.stringify(want));
	if (!shown.drawn || !shown.offered || shown.problems.length > 0)
		fail(row.name + ": not drawn, or no points file offered: " + shown.problems.join(" | "));
	const { text, points } = await pointsOf(page, fail);
	if (points.length !== 999003)
		fail(row.name + ": the points file holds " + points.length + " points, not 999003");
	// Copier les points, a million of them
	await page.evaluate(() => { document.getElementById("points-copied").textContent = ""; });
	await page.click("#points-copy");
	await page.waitForFunction(() => document.getElementById("points-copied").textContent !== "", null,
		{ timeout: 30000 });
	if (await page.evaluate(() => navigator.clipboard.readText()) !== text)
		fail(row.name + ": Copier les points copies another text than the points file");
	const copied = await page.textContent("#points-copied");
	if (copied !== "points copiés\u202f: 999\u202f003 lignes, temps et valeur.")
		fail(row.name + ": the line after Copier les points: " + JSON.stringify(copied));
	const whole = await page.evaluate(() => ({ rows: window.lastChart.numRows(),
		width: document.getElementById("chart").clientWidth, range: window.lastChart.xAxisRange() }));
	if (!(whole.rows > 2 && whole.rows <= 4 * whole.width + 4))
		fail(row.name + ": " + whole.rows + " rows drawn for a chart " + whole.width + " px wide");
	if (whole.range[0] !== 0 || Math.abs(whole.range[1] - 999040.001) > 1e-6)
		fail(row.name + ": the whole view is " + whole.range.join(" to "));
	const chartRows = () => page.evaluate(() => {
		const g = window.lastChart;
		const rows = [];
		for (let i = 0; i < g.numRows(); i++)
			rows.push([g.getValue(i, 0), g.getValue(i, 1)]);
		return rows;
	});
	const columns = await page.evaluate(() => new Promise((resolve) => {
		// the chart's columns, as the page's own observer of its box gets them
		const seen = new ResizeObserver((entries) => {
			seen.disconnect();
			resolve(Math.max(1, Math.round(entries[0].contentRect.width)));
		});
		seen.observe(document.getElementById("chart").parentElement);
	}));
	const r = spawnSync(path.resolve(native_exe), [], { cwd: work, input: row.phrase + "\n" + row.count + "\n",
		timeout: 30000 });
	if (r.status !== 0)
		throw new Error(row.name + ": the native pwlgen refused: " + r.stderr);
	const read = Waveform.waveform(fs.readFileSync(path.join(work, "PWL_File1.txt"), "utf8"), row.params,
		Waveform.READING_STEP).points;
	const reduced = Columns.reduce(read.map((p) => p[0]), read.map((p) => p[1]), read[0][0], read[read.length - 1][0],
		columns).points;
	const drawn = await chartRows();
	const wrong = drawn.findIndex((p, i) => reduced[i] === undefined || p[0] !== reduced[i][0] || p[1] !== reduced[i][1]);
	if (drawn.length !== reduced.length || wrong >= 0)
		fail(row.name + ": the whole view draws " + drawn.length + " rows, row " + wrong + " " +
			JSON.stringify(drawn[wrong]) + ", not the " + reduced.length + " of its reduction to " + columns +
			" columns, row " + wrong + " " + JSON.stringify(reduced[wrong]));
	const wholeDots = await dotted(page, 1);
	if (wholeDots !== 0)
		fail(row.name + ": the whole view, reduced, draws discs on " + wholeDots + " of its line");
	// a zoom of 100 s holds 101 points: all drawn, with the point before
	// and the one after it, and the first and last of all
	await page.evaluate(() => window.lastChart.updateOptions({ dateWindow: [5000.5, 5100.5] }));
	await page.waitForFunction(() => window.lastChart.numRows() < 200, null, { timeout: 10000 });
	const zoomed = await chartRows();
	// the chart's numbers, as the points file writes them
	const twelve = (rows) => JSON.stringify(rows.map((p) => p.map((x) => Number(x.toPrecision(12)))));
	const inside = points.filter(([t]) => t >= 5000.5 && t <= 5100.5);
	const at = points.findIndex(([t]) => t >= 5000.5);
	const expected = [points[0], points[at - 1], ...inside, points[at + inside.length], points[points.length - 1]];
	if (twelve(zoomed) !== twelve(expected))
		fail(row.name + ": the zoom draws " + JSON.stringify(zoomed.slice(0, 6)) + "... (" + zoomed.length +
			" rows), not its " + inside.length + " points");
	// a disc every 1/100 of the view, some 3 px of its row at 2 px from its middle
	const zoomDots = await dotted(page, 1);
	if (!(zoomDots > 0.2))
		fail(row.name + ": the zoom draws discs on " + zoomDots + " of its line, not one on each of its points");
}

describe("the page's waveform against ngspice", () => {
	const url = "file://" + path.resolve(page_file);
	const errors = [];
	let browser, context, page, work;
	const bounded = boundedCases(() => browser);

	before(async () => {
		browser = await launch();
		context = await browser.newContext({ acceptDownloads: true, viewport: { width: 900, height: 900 } });
		await context.grantPermissions(["clipboard-read", "clipboard-write"]);
		await context.addInitScript(recordCharts);
		page = await context.newPage();
		heard(page, errors);
		await page.goto(url);
		work = fs.mkdtempSync(path.join(os.tmpdir(), "pwlgen-wave-"));
	}, { timeout: 60000 });
	after(async () => {
		fs.rmSync(work, { recursive: true, force: true });
		await browser.close();
	}, { timeout: 60000 });

	for (const r of rows)
		bounded(r.name, 60, async () => {
			const { fail, nothingFound } = finding();
			await checkRow(page, { reading: "absolute", ...r }, work, fail);
			nothingFound();
		});
	for (const m of MESSAGES)
		bounded("the message for " + m.name, 60, async () => {
			const { fail, nothingFound } = finding();
			await message(page, m, fail);
			nothingFound();
		});
	bounded("the phrase given backwards, from a whole netlist", 60, async () => {
		const { fail, nothingFound } = finding();
		await backwardsPhrase(page, fail);
		nothingFound();
	});
	// a refused phrase makes no file, and what the parameters give stands
	bounded("the parameters' line when pwlgen refuses the phrase", 60, async () => {
		const { fail, nothingFound } = finding();
		const shown = await answer(page, { name: "sixteen markers", phrase: "j".repeat(16), count: "3",
			params: ".param Unom=5 pst_rst_dly=1m\n.end\n.param U1=1", reading: "absolute" });
		const note = "3 paramètres lus dans 2 lignes .param (dont 1 après .end, que ngspice 39 lit aussi).";
		if (shown.paramsNote !== note)
			fail("the parameters' line:\n  got      " + JSON.stringify(shown.paramsNote) + "\n  expected " +
				JSON.stringify(note));
		if (shown.drawn)
			fail("drawn with no file");
		nothingFound();
	});
	bounded("the largest waveform, drawn", 120, async () => {
		const { fail, nothingFound } = finding();
		await largest(page, fail, work);
		nothingFound();
	});

	// The example's first view holds its steps: it ends before 20 ms with
	// every point before the closing hold inside; "Tout voir" shows up to
	// 40.013 s and "Voir les marches" comes back, both by keyboard alone.
	bounded("the first view shows the steps; the two buttons by keyboard", 60, async () => {
		const { fail, nothingFound } = finding();
		await answer(page, row("the example, + as a step"));
		const range = () => viewShown(page);
		const { text, points } = await pointsOf(page, fail);
		await page.evaluate(() => { document.getElementById("points-copied").textContent = ""; });
		await page.click("#points-copy");
		await page.waitForFunction(() => document.getElementById("points-copied").textContent !== "");
		if (await page.evaluate(() => navigator.clipboard.readText()) !== text)
			fail("Copier les points copies another text than the points file");
		const copied = await page.textContent("#points-copied");
		if (copied !== "points copiés\u202f: 15 lignes, temps et valeur.")
			fail("the line after Copier les points: " + JSON.stringify(copied));
		const [from, to] = await range();
		if (!(to < 0.02))
			fail("the first view ends at " + to + " s, not before 20 ms");
		const outside = points.slice(0, -1).filter(([t]) => t < from || t > to);
		if (outside.length > 0 || points.length !== 15)
			fail("the first view leaves out the points at " + outside.map(([t]) => t).join(", "));
		const view = await page.textContent("#wave-view");
		if (view !== "Vue\u202f: de 0\u00a0s à 13,65\u00a0ms, sur 40,013\u00a0s.")
			fail("the view's line: " + JSON.stringify(view));
		await page.focus("#view-all");
		await page.keyboard.press("Enter");
		const all = await range();
		if (!(all[1] >= 40.013))
			fail("Tout voir shows up to " + all[1] + " s");
		if (!/sur 40,013/.test(await page.textContent("#wave-view")))
			fail("after Tout voir the view's line says " + JSON.stringify(await page.textContent("#wave-view")));
		await page.keyboard.press("Shift+Tab");
		await page.keyboard.press("Space");
		const back = await range();
		if (!(back[1] < 0.02))
			fail("Voir les marches shows up to " + back[1] + " s");
		// steps of 5 s, longer together than the closing hold of 40 s
		await answer(page, { name: "long steps", phrase: "{Uj} +5", count: "12", params: EXAMPLE_PARAMS,
			reading: "step" });
		if (!(await page.isHidden("#view-steps")) || (await range())[1] < 95)
			fail("the whole view of a waveform whose last segment is short is not the first, or offers the steps");
		nothingFound();
	});

	// axe-core with the chart drawn, in light and dark, and what a person
	// sees at a phone's width and a desktop's
	bounded("the chart drawn: axe-core, and screenshots at 360 and 1280 px, light and dark", 120, async () => {
		const { fail, nothingFound } = finding();
		for (const scheme of ["light", "dark"]) {
			const context2 = await browser.newContext({ acceptDownloads: true, colorScheme: scheme });
			const seen = await context2.newPage();
			await seen.goto(url);
			await answer(seen, row("the example, + as a step"));
			const violations = await axeViolations(seen);
			if (violations.length > 0)
				fail("axe-core with the chart drawn, " + scheme + ":\n" + violations.join("\n"));
			const section = seen.locator("section[aria-labelledby=wave-title]");
			for (const width of [360, 1280]) {
				await seen.setViewportSize({ width, height: 800 });
				await answer(seen, row("the example, + as a step"));
				await section.screenshot({ path: path.join(shots, "first-view-" + width + "-" + scheme + ".png") });
			}
			await context2.close();
		}
		nothingFound();
	});

	// the parameters and the reading are kept on this computer
	bounded("the parameters and the reading kept for the next visit", 60, async () => {
		const { fail, nothingFound } = finding();
		const ngspice = row("the example with absolute times");
		await answer(page, ngspice);
		const again = await context.newPage();
		await again.goto(url);
		await settled(again, "the page opened again");
		const kept = await again.evaluate(() => [document.getElementById("params").value,
			document.getElementById("reading-absolute").checked,
			document.getElementById("wave-info").textContent]);
		const want = await page.evaluate(() => document.getElementById("wave-info").textContent);
		if (kept[0] !== ngspice.params || kept[1] !== true || kept[2] !== want)
			fail("the page opened again: " + JSON.stringify(kept) + ", expected the parameters, " +
				"the ngspice reading and " + JSON.stringify(want));
		await again.close();
		nothingFound();
	});

	// what a person sees: the example zoomed on its steps, a point hovered,
	// and a warning
	bounded("zoom, hover and the screenshots", 120, async () => {
		const { fail, nothingFound } = finding();
		const section = page.locator("section[aria-labelledby=wave-title]");
		if ((await answer(page, row("the example, + as a step"))).drawn) {
			await page.locator("#chart").scrollIntoViewIfNeeded();
			const box = await page.locator("#chart").boundingBox();
			const first = await viewShown(page);
			await page.mouse.move(box.x + 200, box.y + box.height / 2);
			await page.mouse.down();
			await page.mouse.move(box.x + 300, box.y + box.height / 2, { steps: 8 });
			await page.mouse.up();
			const range = await viewShown(page);
			if (!(range[1] - range[0] < (first[1] - first[0]) / 2))
				fail("dragging over the chart did not zoom in: " + range.join(" to ") +
					", first " + first.join(" to "));
			await page.mouse.dblclick(box.x + 300, box.y + box.height / 2);
			const whole = await viewShown(page);
			if (!(whole[1] - whole[0] > 40))
				fail("a double click did not show the whole: " + whole.join(" to "));
			await page.click("#view-steps");
			// the sixth step, U6 = 3 V at 6 ms
			await hoverTime(page, await page.locator("#chart").boundingBox(), 0.006);
			const legend = await page.textContent("#chart-legend");
			if (legend.trim() !== "6\u00a0ms\u202f: valeur\u202f: 3\u00a0V ou A")
				fail("hovering the sixth step shows: " + JSON.stringify(legend));
			await section.screenshot({ path: path.join(shots, "waveform.png") });
		} else {
			fail("the example is not drawn");
		}
		await answer(page, row("the example read by ngspice: times out of order"));
		await section.screenshot({ path: path.join(shots, "warning.png") });
		nothingFound();
	});

	bounded("no console messages or page errors", 60, () => assert.deepStrictEqual(errors, []));
});
