// Draws docs/page.png: pwlgen.html in headless Chromium after the README's
// example. Run by web/screenshot.sh.
//   node screenshot.js PAGE PNG
"use strict";

const { launch } = require("../tests/web/chromium.js");
const path = require("path");

async function main() {
	const [page_file, png] = process.argv.slice(2);
	const browser = await launch();
	const page = await browser.newPage({ viewport: { width: 900, height: 700 } });
	await page.goto("file://" + path.resolve(page_file));
	await page.fill("#phrase", "{Uj} +1m");
	await page.fill("#count", "12");
	await page.click("#make");
	await page.waitForSelector("#result:not([hidden])");
	await page.screenshot({ path: png, fullPage: true });
	await browser.close();
}

main().catch((e) => {
	console.error(e);
	process.exit(1);
});
