// Runs pwlgen.html in headless Chromium, loaded from file:// as by a user
// who double-clicks it, and compares what it gives with the native pwlgen
// on the same bytes: the preview, the download, both copies, and on a
// refusal the message and the status. All runs of a part share one page, as
// a user's do, so a module kept from an earlier run would show. Then the
// page's own behaviour: live runs after an edit, pasted lines, the lines
// under the fields, the cut preview, focus, the parameters typed and kept,
// the dark theme, axe-core; and
// its Worker: a key taken while the largest waveform is read, only the
// newest answer shown, a long run's line, a Worker that fails, and what
// Tool gives for a file or a waveform that a later run replaced.
//   node [--test-name-pattern=PATTERN] page_test.js PAGE NATIVE_PWLGEN SCREENSHOT
"use strict";

const { describe, before, after } = require("node:test");
const assert = require("node:assert");
const { launch, settled, downloaded, axeViolations, heard, boundedCases } = require("./chromium.js");
const inputs = require("./inputs.js");

// The size line as the page's user reads it, written here apart from the
// page's words: the numbered lines and the bytes, in digit groups of three.
const grouped = (x) => String(x).replace(/\B(?=(\d{3})+(?!\d))/g, "\u202f");
function sizeLine(lines, bytes) {
	return grouped(lines) + (lines === 1 ? " ligne numérotée, " : " lignes numérotées, ") +
		grouped(bytes) + (bytes === 1 ? " octet" : " octets");
}
const words = require("../../web/words.js");
const { typography } = require("./typography.js");
const Waveform = require("../../web/waveform.js");
const { spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const [page_file, native_exe, screenshot] = process.argv.slice(2);
if (!screenshot) {
	console.error("usage: node page_test.js PAGE NATIVE_PWLGEN SCREENSHOT");
	process.exit(2);
}

const WINDOWS_UA = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 " +
	"(KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36";

// Each case is sent as its row says: "button", Enter in the "phrase" or
// the "count" field, or "live", nothing but the edit, for the live run a
// moment later. A refusal names the field it is about.
const HEAVIEST = "the heaviest file: 4,999 bytes, 15 markers, count 999";
const cases = [
	{ name: "the README's example", ...inputs.EXAMPLE, how: "button" },
	{ name: "%d, %s and braces", phrase: "%d %s {Uj} %n%% {x}", count: "3", how: "phrase" },
	{ name: "count 0", phrase: "a j", count: "0", how: "count" },
	{ name: "count -5", phrase: "{j}j", count: "-5", how: "live" },
	{ name: "count 12", phrase: "j;", count: "12", how: "button" },
	{ name: "count 100", phrase: "{t0+j}", count: "100", how: "phrase" },
	{ name: "count 999", phrase: "x j y", count: "999", how: "count" },
	{ name: "blanks at both ends", phrase: "  a j \t", count: "2", how: "live" },
	{ name: "count as typed: blanks, sign, text after", phrase: "Vj", count: "  +7 abc", how: "button" },
	{ name: "count with a fraction", phrase: "j", count: "2.7", how: "phrase" },
	{ name: "count in letters", phrase: "a j", count: "abc", how: "count" },
	{ name: "empty answers", phrase: "", count: "", how: "live" },
	{ name: "15 markers at the limit", phrase: "j".repeat(15), count: "2", how: "button" },
	{ name: HEAVIEST, ...inputs.HEAVIEST, how: "phrase" },
	{ name: HEAVIEST + ", live", ...inputs.HEAVIEST, how: "live" },
	{ name: "bytes above 0x7F as UTF-8", phrase: "\u00e9t\u00e9 \u00b5 {Uj} \u65e5\u672c", count: "3",
		how: "count" },
	{ name: "refused: phrase of 5,000 characters", phrase: "a".repeat(5000), count: "3", how: "live",
		field: "phrase" },
	{ name: "refused: 5,000 bytes of UTF-8", phrase: "\u00e9".repeat(2500), count: "1", how: "button",
		field: "phrase" },
	{ name: "refused: count 1000", phrase: "j", count: "1000", how: "phrase", field: "count" },
	{ name: "refused: count -100", phrase: "j", count: "-100", how: "count", field: "count" },
	{ name: "refused: widened too long", phrase: "a".repeat(4985) + "jjjjj", count: "100", how: "live",
		field: "phrase" },
	{ name: "refused: 16 markers", phrase: "j".repeat(16), count: "2", how: "button", field: "phrase" },
	{ name: "after a refusal, the example again", ...inputs.EXAMPLE, how: "phrase" },
];

function named(name) {
	const c = cases.find((k) => k.name === name);
	if (c === undefined)
		throw new Error("no case named " + JSON.stringify(name));
	return c;
}
const EXAMPLE = named("the README's example");

// The native run: the same bytes on standard input, in a fresh folder.
function native(c) {
	const dir = fs.mkdtempSync(path.join(os.tmpdir(), "pwlgen-page-"));
	const r = spawnSync(path.resolve(native_exe), [], {
		cwd: dir,
		input: Buffer.from(c.phrase + "\n" + c.count + "\n", "utf8"),
		maxBuffer: 64 * 1024 * 1024,
		timeout: 30000,  // ended, and thrown as r.error, past it
	});
	const file_path = path.join(dir, "PWL_File1.txt");
	if (r.error)
		throw r.error;
	const file = fs.existsSync(file_path) ? fs.readFileSync(file_path) : null;
	fs.rmSync(dir, { recursive: true, force: true });
	return { status: r.status, err: r.stderr.toString("utf8"), file };
}

function crlf(bytes) {
	return Buffer.from(bytes.toString("latin1").replace(/\n/g, "\r\n"), "latin1");
}

// Fails the test with what differs, each side cut short: a file can
// weigh 5 MB.
function check(what, got, expected) {
	const same = Buffer.isBuffer(expected) ? Buffer.isBuffer(got) && got.equals(expected)
		: got === expected;
	if (same)
		return;
	const show = (v) => {
		const s = Buffer.isBuffer(v) ? v.toString("latin1") : String(v);
		return JSON.stringify(s.length > 300 ? s.slice(0, 300) + "..." : s) +
			(Buffer.isBuffer(v) || typeof v === "string" ? " (" + v.length + ")" : "");
	};
	assert.fail(what + ":\n  got      " + show(got) + "\n  expected " + show(expected));
}

// Fills the fields and sends them; after the button, Enter or a live run,
// the element that had the focus must still have it.
async function submit(page, c, how) {
	await page.fill("#phrase", c.phrase);
	await page.fill("#count", c.count);
	let focused = "count";
	if (how === "button") {
		await page.click("#make");
		focused = "make";
	} else if (how !== "live") {
		await page.press("#" + how, "Enter");
		focused = how;
	}
	await settled(page, c.name);
	check(c.name + " (" + how + "): the focus after the run",
		await page.evaluate(() => document.activeElement.id), focused);
}

async function downloadedFile(page) {
	const { name, bytes } = await downloaded(page, "#download");
	check("the download's name", name, "PWL_File1.txt");
	return bytes;
}

async function copied(page, button) {
	await page.evaluate(() => { document.getElementById("copied").textContent = ""; });
	await page.click(button);
	await page.waitForFunction(() => document.getElementById("copied").textContent !== "");
	return page.evaluate(() => navigator.clipboard.readText());
}

async function shown(page) {
	return page.evaluate(() => ({
		message: document.getElementById("message").textContent,
		details: document.getElementById("details").textContent,
		note: document.getElementById("count-note").textContent,
		hidden: document.getElementById("result").hidden,
		preview: document.getElementById("preview").textContent,
		left: document.getElementById("left").hidden ? null : document.getElementById("left").textContent,
		tail: document.getElementById("preview-tail").hidden ? null
			: document.getElementById("preview-tail").textContent,
		invalid: ["phrase", "count"].filter((id) =>
			document.getElementById(id).getAttribute("aria-invalid") === "true"),
	}));
}

// What a preview lays out at most, so that the heaviest file, about 5 MB,
// shows at once.
const PREVIEW_MOST = 100000;

// What the page must show of a native file: all of it, or for a large one
// its first lines, a line on the rest and its last lines, each a part of
// the file, and far less of it than the whole.
function checkPreview(what, s, file) {
	const text = file.toString("utf8");
	if (s.left === null && text.length > PREVIEW_MOST)
		check(what + ": a preview of " + text.length + " characters, cut", s.preview.length, PREVIEW_MOST);
	if (s.left === null) {
		check(what + ": the preview", Buffer.from(s.preview, "utf8"), file);
		return;
	}
	check(what + ": the preview's head is the file's start", text.startsWith(s.preview), true);
	check(what + ": the preview's tail is the file's end", text.endsWith(s.tail), true);
	const shownChars = s.preview.length + s.tail.length;
	check(what + ": the preview shows at most " + PREVIEW_MOST + " characters", shownChars <= PREVIEW_MOST, true);
	const leftLines = text.split("\n").length - s.preview.split("\n").length + 1 - s.tail.split("\n").length;
	check(what + ": the line on what is left out", s.left.startsWith(grouped(leftLines) +
		" ligne"), true);
}

// Every line the page shows, and what its labels say to a screen reader,
// in French typography (typography.js), but what it quotes as written:
// code, the file's contents, the parameters typed, the tool's own refusal,
// and the console's question, which the count's label asks as it does;
// <noscript>, whose text a page that runs scripts leaves unparsed.
async function checkTypography(page, what) {
	const lines = await page.evaluate(() => {
		const asWritten = "code, pre, script, style, noscript, textarea, label[for=count], " +
			"#status.refused #message";
		const texts = [];
		const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
		for (let node = walker.nextNode(); node !== null; node = walker.nextNode())
			if (node.textContent.trim() !== "" && node.parentElement.closest(asWritten) === null)
				texts.push(node.textContent);
		for (const labelled of document.querySelectorAll("[aria-label]"))
			texts.push(labelled.getAttribute("aria-label"));
		return texts;
	});
	check(what + ": lines read", lines.length > 20, true);
	for (const line of lines)
		check(what + ": the typography of " + JSON.stringify(line), typography(line), null);
}

// The download and both copies give the whole native file.
async function checkActions(page, what, file, windows) {
	check(what + ": the download", await downloadedFile(page), windows ? crlf(file) : file);
	const text = file.toString("utf8");
	check(what + ": Copier le texte", Buffer.from(await copied(page, "#copy"), "utf8"), file);
	check(what + ": Copier sur une ligne", await copied(page, "#copy-line"), text.split("\n").join(" "));
}

async function compare(page, c, how, windows) {
	const want = native(c);
	await submit(page, c, how);
	const what = (windows ? "[Windows] " : "") + c.name + " (" + how + ")";
	const s = await shown(page);
	if (want.status !== 0) {
		const message = want.err.replace(/\n$/, "");
		check(what + ": the message", s.message, message);
		check(what + ": the status", s.details, "Aucun fichier écrit (statut de sortie " + want.status + ").");
		check(what + ": no file shown", s.hidden, true);
		check(what + ": the field refused", s.invalid.join(), c.field);
		return;
	}
	const lines = want.file.toString("latin1").split("\n").length - 2;
	const bytes = windows ? crlf(want.file).length : want.file.length;
	check(what + ": the ready line", s.message, "PWL_File1.txt est prêt.");
	check(what + ": the size line", s.details, sizeLine(lines, bytes));
	check(what + ": no field marked", s.invalid.join(), "");
	checkPreview(what, s, want.file);
	await checkActions(page, what, want.file, windows);
}

// The count's line under the result, for answers that are not plainly the
// number of lines they give. The number comes from the native file.
async function countNotes(page) {
	const answers = [
		["douze", 1], ["0", 1], ["2.7", 2], ["12abc", 12], ["+12", 12], ["", 1], [" 12 ", null],
		["12", null], ["1", null], ["-5", 1],
	];
	for (const [answer, given] of answers) {
		const c = { name: "the count's line for '" + answer + "'", phrase: "{Uj} +1m", count: answer };
		const want = native(c);
		await submit(page, c, "count");
		const lines = want.file.toString("latin1").split("\n").length - 2;
		check(c.name + ": the native lines", lines, given === null ? Number(answer) : given);
		const shownAnswer = answer.trim();
		const numbered = lines + " ligne" + (lines === 1 ? " numérotée." : "s numérotées.");
		check(c.name, (await shown(page)).note, given === null ? ""
			: shownAnswer === "" ? "Sans réponse, le nombre vaut 0\u202f: " + numbered
				: "La réponse «\u00a0" + shownAnswer + "\u00a0» donne " + numbered);
	}
	await submit(page, EXAMPLE, "count");
	check("the size line of the example", (await shown(page)).details, "12 lignes numérotées, 166 octets");
}

// What the page must say and draw of the parameters' text params for the
// file of answers, or with no file (answers null): the line under the
// field and the points file, as waveform.js reads them here.
function paramsWant(answers, params) {
	const report = words.wave.paramsRead(Waveform.paramsReport(params, Waveform.READING_STEP));
	if (answers === null)
		return { note: report, points: null };
	const w = Waveform.waveform(native(answers).file.toString("utf8"), params, Waveform.READING_STEP);
	return { note: report, points: Waveform.pointsFile(w.points) };
}

async function paramsShown(page, drawn) {
	const note = await page.evaluate(() => document.getElementById("params-note").textContent);
	if (!drawn)
		return { note, points: null };
	if (await page.evaluate(() => document.getElementById("points-copy").hidden))
		return { note, points: "(no points shown)" };
	await page.evaluate(() => { document.getElementById("points-copied").textContent = ""; });
	await page.click("#points-copy");
	await page.waitForFunction(() => document.getElementById("points-copied").textContent !== "");
	return { note, points: await page.evaluate(() => navigator.clipboard.readText()) };
}

// The file of answers shown, or a refusal for null, and "Paramètres"
// emptied, its reading shown.
async function paramsEmptied(page, answers, name) {
	if (answers === null)
		await submit(page, named("refused: count 1000"), "button");
	else
		await submit(page, { ...answers, name }, "button");
	await page.fill("#params", "");
	await settled(page, "the parameters emptied");
}

// Keys typed into "Paramètres": the page reads the text once typing
// pauses, and shows what the last text reads, never an earlier one, even
// when the answer to an earlier reading comes last. The first reading is
// held here until the last has been shown; then the frames in which the
// page would show it. With no file the Worker reads the parameters alone,
// the page's own thread never.
async function paramsTyped(page) {
	const rows = [
		{ name: "with no file", answers: null, asked: "paramsReport" },
		{ name: "with a file", answers: { phrase: "{Unom*j} +1m", count: "3" }, asked: "waveform" },
	];
	for (const r of rows) {
		await paramsEmptied(page, r.answers, "the parameters typed, " + r.name);
		await page.evaluate((asked) => {
			Waveform.paramsReport = () => { throw new Error("the parameters read on the page's thread"); };
			const ask = Tool[asked];
			window.held = false;
			Tool[asked] = (...args) => {
				const answer = ask(...args);
				if (window.held)
					return answer;
				window.held = true;
				return new Promise((resolve) => {
					const frame = () => new Promise((f) => requestAnimationFrame(() => setTimeout(f, 0)));
					window.release = () => answer.then(resolve).then(frame).then(frame).then(frame);
				});
			};
		}, r.asked);
		await page.focus("#params");
		await page.keyboard.type(".param Unom=4");
		await page.waitForFunction(() => window.held, null, { timeout: 10000 });
		await page.keyboard.press("Backspace");
		await page.keyboard.type("7 pst_rst_dly=1m");
		await settled(page, "the parameters typed, " + r.name);
		await page.evaluate(() => window.release());
		const last = ".param Unom=7 pst_rst_dly=1m";
		const got = await paramsShown(page, r.answers !== null);
		const want = paramsWant(r.answers, last);
		check("the parameters typed, " + r.name + ": the line on them", got.note, want.note);
		check("the parameters typed, " + r.name + ": the points", got.points, want.points);
		await page.reload();
		await settled(page, "the page opened again");
		check("the parameters typed, " + r.name + ": kept", await page.evaluate(() =>
			document.getElementById("params").value), last);
	}
}

// The parameters typed are kept once typing pauses, and at once when the
// page is left or hidden: right after a key, a reload finds them in the
// field, and a page hidden or hiding has kept them before its next task.
async function paramsKept(page) {
	const rows = [
		["the page left", async () => {
			await page.reload();
			return page.evaluate(() => document.getElementById("params").value);
		}],
		// each of the two events alone, which the browser gives the page
		// one after the other as it is left
		["the page hidden", () => keptAfter("visibilitychange")],
		["pagehide", () => keptAfter("pagehide")],
	];
	// what is kept right after the event, in the same task
	async function keptAfter(event) {
		const kept = await page.evaluate((event) => {
			if (event === "pagehide") {
				dispatchEvent(new PageTransitionEvent("pagehide"));
			} else {
				Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
				document.dispatchEvent(new Event("visibilitychange"));
				delete document.visibilityState;
			}
			return JSON.parse(localStorage.getItem("pwlgen.waveform")).params;
		}, event);
		await settled(page, "the parameters typed");
		return kept;
	}
	for (const [name, left] of rows) {
		await page.fill("#params", "* " + name);
		await settled(page, name + ": the parameters before");
		await page.focus("#params");
		await page.keyboard.press("Control+A");
		const typed = ".param Unom=5 kept=" + name.length;
		await page.keyboard.type(typed);
		check(name + ": the parameters kept", await left(), typed);
	}
}

// A netlist pasted into "Paramètres", with no file and with one: the page
// is no longer finished once the paste's input event has run, and is
// again only once it shows what the pasted text reads; the drawing, with a
// file, is hidden in that event.
async function paramsPasted(page) {
	const lines = [".param unom=5 pst_rst_dly=1m"];
	for (let i = 1; i < 200; i++)
		lines.push(".param vl" + i + "={unom*" + i + "/200} rl" + i + "=" + i + ".5k");
	const netlist = lines.join("\n") + "\nVstair in 0 PWL(0 {unom})\n.end\n";
	const rows = [
		{ name: "with no file", answers: null },
		{ name: "with a file", answers: { phrase: "{vl" + "j} +1m", count: "3" } },
	];
	for (const r of rows) {
		await paramsEmptied(page, r.answers, "a netlist pasted, " + r.name);
		await page.focus("#params");
		await page.evaluate((text) => {
			document.addEventListener("input", () => {
				window.atInput = { run: document.body.dataset.run === undefined ? "none" : document.body.dataset.run,
					drawing: document.getElementById("wave-result").checkVisibility({ visibilityProperty: true }) };
			}, { once: true });
			return navigator.clipboard.writeText(text);
		}, netlist);
		await page.keyboard.press("Control+V");
		await settled(page, "a netlist pasted, " + r.name);
		const atInput = await page.evaluate(() => window.atInput);
		const what = "a netlist pasted, " + r.name;
		check(what + ": the page's run mark in its input event", atInput.run, "none");
		if (r.answers !== null)
			check(what + ": the drawing shown in its input event", atInput.drawing, false);
		const got = await paramsShown(page, r.answers !== null);
		const want = paramsWant(r.answers, netlist);
		check(what + ": the line on them", got.note, want.note);
		check(what + ": the points", got.points, want.points);
	}
}

// Makes every request to the page's Worker reach it window.workerDelay
// ms late, as on a slow machine; the page's own thread stays free.
function delayWorker() {
	const post = Worker.prototype.postMessage;
	Worker.prototype.postMessage = function (...args) {
		setTimeout(() => post.apply(this, args), window.workerDelay || 0);
	};
}

// Focus stays where it was across a run that spans many frames, as on a
// slow machine: here each request reaches the Worker 300 ms late. A run
// that takes more than a second gets a line that says so, gone with its
// result.
async function slowRuns(open) {
	const page = await open({}, false);
	await page.addInitScript(delayWorker);
	await page.reload();
	await page.evaluate(() => { window.workerDelay = 300; });
	for (const how of ["button", "count"])
		await submit(page, { ...EXAMPLE, name: "a slow run", count: how === "button" ? "12" : "13" }, how);
	await page.evaluate(() => { window.workerDelay = 1500; });
	await page.fill("#count", "14");
	await page.press("#count", "Enter");
	await page.waitForFunction((line) => document.getElementById("run-long").textContent === line &&
		document.body.dataset.run !== "finished", words.field.longRun, { timeout: 10000 });
	await settled(page, "a long run");
	const after = await page.evaluate(() => [document.getElementById("run-long").textContent,
		document.getElementById("details").textContent]);
	const want = native({ ...EXAMPLE, count: "14" }).file.length;
	check("a long run: its line, once its result is shown", after.join("|"), "|" + sizeLine(14, want));
	await page.close();
}

// While the Worker reads the largest waveform, a key typed into the
// phrase field is taken and shown at once: its input event comes while
// the reading is still under way, which a reading on the page's own
// thread would not let it.
async function typingDuringRun(page) {
	await page.fill("#params", ".param Unom=5 pst_rst_dly=1m");
	await page.fill("#phrase", inputs.LARGEST_WAVEFORM.phrase);
	await page.fill("#count", inputs.LARGEST_WAVEFORM.count);
	await page.press("#count", "Enter");
	// the file is shown, its waveform is being read
	await page.waitForFunction(() => document.getElementById("message").textContent !== "" &&
		!document.body.classList.contains("stale") && document.body.classList.contains("wave-stale"),
		null, { timeout: 30000 });
	// read as the key lands, before the page's own handler of it
	await page.evaluate(() => document.addEventListener("input", () => {
		window.typed = { reading: document.body.classList.contains("wave-stale") &&
			!document.body.classList.contains("stale"), value: document.getElementById("phrase").value.slice(-2) };
	}, { once: true, capture: true }));
	// the last 1 selected and replaced: +2, the line's length kept
	await page.focus("#phrase");
	await page.keyboard.press("End");
	await page.keyboard.press("Shift+ArrowLeft");
	await page.keyboard.type("2");
	const typed = await page.evaluate(() => window.typed);
	check("a key typed while the waveform is read: taken at once", JSON.stringify(typed),
		JSON.stringify({ reading: true, value: "+2" }));
	await settled(page, "the key typed");
	const want = native({ phrase: inputs.LARGEST_WAVEFORM.phrase.slice(0, -1) + "2", count: "999" });
	check("the key typed: its file", (await shown(page)).details, sizeLine(999, want.file.length));
}

// A newer answer while a run, or the reading of its waveform, is under way:
// that run's Worker is ended and only the newer answer's file and waveform
// are ever shown.
async function newerAnswer(page) {
	const rows = [
		{ name: "while the heaviest file is made", older: inputs.HEAVIEST, at: "run" },
		{ name: "while the largest waveform is read", older: inputs.LARGEST_WAVEFORM, at: "reading" },
	];
	const newerAnswer = { phrase: "j +1m", count: "12" };
	const newer = native(newerAnswer);
	await page.fill("#params", ".param Unom=5 pst_rst_dly=1m");
	for (const r of rows) {
		const olderDetails = sizeLine(999, native({ ...r.older }).file.length);
		await page.evaluate((older) => {
			document.getElementById("phrase").value = older.phrase;
			document.getElementById("count").value = older.count;
			document.getElementById("form").requestSubmit();
		}, r.older);
		if (r.at === "reading")
			await page.waitForFunction(() => document.body.classList.contains("wave-stale") &&
				!document.body.classList.contains("stale"), null, { timeout: 30000 });
		// from the newer answer on, every change of the size line and of the
		// waveform's line
		await page.evaluate((example) => {
			const lines = () => ["details: " + document.getElementById("details").textContent,
				"waveform: " + document.getElementById("wave-info").textContent];
			let last = lines();
			window.said = [];
			window.sayings?.disconnect();
			window.sayings = new MutationObserver(() => {
				const now = lines();
				window.said.push(...now.filter((line, i) => line !== last[i]));
				last = now;
			});
			for (const id of ["status", "wave-status"])
				window.sayings.observe(document.getElementById(id), { subtree: true, childList: true,
					characterData: true });
			document.getElementById("phrase").value = example.phrase;
			document.getElementById("count").value = example.count;
			document.getElementById("form").requestSubmit();
		}, newerAnswer);
		await settled(page, r.name);
		const said = await page.evaluate(() => window.said);
		const stale = said.filter((line) => line === "details: " + olderDetails ||
			line.startsWith("waveform: 999\u202f003 points"));
		check(r.name + ": the older answer's file or waveform shown", stale.join(" / "), "");
		const s = await shown(page);
		check(r.name + ": the newer answer's file", Buffer.from(s.preview, "utf8"), newer.file);
		check(r.name + ": its waveform", await page.textContent("#wave-info"),
			"15 points, de 0\u00a0s à 40,013\u00a0s (40,013\u00a0s).");
	}
}

// A Worker that fails: the page says so and stays usable, and the next
// run, in a fresh Worker, gives the native file.
async function failingWorker(open) {
	const page = await open({}, false);
	await page.addInitScript(() => {
		const Real = Worker;
		let failures = 1;
		window.Worker = function (url, options) {
			if (failures-- <= 0)
				return new Real(url, options);
			const broken = "self.onmessage = () => { throw new Error('planted failure'); };";
			return new Real(URL.createObjectURL(new Blob([broken], { type: "text/javascript" })), options);
		};
	});
	await page.reload();
	await submit(page, { ...EXAMPLE, name: "a failing Worker" }, "button");
	const s = await shown(page);
	check("a failing Worker: the message", s.message.startsWith("pwlgen n'a pas pu tourner dans ce navigateur\u202f: ") &&
		s.message.includes("planted failure"), true);
	check("a failing Worker: no file shown", s.hidden, true);
	await compare(page, { ...EXAMPLE, name: "the run after a failing Worker" }, "count", false);
	await page.close();
}

// Tool as the page's scripts use it: a run's file and a waveform's points
// are asked for by the handles that came with them, which requests in
// between set apart from the requests' own numbers; once a later run has
// replaced them, each is null.
async function toolHandles(open) {
	const page = await open({}, false);
	const older = { phrase: "{Uj} +1m", count: "3" }, newer = { phrase: "x j", count: "2" };
	const got = await page.evaluate(async ([older, newer]) => {
		const bytes = (a) => new TextEncoder().encode(a.phrase + "\n" + a.count + "\n");
		const text = (b) => (b === null ? null : new TextDecoder().decode(b));
		const read = (handle) => Tool.waveform(handle, ".param Unom=5 pst_rst_dly=1m U1=1 U2=2 U3=3",
			Waveform.READING_STEP, 100);
		const a = await Tool.run(bytes(older));
		const file = text(await Tool.fileBytes(a.file.handle));
		const wave = await read(a.file.handle);
		const points = text(await Tool.pointsFile(wave.wave));
		const b = await Tool.run(bytes(newer));
		return { file, points,
			newer: text(await Tool.fileBytes(b.file.handle)),
			olderFile: await Tool.fileBytes(a.file.handle), olderWave: await read(a.file.handle),
			olderPoints: await Tool.pointsFile(wave.wave) };
	}, [older, newer]);
	check("Tool's handles and what is gone", JSON.stringify(got), JSON.stringify({
		file: native(older).file.toString("utf8"), points: "0 5\n0.001 1\n0.002 2\n0.003 3\n0.004 5\n40.004 5\n",
		newer: native(newer).file.toString("utf8"), olderFile: null, olderWave: null, olderPoints: null }));
	await page.close();
}

// An edit after a run hides what belonged to the old answers at once;
// the live run a moment later shows the new answers' file, which the
// download and both copies give.
async function editAfterRun(page) {
	await submit(page, EXAMPLE, "button");
	const edits = [
		{ name: "an edit of the count", phrase: "{Uj} +1m", count: "3", field: "#count", text: "3" },
		{ name: "an edit of the phrase", phrase: "{Uj} +2m", count: "3", field: "#phrase", text: "{Uj} +2m" },
	];
	for (const e of edits) {
		// read as the edit lands, after the page's own handler of it and
		// long before the next run
		await page.evaluate(() => document.addEventListener("input", () => {
			window.shownAfterEdit = ["preview", "download", "copy", "copy-line", "details"]
				.filter((id) => document.getElementById(id).checkVisibility({ visibilityProperty: true }));
		}, { once: true }));
		await page.fill(e.field, e.text);
		const visible = await page.evaluate(() => window.shownAfterEdit);
		check(e.name + ": shown before the next run", visible.join(), "");
		await settled(page, e.name);
		const want = native(e);
		checkPreview(e.name, await shown(page), want.file);
		await checkActions(page, e.name, want.file, false);
	}
}

// Text with line ends pasted into the fields, through the clipboard and
// Ctrl+V, as a user pastes: the first line is the phrase and the count's
// line goes to the count field, as the console reads them.
async function pastes(page) {
	const rows = [
		{ name: "two lines, LF", field: "#phrase", before: ["", "7"], paste: "{Uj} +1m\n12",
			phrase: "{Uj} +1m", count: "12" },
		{ name: "two lines, CR LF", field: "#phrase", before: ["", "7"], paste: "{Uj} +1m\r\n12\r\n",
			phrase: "{Uj} +1m", count: "12" },
		{ name: "three lines, blank line before the count, LF", field: "#phrase", before: ["", ""],
			paste: "a j\n\n3 x\nmore", phrase: "a j", count: "3 x" },
		{ name: "three lines, CR LF", field: "#phrase", before: ["", ""], paste: "Vj\r\n  \r\n+4\r\n",
			phrase: "Vj", count: "+4" },
		{ name: "after the caret's text, nothing after the line end", field: "#phrase",
			before: ["{Uj}", "5"], paste: " +1m\n", phrase: "{Uj} +1m", count: "5" },
		{ name: "at the caret, the field's rest after the line end", field: "#phrase",
			before: ["{Uj} 12", ""], caret: 5, paste: "+1m\n", phrase: "{Uj} +1m", count: "12" },
		{ name: "into the count", field: "#count", before: ["x j", ""], paste: "\n\n12 abc\n13",
			phrase: "x j", count: "12 abc" },
	];
	for (const r of rows) {
		await page.fill("#phrase", r.before[0]);
		await page.fill("#count", r.before[1]);
		await settled(page, r.name);
		await page.focus(r.field);
		await page.evaluate(([field, caret]) => {
			const f = document.querySelector(field);
			const at = caret === undefined ? f.value.length : caret;
			f.setSelectionRange(at, at);
		}, [r.field, r.caret]);
		await page.evaluate((text) => navigator.clipboard.writeText(text), r.paste);
		await page.keyboard.press("Control+V");
		await settled(page, r.name);
		const fields = await page.evaluate(() => [document.getElementById("phrase").value,
			document.getElementById("count").value, document.getElementById("paste-note").textContent]);
		check("pasted, " + r.name + ": the phrase", fields[0], r.phrase);
		check("pasted, " + r.name + ": the count", fields[1], r.count);
		if (r.field === "#phrase")
			check("pasted, " + r.name + ": the line that says so", fields[2] !== "", true);
		const want = native({ phrase: r.phrase, count: r.count });
		checkPreview("pasted, " + r.name, await shown(page), want.file);
	}
}

// The page's background and text under a dark system theme: dark, and
// with the contrast that WCAG asks of body text.
async function darkTheme(page) {
	const colors = await page.evaluate(() => {
		const rgb = (el, prop) => getComputedStyle(el)[prop].match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);
		return { bg: rgb(document.body, "backgroundColor"), fg: rgb(document.body, "color") };
	});
	const lum = ([r, g, b]) => {
		const f = (v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4); };
		return 0.2126 * f(r) + 0.7152 * f(g) + 0.0722 * f(b);
	};
	const [hi, lo] = [lum(colors.fg), lum(colors.bg)].sort((a, b) => b - a);
	check("dark theme: a dark background", lum(colors.bg) < 0.05, true);
	check("dark theme: readable text", (hi + 0.05) / (lo + 0.05) >= 7, true);
}

