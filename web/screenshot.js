// Draws docs/page.png: pwlgen.html in headless Chromium after the
// staircase of examples/: its answers from staircase.in, its netlist
// staircase.cir pasted whole as the parameters, read as ngspice 39 reads
// it, its waveform in its first view, which holds the steps. Run by
// web/screenshot.sh.
//   node screenshot.js PAGE PNG
"use strict";

const { launch, settled } = require("../tests/web/chromium.js");
const fs = require("fs");
const path = require("path");

const examples = path.join(__dirname, "../examples");
const [phrase, count] = fs.readFileSync(path.join(examples, "staircase.in"), "utf8").split("\n");
const netlist = fs.readFileSync(path.join(examples, "staircase.cir"), "utf8");

async function main() {
	const [page_file, png] = process.argv.slice(2);
	const browser = await launch();
	const page = await browser.newPage({ viewport: { width: 900, height: 700 } });
	await page.goto("file://" + path.resolve(page_file));
	await page.fill("#params", netlist);
	await page.check("#reading-absolute");
	await page.fill("#phrase", phrase);
	await page.fill("#count", count);
	await page.click("#make");
	await settled(page, "the staircase of examples/");
	await page.screenshot({ path: png, fullPage: true });
	await browser.close();
}

main().catch((e) => {
	console.error(e);
	process.exit(1);
});
