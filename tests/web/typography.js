// French typography, as the page's lines must follow it: a narrow no-break
// space before : ; ! ?, a no-break space inside « », a whole number's
// digits in groups of three. What is quoted or in braces (SPICE text,
// ngspice's words) is as written. words_test.js holds every sentence of
// Words to it, page_test.js every line the page shows.
"use strict";

// What is wrong with a text's typography, or null.
function typography(text) {
	if (/«(?!\u00a0)|[^\u00a0]»/.test(text))
		return "« » without a no-break space inside";
	const own = text.replace(/«\u00a0.*?\u00a0»/g, "«»").replace(/\{[^{}]*\}/g, "{}");
	const mark = /(^|[^\u202f])([:;!?])/.exec(own);
	if (mark !== null)
		return JSON.stringify((mark[1] || "") + mark[2]) + ", with no narrow no-break space before " + mark[2];
	if (/[\u202f\u00a0][:;!?]/.test(own.replace(/\u202f([:;!?])/g, "$1")) || / \u202f|\u202f /.test(own))
		return "another space beside the narrow one";
	const digits = /(?<![\d,])\d{4,}/.exec(own);
	if (digits !== null)
		return digits[0] + " not in groups of three";
	return null;
}

module.exports = { typography };