async function axe(page, state) {
	check("axe-core, " + state, (await axeViolations(page)).join("\n"), "");
}

describe("pwlgen.html in Chromium", () => {
	const url = "file://" + path.resolve(page_file);
	const outside = [];
	const messages = [];
	let browser, page;
	const bounded = boundedCases(() => browser);

	async function open(options, windows) {
		const context = await browser.newContext({ acceptDownloads: true, ...options });
		await context.grantPermissions(["clipboard-read", "clipboard-write"]);
		const opened = await context.newPage();
		if (windows) {
			const cdp = await context.newCDPSession(opened);
			await cdp.send("Emulation.setUserAgentOverride", { userAgent: WINDOWS_UA, platform: "Win32" });
		}
		opened.on("request", (r) => { if (!/^(file|data|blob):/.test(r.url())) outside.push(r.url()); });
		heard(opened, messages);
		await opened.goto(url);
		return opened;
	}

	before(async () => {
		browser = await launch();
		page = await open({}, false);
	}, { timeout: 60000 });
	after(() => browser.close(), { timeout: 60000 });

	bounded("axe-core on the empty page", 60, () => axe(page, "the empty page"));
	for (const c of cases)
		bounded(c.name, 60, () => compare(page, c, c.how, false));

	// the limits under the fields, as the tool applies them
	bounded("the limits under the fields", 60, async () => {
		const limits = await page.evaluate(() => ["phrase-limits", "count-limits"]
			.map((id) => document.getElementById(id).textContent.replace(/[ \n]+/g, " ")));
		check("the phrase's limits", limits[0], "Au plus 4\u202f999 octets (une lettre accentuée en " +
			"compte deux) et 15 j. Des lignes collées sont lues comme par la console\u202f: la première est " +
			"la phrase, la suivante le nombre.");
		check("the count's limits", limits[1], "De -99 à 999\u202f; 1, 0 ou moins donne une seule ligne.");
	});
	bounded("focus across a slow run, and the line on a long one", 120, () => slowRuns(open));
	bounded("a key typed while the largest waveform is read", 60, () => typingDuringRun(page));
	bounded("a newer answer while a run is under way", 120, () => newerAnswer(page));
	bounded("a Worker that fails", 60, () => failingWorker(open));
	bounded("Tool's handles, and null for what is gone", 60, () => toolHandles(open));
	bounded("an edit after a run", 60, () => editAfterRun(page));
	bounded("pasted lines", 120, () => pastes(page));
	bounded("the count's lines", 60, () => countNotes(page));
	bounded("keys typed into the parameters: what the last text reads", 60, () => paramsTyped(page));
	bounded("the parameters kept when the page is left or hidden", 60, () => paramsKept(page));
	bounded("a netlist pasted into the parameters: finished once it is read", 60, () => paramsPasted(page));

	// a result and a refusal, as axe-core sees them
	bounded("axe-core on a result", 60, async () => {
		await submit(page, EXAMPLE, "button");
		await axe(page, "a result");
	});
	bounded("axe-core on a refusal", 60, async () => {
		await submit(page, named("refused: 5,000 bytes of UTF-8"), "button");
		await axe(page, "a refusal");
	});

	// the page as a user sees it after the example, on a phone's width too
	bounded("the screenshot, and the width on a phone", 60, async () => {
		await submit(page, EXAMPLE, "button");
		await page.screenshot({ path: screenshot, fullPage: true });
		await page.setViewportSize({ width: 360, height: 640 });
		const wide = await page.evaluate(() => document.documentElement.scrollWidth);
		check("the page's width on a phone", wide <= 360, true);
	});

	// the answers are kept on this computer: a new page shows their file
	bounded("the answers kept for the next visit", 60, async () => {
		await submit(page, EXAMPLE, "button");
		const reopened = await page.context().newPage();
		await reopened.goto(url);
		await settled(reopened, "the page opened again");
		check("the answers kept", await reopened.evaluate(() => document.getElementById("phrase").value + "|" +
			document.getElementById("count").value), EXAMPLE.phrase + "|" + EXAMPLE.count);
		checkPreview("the page opened again", await shown(reopened), native(EXAMPLE).file);
		await reopened.close();
	});

	// "phrase|count" as a page opened now finds them, before any run
	async function keptNow() {
		const reopened = await page.context().newPage();
		await reopened.goto(url);
		const kept = await reopened.evaluate(() =>
			document.getElementById("phrase").value + "|" + document.getElementById("count").value);
		await reopened.close();
		return kept;
	}

	// kept as typed: a reload right after a key, before any run, loses nothing
	bounded("the answers kept as they are typed", 60, async () => {
		await page.fill("#phrase", "{Uj} +2m");
		await page.fill("#count", "7");
		check("the answers kept before a run", await keptNow(), "{Uj} +2m|7");
		await settled(page, "the answers typed");
	});

	// and as they are pasted, split into the two fields: a page opened at
	// once, before any run, finds them
	bounded("the answers kept as they are pasted", 60, async () => {
		await page.fill("#phrase", "");
		await page.fill("#count", "");
		await settled(page, "the fields emptied");
		await page.focus("#phrase");
		await page.evaluate(() => navigator.clipboard.writeText("{Uj} +3m\n9\n"));
		await page.keyboard.press("Control+V");
		check("the answers kept as pasted", await keptNow(), "{Uj} +3m|9");
		await settled(page, "the answers pasted");
	});

	bounded("the dark theme", 120, async () => {
		const dark = await open({ colorScheme: "dark" }, false);
		await submit(dark, EXAMPLE, "button");
		await darkTheme(dark);
		await axe(dark, "dark");
	});

	bounded("the Windows download", 120, async () => {
		const windows = await open({ userAgent: WINDOWS_UA }, true);
		for (const name of [EXAMPLE.name, "count 100", "bytes above 0x7F as UTF-8"])
			await compare(windows, named(name), "button", true);
	});

	bounded("every line shown in French typography", 60, async () => {
		await page.fill("#params", ".param Unom=5 pst_rst_dly=1m\n.include models.lib");
		await submit(page, { name: "a count in words", phrase: "{Uj} +1m", count: "douze" }, "count");
		await checkTypography(page, "a count in words, its waveform refused");
		await submit(page, { name: "a waveform drawn", phrase: "{Unom} +1m", count: "12" }, "button");
		await checkTypography(page, "a waveform drawn");
		await submit(page, named("refused: count 1000"), "phrase");
		await checkTypography(page, "a refusal");
	});

	bounded("no request left the page's file, and the console stayed quiet", 60, () => {
		check("requests that left the page's file", outside.join(" "), "");
		check("console messages and page errors", messages.join("\n"), "");
	});
});
