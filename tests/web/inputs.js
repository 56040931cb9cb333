// The answers that the page's tests and its benchmark share: the README's
// example, the heaviest file the limits allow, 15 markers widened for the
// count 999 to a line of 4,999 bytes, and the largest waveform with its
// times in order, 1,000 pairs a line of 4,999 bytes, 999,003 points.
"use strict";

const EXAMPLE = { phrase: "{Uj} +1m", count: "12" };
const HEAVIEST = { phrase: "x".repeat(4999 - 15 * 3) + "j".repeat(15), count: "999" };

const LARGEST_WAVEFORM = { phrase: Array(1000).fill("1 +1").join(" "), count: "999" };

module.exports = { EXAMPLE, HEAVIEST, LARGEST_WAVEFORM };
