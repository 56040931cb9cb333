// node:test's test, each case bounded: ten seconds unless it names its own
// timeout, so that a looping rule fails fast instead of holding the run.
"use strict";

const nodeTest = require("node:test");

const SECONDS = 10;

function test(name, options, fn) {
	if (typeof options === "function")
		return nodeTest(name, { timeout: SECONDS * 1000 }, options);
	return nodeTest(name, { timeout: SECONDS * 1000, ...options }, fn);
}

module.exports = test;
