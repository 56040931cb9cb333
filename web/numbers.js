// SPICE numbers as a simulator reads them: digits, an exponent, a scale
// suffix from the one table SCALES, from which every suffix pattern below
// is made, and the letters after them; and the values of one word of a PWL
// list. Pure. Takes its messages from Words (words.js) and the dialect and
// the refusal's shape from Dialect (dialect.js); defines Numbers.
"use strict";

const Numbers = ((Words, Dialect) => {
	const { refusal, refused } = Dialect;

	// Scale suffixes, read without regard to case; the longer ones first:
	// each a power of ten, and a factor beside it for mil (25.4 micro).
	// ngspice 39 reads the micro sign (U+00B5) as micro and passes over the
	// Greek mu (U+03BC) as any other letter.
	const SCALES = [
		["meg", 6], ["mil", -6, 25.4], ["t", 12], ["g", 9], ["k", 3], ["m", -3],
		["u", -6], ["\u00b5", -6], ["n", -9], ["p", -12], ["f", -15],
	];

	// 10 to the power n, as the C library's pow gives it: the double nearest
	// to it.
	const POWERS = new Map();
	function pow10(n) {
		let p = POWERS.get(n);
		if (p === undefined) {
			p = Number("1e" + n);
			POWERS.set(n, p);
		}
		return p;
	}

	function scaleOf(suffix) {
		const [, power, factor = 1] = SCALES.find(([s]) => s === suffix.toLowerCase());
		return Number(factor + "e" + power);
	}
	const GREEK_MU = "\u03bc";
	const SUFFIX = "(?:" + SCALES.map(([s]) => s).join("|") + ")";
	// Each pattern below is read where numberAt is asked to read, its
	// lastIndex set there (sticky), with no copy of the text after it.
	// the letters that may follow a number: a to z, and those of the table
	// and the Greek mu
	const LETTERS = new RegExp("[a-z" + [...new Set(SCALES.map(([s]) => s).join("") + GREEK_MU)]
		.filter((c) => c > "\u007f").join("") + "]*", "iy");
	// LTspice's default "Accept 3K4 as 3.4K": digits, a suffix, digits
	const SUFFIX_AS_POINT = new RegExp("(\\d+)(" + SUFFIX + ")(\\d+)", "iy");
	const SUFFIX_AS_POINT_ANYWHERE = new RegExp("(?<![\\w.])\\d+" + SUFFIX + "\\d+", "i");
	// ngspice 39 takes an e with no digits after it as an exponent of 0 (7en
	// is 7e-9); LTspice's documentation does not say.
	const NUMBER_E_OPTIONAL = /(\d+\.?\d*|\.\d+)(e[+-]?\d*)?/iy;
	const NUMBER = /(\d+\.?\d*|\.\d+)(e[+-]?\d+)?/iy;
	// ngspice 39's list word: digits and a point, then e with a sign and
	// digits or none, or d with digits or none
	const NG_WORD = /(\d*)(?:\.(\d*))?(?:e([+-]?)(\d*)|d(\d*))?/iy;
	const HEX = /0x[0-9a-f]+/iy;

	// The match of the sticky pattern re in text at from, or null.
	function matchAt(re, text, from) {
		re.lastIndex = from;
		return re.exec(text);
	}

	// The letters of text from from on, as LETTERS reads them.
	function lettersAt(text, from) {
		const c = text.charCodeAt(from);
		// past the end, or no letter: an ASCII character that is none
		if (!(c >= 0x41 && c <= 0x5a) && !(c >= 0x61 && c <= 0x7a) && !(c > 0x7f))
			return "";
		return matchAt(LETTERS, text, from)[0];
	}

	const isDigit = (c) => c >= 0x30 && c <= 0x39;

	// The value of an unsigned number and its scale suffix in text at from
	// (its start unless told), and the length read, in a dialect; null when
	// no digit starts there; a refusal where the dialect's reading is not
	// known. inBraces: in an expression, where ngspice 39 reads mil as m.
	function numberAt(text, dialect, inBraces, from = 0) {
		const first = text.charCodeAt(from);
		// every number starts with a digit or a point
		if (!isDigit(first) && first !== 0x2e)
			return null;
		if (dialect.hexInBraces && inBraces) {
			const hex = matchAt(HEX, text, from);
			if (hex !== null)
				return { value: parseInt(hex[0], 16), length: hex[0].length, suffix: "" };
		}
		if (dialect.ltspiceSuffixAsPoint) {
			const p = matchAt(SUFFIX_AS_POINT, text, from);
			if (p !== null) {
				const letters = lettersAt(text, from + p[0].length);
				return { value: Number(p[1] + "." + p[3]) * scaleOf(p[2]), length: p[0].length + letters.length,
					suffix: p[2].toLowerCase(), letters: p[2] + letters };
			}
		}
		if (dialect.wholeDigits && !inBraces)
			return ngspiceWord(text, from);
		const m = matchAt(dialect.eWithoutDigitsKnown ? NUMBER_E_OPTIONAL : NUMBER, text, from);
		if (m === null)
			return null;
		const end = from + m[0].length;
		if (!dialect.eWithoutDigitsKnown && (text.charCodeAt(end) | 0x20) === 0x65)
			return refusal(Words.wave.ltspiceCannotKnow(text.slice(from, end + 1)));
		const letters = lettersAt(text, end);
		// an exponent with no digits is read as none
		let value = Number(m[2] === undefined || isDigit(text.charCodeAt(end - 1)) ? m[0] : m[1]), found = "";
		if (letters !== "") {
			const lower = letters.toLowerCase();
			for (const [suffix] of SCALES)
				if (lower.startsWith(suffix)) {
					value *= suffix === "mil" && inBraces && dialect.milInBraces !== null ? dialect.milInBraces :
						scaleOf(suffix);
					found = suffix;
					break;
				}
		}
		return { value, length: m[0].length + letters.length, suffix: found, letters };
	}

	// A number at the start of a word of the list as ngspice 39 forms it:
	// every digit, those after the point too, into one number, in doubles;
	// the exponent, less a power for each digit after the point, plus the
	// suffix's; and that number times 10 to that power (times 25.4 first for
	// mil). So 300m is 300 times 10^-3, 0.3 is 3 times 10^-1, and the two
	// differ in their last bit as in ngspice.
	function ngspiceWord(text, from = 0) {
		const m = matchAt(NG_WORD, text, from);
		const whole = m[1], fraction = m[2] === undefined ? "" : m[2];
		if (whole === "" && fraction === "")
			return null;
		let mantissa = 0;
		for (const c of whole + fraction)
			mantissa = mantissa * 10 + (c.charCodeAt(0) - 48);
		let power = -fraction.length;
		if (m[4] !== undefined)
			power += (m[3] === "-" ? -1 : 1) * Number(m[4] || 0);
		else if (m[5] !== undefined)
			power += Number(m[5] || 0);
		const letters = lettersAt(text, from + m[0].length);
		const lower = letters.toLowerCase();
		const row = SCALES.find(([s]) => lower.startsWith(s));
		if (row !== undefined) {
			power += row[1];
			mantissa *= row.length > 2 ? row[2] : 1;
		}
		return { value: mantissa * pow10(power), length: m[0].length + letters.length,
			suffix: row === undefined ? "" : row[0], letters };
	}

	// The value that a number has once ngspice 39 has written it into the
	// line, as C's %.15e writes it, and read it back as a word of the list:
	// what a brace's value becomes in a source line.
	function asWritten(x) {
		if (!Number.isFinite(x))
			return x;
		const n = ngspiceWord(Math.abs(x).toExponential(15));
		return x < 0 ? -n.value : n.value;
	}

	// LTspice's documentation names the micro sign, not the Greek mu: a
	// refusal that names text, where the number n read has it, or null.
	function greekMu(n, text, dialect) {
		if (!dialect.greekMuKnown && n.suffix === "" && n.letters !== undefined &&
			n.letters.toLowerCase().startsWith(GREEK_MU))
			return refusal(Words.wave.ltspiceGreekMu(text));
		return null;
	}

	// The values of a word of the PWL list: a sign, digits, a scale suffix,
	// and letters that are ignored, as in 5V or 10ns; or a refusal. ngspice
	// 39 passes over whatever follows the number up to a sign, which starts
	// a new value (1m-2 is 1m and -2), and stops on a word that starts with
	// no number.
	function wordValues(word, dialect) {
		const values = [];
		for (let rest = word; rest !== "";) {
			const sign = /^[+-]/.test(rest) ? rest[0] : "";
			const n = numberAt(rest.slice(sign.length), dialect, false);
			// ngspice 39 takes a parenthesis in the list as a blank
			if (n === null && /[()]/.test(word))
				return refusal(Words.wave.notANumber(word, false), Dialect.NG_UNKNOWN);
			if (n === null)
				return refusal(Words.wave.notANumber(word, dialect.ngspice), Dialect.NG_STOPS);
			if (refused(n))
				return n;
			const mu = greekMu(n, word, dialect);
			if (mu !== null)
				return mu;
			values.push(sign === "-" ? -n.value : n.value);
			rest = rest.slice(sign.length + n.length);
			if (rest === "")
				break;
			if (dialect.wordTail !== "skipped")
				return refusal(Words.wave.notANumber(word, false));
			const skipped = /^[a-z0-9._\u0080-\uffff]*/i.exec(rest)[0];
			rest = rest.slice(skipped.length);
			if (rest !== "" && !/^[+-]/.test(rest))
				return refusal(Words.wave.notANumber(word, false), /^[*/]/.test(rest) ? Dialect.NG_STOPS :
					Dialect.NG_UNKNOWN);
		}
		return values;
	}

	// The text of a number that LTspice reads as 4k7 is 4.7k, or null.
	function suffixAsPoint(text) {
		const m = SUFFIX_AS_POINT_ANYWHERE.exec(text);
		return m === null ? null : m[0];
	}

	return { SCALES, numberAt, greekMu, wordValues, asWritten, suffixAsPoint };
})(...(typeof module !== "undefined" ? ["./words.js", "./dialect.js"].map(require) :
	[Words, Dialect]));

if (typeof module !== "undefined")
	module.exports = Numbers;
