// Draws docs/page.png: pwlgen.html in headless Chromium after the README's
// example, with its parameters and its waveform in its first view, which
// holds the steps. Run by web/screenshot.sh.
//   node screenshot.js PAGE PNG
"use strict";

const { launch, settled } = require("../tests/web/chromium.js");
const path = require("path");

async function main() {
	const [page_file, png] = process.argv.slice(2);
	const browser = await launch();
	const page = await browser.newPage({ viewport: { width: 900, height: 700 } });
	await page.goto("file://" + path.resolve(page_file));
	await page.fill("#params", ".param Unom=5 pst_rst_dly=1m\n" +
		".param U1=0.5 U2=1 U3=1.5 U4=2 U5=2.5 U6=3 U7=3.5 U8=4 U9=4.5 U10=5 U11=5.5 U12=6");
	await page.fill("#phrase", "{Uj} +1m");
	await page.fill("#count", "12");
	await page.click("#make");
	await settled(page, "the README's example");
	await page.screenshot({ path: png, fullPage: true });
	await browser.close();
}

main().catch((e) => {
	console.error(e);
	process.exit(1);
});
