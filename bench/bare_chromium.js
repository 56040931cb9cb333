// Debian's chromium, headless, driven by a bare DevTools connection over
// its pipe: unlike Playwright, which has Chromium hold each new Worker
// until it has attached to it, it attaches to the pages it opens alone,
// so that a page's Worker starts as it would for a user. Used by
// page_bench.js.
"use strict";

const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

// Starts chromium; resolves to { send(method, params, session), on(method,
// fn), close() }, send resolving to the command's result.
async function bareLaunch() {
	const exe = process.env.PWLGEN_CHROMIUM ||
		execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
	// a profile of its own, as Playwright gives; no sandbox, as Playwright
	// starts it, so that it runs as root too
	const profile = fs.mkdtempSync(path.join(os.tmpdir(), "pwlgen-bare-"));
	const browser = spawn(exe, ["--headless", "--remote-debugging-pipe", "--no-sandbox",
		"--user-data-dir=" + profile, "--disable-gpu", "--disable-quic",
		"--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
		"--no-default-browser-check", "about:blank"], { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"] });
	const [toBrowser, fromBrowser] = [browser.stdio[3], browser.stdio[4]];
	let next = 1, buffered = "";
	const waiting = new Map(), listeners = new Map();
	// a chromium that ends fails what was asked of it
	let ended = null;
	browser.on("exit", (code) => {
		ended = "chromium ended with status " + code;
		for (const { reject, method } of waiting.values())
			reject(new Error(method + ": " + ended));
		waiting.clear();
	});
	fromBrowser.on("error", () => {});
	toBrowser.on("error", () => {});
	// messages end with a NUL byte
	fromBrowser.setEncoding("utf8");
	fromBrowser.on("data", (chunk) => {
		buffered += chunk;
		let end;
		while ((end = buffered.indexOf("\0")) >= 0) {
			const message = JSON.parse(buffered.slice(0, end));
			buffered = buffered.slice(end + 1);
			if (message.id !== undefined && waiting.has(message.id)) {
				const { resolve, reject, method } = waiting.get(message.id);
				waiting.delete(message.id);
				if (message.error)
					reject(new Error(method + ": " + message.error.message));
				else
					resolve(message.result);
			} else if (listeners.has(message.method))
				for (const fn of listeners.get(message.method))
					fn(message.params, message.sessionId);
		}
	});
	const send = (method, params = {}, sessionId = undefined) => new Promise((resolve, reject) => {
		if (ended !== null)
			return reject(new Error(method + ": " + ended));
		const id = next++;
		waiting.set(id, { resolve, reject, method });
		toBrowser.write(JSON.stringify({ id, method, params, sessionId }) + "\0");
	});
	const on = (method, fn) => listeners.set(method, [...(listeners.get(method) || []), fn]);
	const close = async () => {
		const gone = new Promise((resolve) => browser.once("exit", resolve));
		await send("Browser.close").catch(() => {});
		await gone;
		fs.rmSync(profile, { recursive: true, force: true });
	};
	await send("Browser.getVersion");
	return { send, on, close };
}

// A new tab attached alone: { session, targetId }.
async function bareTab(browser) {
	const { targetId } = await browser.send("Target.createTarget", { url: "about:blank" });
	const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
	return { session: sessionId, targetId };
}

// What expression gives in the tab, its promise awaited.
async function bareEvaluate(browser, session, expression) {
	const r = await browser.send("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true }, session);
	if (r.exceptionDetails)
		throw new Error("in the page: " + (r.exceptionDetails.exception?.description || r.exceptionDetails.text));
	return r.result.value;
}

module.exports = { bareLaunch, bareTab, bareEvaluate };
