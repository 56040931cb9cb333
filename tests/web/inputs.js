// The answers that the page's test and its benchmark share: the README's
// example, and the heaviest file the limits allow, 15 markers widened for
// the count 999 to a line of 4,999 bytes.
"use strict";

const EXAMPLE = { phrase: "{Uj} +1m", count: "12" };
const HEAVIEST = { phrase: "x".repeat(4999 - 15 * 3) + "j".repeat(15), count: "999" };

module.exports = { EXAMPLE, HEAVIEST };
