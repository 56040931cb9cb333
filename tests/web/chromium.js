// Debian's chromium, started headless through playwright-core, as the page
// test and web/screenshot.js both drive it. PWLGEN_CHROMIUM names another.
"use strict";

const { chromium } = require("playwright-core");
const { execFileSync } = require("child_process");

function find() {
	if (process.env.PWLGEN_CHROMIUM)
		return process.env.PWLGEN_CHROMIUM;
	for (const name of ["chromium", "chromium-browser"]) {
		try {
			return execFileSync("sh", ["-c", "command -v " + name]).toString().trim();
		} catch (e) {
			// not on PATH
		}
	}
	throw new Error("chromium not found on PATH (Debian: chromium)");
}

// No background connections: this machine's network is closed.
function launch() {
	return chromium.launch({
		executablePath: find(),
		args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
			"--disable-component-update", "--disable-sync"],
	});
}

module.exports = { launch };
