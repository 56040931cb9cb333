// Runs a table of inputs through pwlgen.html in headless Chromium, loaded
// from file:// as by a user who double-clicks it, and through the native
// pwlgen, and compares what they give: the preview, the download, both
// copies, and on a refusal the message and the status. All runs share one
// page, as a user's do, so a module kept from an earlier run would show.
//   node page_test.js PAGE NATIVE_PWLGEN SCREENSHOT
"use strict";

const { launch } = require("./chromium.js");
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

const WIDEST = "x".repeat(4954) + "j".repeat(15);  // widened for 999: 4,999 characters

// How a case is sent: the button, or Enter in one of the fields.
const SUBMIT = ["button", "phrase", "count"];

const cases = [
	{ name: "the README's example", phrase: "{Uj} +1m", count: "12" },
	{ name: "%d, %s and braces", phrase: "%d %s {Uj} %n%% {x}", count: "3" },
	{ name: "count 0", phrase: "a j", count: "0" },
	{ name: "count -5", phrase: "{j}j", count: "-5" },
	{ name: "count 12", phrase: "j;", count: "12" },
	{ name: "count 100", phrase: "{t0+j}", count: "100" },
	{ name: "count 999", phrase: "x j y", count: "999" },
	{ name: "blanks at both ends", phrase: "  a j \t", count: "2" },
	{ name: "count as typed: blanks, sign, text after", phrase: "Vj", count: "  +7 abc" },
	{ name: "count with a fraction", phrase: "j", count: "2.7" },
	{ name: "count in letters", phrase: "a j", count: "abc" },
	{ name: "empty answers", phrase: "", count: "" },
	{ name: "15 markers at the limit", phrase: "j".repeat(15), count: "2" },
	{ name: "widened to 4,999 characters, 15 markers, count 999", phrase: WIDEST, count: "999" },
	{ name: "bytes above 0x7F as UTF-8", phrase: "\u00e9t\u00e9 \u00b5 {Uj} \u65e5\u672c", count: "3" },
	{ name: "refused: phrase of 5,000 characters", phrase: "a".repeat(5000), count: "3" },
	{ name: "refused: 5,000 bytes of UTF-8", phrase: "\u00e9".repeat(2500), count: "1" },
	{ name: "refused: count 1000", phrase: "j", count: "1000" },
	{ name: "refused: count -100", phrase: "j", count: "-100" },
	{ name: "refused: widened too long", phrase: "a".repeat(4985) + "jjjjj", count: "100" },
	{ name: "refused: 16 markers", phrase: "j".repeat(16), count: "2" },
	{ name: "after a refusal, the example again", phrase: "{Uj} +1m", count: "12" },
];

// The native run: the same bytes on standard input, in a fresh folder.
function native(c) {
	const dir = fs.mkdtempSync(path.join(os.tmpdir(), "pwlgen-page-"));
	const r = spawnSync(path.resolve(native_exe), [], {
		cwd: dir,
		input: Buffer.from(c.phrase + "\n" + c.count + "\n", "utf8"),
		maxBuffer: 64 * 1024 * 1024,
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

const failures = [];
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
	failures.push(what + ":\n  got      " + show(got) + "\n  expected " + show(expected));
}

async function submit(page, c, how) {
	await page.fill("#phrase", c.phrase);
	await page.fill("#count", c.count);
	await page.evaluate(() => { document.getElementById("message").textContent = ""; });
	if (how === "button")
		await page.click("#make");
	else
		await page.press("#" + how, "Enter");
	try {
		await page.waitForFunction(() => {
			const m = document.getElementById("message").textContent;
			return m !== "" && m !== "Calcul..." && !document.getElementById("make").disabled;
		}, null, { timeout: 30000 });
	} catch (e) {
		const m = await page.evaluate(() => document.getElementById("message").textContent);
		throw new Error(c.name + ": the page did not finish the run; its message: '" + m + "'");
	}
}

async function downloaded(page) {
	const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download")]);
	check("the download's name", download.suggestedFilename(), "PWL_File1.txt");
	return fs.readFileSync(await download.path());
}

async function copied(page, button) {
	await page.click(button);
	await page.waitForFunction(() => /copie/i.test(document.getElementById("message").textContent));
	return page.evaluate(() => navigator.clipboard.readText());
}

async function compare(page, c, how, windows) {
	const want = native(c);
	await submit(page, c, how);
	const what = (windows ? "[Windows] " : "") + c.name + " (" + how + ")";
	const shown = await page.evaluate(() => ({
		message: document.getElementById("message").textContent,
		details: document.getElementById("details").textContent,
		hidden: document.getElementById("result").hidden,
		preview: document.getElementById("preview").textContent,
	}));
	if (want.status !== 0) {
		check(what + ": the message", shown.message, want.err.replace(/\n$/, ""));
		check(what + ": the status", /statut de sortie (\d+)/.exec(shown.details)?.[1], String(want.status));
		check(what + ": no file shown", shown.hidden, true);
		return;
	}
	check(what + ": the status", /statut de sortie (\d+)/.exec(shown.details)?.[1], "0");
	check(what + ": the preview", Buffer.from(shown.preview, "utf8"), want.file);
	const lines = want.file.toString("latin1").split("\n").length;
	check(what + ": the size and lines", shown.details,
		want.file.length + " octets, " + lines + " lignes (statut de sortie 0).");
	check(what + ": the download", await downloaded(page), windows ? crlf(want.file) : want.file);
	const text = want.file.toString("utf8");
	check(what + ": Copier", Buffer.from(await copied(page, "#copy"), "utf8"), want.file);
	check(what + ": Copier sur une ligne", await copied(page, "#copy-line"), text.split("\n").join(" "));
}

async function main() {
	const browser = await launch();
	const url = "file://" + path.resolve(page_file);
	const outside = [];
	const errors = [];

	async function open(options, windows) {
		const context = await browser.newContext({ acceptDownloads: true, ...options });
		await context.grantPermissions(["clipboard-read", "clipboard-write"]);
		const page = await context.newPage();
		if (windows) {
			const cdp = await context.newCDPSession(page);
			await cdp.send("Emulation.setUserAgentOverride", { userAgent: WINDOWS_UA, platform: "Win32" });
		}
		page.on("request", (r) => { if (!/^(file|data|blob):/.test(r.url())) outside.push(r.url()); });
		page.on("pageerror", (e) => errors.push(String(e)));
		await page.goto(url);
		return page;
	}

	const page = await open({}, false);
	for (let i = 0; i < cases.length; i++)
		await compare(page, cases[i], SUBMIT[i % SUBMIT.length], false);

	// the page as a user sees it after the example, on a phone's width too
	await submit(page, cases[0], "button");
	await page.screenshot({ path: screenshot, fullPage: true });
	await page.setViewportSize({ width: 360, height: 640 });
	const wide = await page.evaluate(() => document.documentElement.scrollWidth);
	check("the page's width on a phone", wide <= 360, true);

	const windows = await open({ userAgent: WINDOWS_UA }, true);
	for (const c of [cases[0], cases[5], cases[14]])
		await compare(windows, c, "button", true);

	await browser.close();
	check("requests that left the page's file", outside.join(" "), "");
	check("errors in the page", errors.join("\n"), "");
	if (failures.length > 0) {
		console.log(failures.join("\n"));
		console.log("FAIL: " + failures.length + " differences between the page and the native pwlgen");
		process.exit(1);
	}
	console.log("ok: the page gives the native bytes for " + cases.length + " cases, and the Windows download");
}

main().catch((e) => {
	console.log("FAIL: " + (e && e.stack ? e.stack : e));
	process.exit(1);
});
