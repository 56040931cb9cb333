// What a simulator reads in PWL_File1.txt: the values between "PWL(" and
// the last ")", paired as time, value, each a SPICE number or a brace
// expression over the user's .param lines. Two readings: ngspice 39's, as
// ngspice 39 reads and simulates it, its oddities included, and LTspice's
// with its default settings. Pure functions, with no DOM in them;
// tests/web/waveform_rules_test.js reads them by table in node,
// tests/waveform_test.sh judges what they give against ngspice through the
// page, and tests/waveform_differential.sh against ngspice on random
// inputs. The page computes only what it knows for sure and names
// everything else; each refusal says what ngspice 39 does there. Takes its
// messages and its number writing from Words (words.js); defines Waveform.
"use strict";

const Waveform = ((Words) => {
	// The two readings of a time written with a leading "+".
	const READING_STEP = "step";          // LTspice: a step from the previous time
	const READING_ABSOLUTE = "absolute";  // ngspice 39: an absolute time

	// What ngspice 39 does where the page draws nothing: each refusal says
	// one of these, and the differential test holds it to it.
	const NG_STOPS = "stops";         // it stops with an error
	const NG_HANGS = "hangs";         // it never ends
	const NG_FAILS = "fails";         // it stops, or never ends
	const NG_COMPUTES = "computes";   // it simulates, where the page does not compute
	const NG_ODD = "odd";             // it computes another value than arithmetic, or stops
	const NG_WARNS = "warns";         // it warns of the times' order, then simulates or stops
	const NG_UNKNOWN = "unknown";     // the page does not say

	// the points out of order listed one by one, at most
	const OUT_OF_ORDER_LISTED = 3;

	// Scale suffixes, read without regard to case; the longer ones first.
	// ngspice 39 reads the micro sign (U+00B5) as micro and passes over the
	// Greek mu (U+03BC) as any other letter.
	const SCALES = [
		["meg", 1e6], ["mil", 25.4e-6], ["t", 1e12], ["g", 1e9], ["k", 1e3], ["m", 1e-3],
		["u", 1e-6], ["\u00b5", 1e-6], ["n", 1e-9], ["p", 1e-12], ["f", 1e-15],
	];
	const GREEK_MU = "\u03bc";
	// ngspice 39 takes an e with no digits after it as an exponent of 0 (7en
	// is 7e-9); LTspice's documentation does not say.
	const NUMBER = { [READING_ABSOLUTE]: /^(\d+\.?\d*|\.\d+)(e[+-]?\d*)?/i,
		[READING_STEP]: /^(\d+\.?\d*|\.\d+)(e[+-]?\d+)?/i };
	const LETTERS = /^[a-z\u00b5\u03bc]*/i;
	// LTspice's default "Accept 3K4 as 3.4K": digits, a suffix, digits
	const SUFFIX_AS_POINT = /^(\d+)(meg|mil|[tgkmunpf\u00b5])(\d+)/i;
	const HEX = /^0x[0-9a-f]+/i;
	// A parameter's name, in an expression and before the = of a .param pair.
	const NAME = "[a-z_][a-z0-9_]*";
	const NAME_AT_START = new RegExp("^" + NAME, "i");
	const NAME_WHOLE = new RegExp("^" + NAME + "$", "i");
	const PAIR_AT_START = new RegExp("^(" + NAME + ")\\s*=\\s*", "i");
	// ngspice 39's functions: a parameter of one of these names is read as
	// the function, not as the parameter.
	const NG_FUNCTIONS = new Set(("abs acos acosh agauss aunif asin asinh atan atanh arctan ceil cos cosh " +
		"exp floor gauss int limit ln log log10 max min nint pow pwr sgn sin sinh sqr sqrt tan tanh " +
		"ternary_fcn unif").split(" "));

	// A failure that ends the reading, with the message that names its cause
	// and what ngspice 39 does there.
	class WaveformError extends Error {
		constructor(message, ngspice) {
			super(message);
			this.ngspice = ngspice;
		}
	}

	function stop(message, ngspice = NG_UNKNOWN) {
		throw new WaveformError(message, ngspice);
	}

	// What the page leaves to the simulator: ngspice 39 computes it.
	function unsupported(what, reading) {
		stop(Words.wave.unsupported(what, reading === READING_ABSOLUTE), NG_COMPUTES);
	}

	// The same, said once the whole expression is read, since what follows
	// may stop ngspice 39: its value is NaN until then.
	function leaveToSimulator(r, what) {
		if (r.left === null)
			r.left = what;
		return NaN;
	}

	// The value of an unsigned number and its scale suffix at the start of
	// text, and the length read, in a reading; null when text starts with no
	// digit. inBraces: in an expression, where ngspice 39 reads mil as m.
	function numberAt(text, reading, inBraces) {
		const ng = reading === READING_ABSOLUTE;
		if (ng && inBraces && HEX.test(text)) {
			const hex = HEX.exec(text)[0];
			return { value: parseInt(hex, 16), length: hex.length, suffix: "" };
		}
		if (!ng) {
			const p = SUFFIX_AS_POINT.exec(text);
			if (p !== null) {
				const scale = SCALES.find(([s]) => s === p[2].toLowerCase())[1];
				const letters = LETTERS.exec(text.slice(p[0].length))[0];
				return { value: Number(p[1] + "." + p[3]) * scale, length: p[0].length + letters.length,
					suffix: p[2].toLowerCase(), letters: p[2] + letters };
			}
		}
		const m = NUMBER[reading].exec(text);
		if (m === null)
			return null;
		if (!ng && /^e/i.test(text.slice(m[0].length)))
			stop(Words.wave.ltspiceCannotKnow(text.slice(0, m[0].length + 1)));
		const letters = LETTERS.exec(text.slice(m[0].length))[0];
		let value = Number(m[1] + (m[2] && /\d$/.test(m[2]) ? m[2] : "")), found = "";
		const lower = letters.toLowerCase();
		for (const [suffix, scale] of SCALES)
			if (lower.startsWith(suffix)) {
				value *= suffix === "mil" && ng && inBraces ? 1e-3 : scale;
				found = suffix;
				break;
			}
		return { value, length: m[0].length + letters.length, suffix: found, letters };
	}

	// LTspice's documentation names the micro sign, not the Greek mu.
	function greekMu(n, text, reading) {
		if (reading === READING_STEP && n.suffix === "" && n.letters !== undefined &&
			n.letters.toLowerCase().startsWith(GREEK_MU))
			stop(Words.wave.ltspiceGreekMu(text));
	}

	// The values of a word of the PWL list: a sign, digits, a scale suffix,
	// and letters that are ignored, as in 5V or 10ns. ngspice 39 passes over
	// whatever follows the number up to a sign, which starts a new value
	// (1m-2 is 1m and -2), and stops on a word that starts with no number.
	function wordValues(word, reading) {
		const values = [];
		for (let rest = word; rest !== "";) {
			const sign = /^[+-]/.test(rest) ? rest[0] : "";
			const n = numberAt(rest.slice(sign.length), reading, false);
			// ngspice 39 takes a parenthesis in the list as a blank
			if (n === null && /[()]/.test(word))
				stop(Words.wave.notANumber(word, false), NG_UNKNOWN);
			if (n === null)
				stop(Words.wave.notANumber(word, reading === READING_ABSOLUTE), NG_STOPS);
			greekMu(n, word, reading);
			values.push(sign === "-" ? -n.value : n.value);
			rest = rest.slice(sign.length + n.length);
			if (rest === "")
				break;
			if (reading !== READING_ABSOLUTE)
				stop(Words.wave.notANumber(word, false));
			const skipped = /^[a-z0-9._\u0080-\uffff]*/i.exec(rest)[0];
			rest = rest.slice(skipped.length);
			if (rest !== "" && !/^[+-]/.test(rest))
				stop(Words.wave.notANumber(word, false), /^[*/]/.test(rest) ? NG_STOPS : NG_UNKNOWN);
		}
		return values;
	}

	// A word's single value, as the page's tests read one.
	function wordValue(word, reading = READING_STEP) {
		const values = wordValues(word, reading);
		if (values.length !== 1)
			stop(Words.wave.notANumber(word, false));
		return values[0];
	}

	// An expression with + - * /, unary signs, parentheses, numbers and
	// parameter names, read from its text at the position at, in a reading;
	// lookup(name) gives a parameter's value. Each function below reads one
	// rule of that grammar, from the loosest to the tightest, and leaves at
	// past it.
	function skipBlanks(r) {
		while (r.at < r.text.length && /\s/.test(r.text[r.at]))
			r.at++;
	}

	function peek(r) {
		skipBlanks(r);
		return r.text[r.at];
	}

	// The power operator, which the page leaves to the simulator.
	function atPower(r) {
		return r.text.startsWith("**", r.at);
	}

	// What stands at the position is outside the grammar: a second operand
	// right after one is a syntax error, which ngspice 39 refuses too; a
	// decimal comma is named; anything else, the page leaves to the
	// simulator.
	function unsupportedHere(r) {
		const c = r.text[r.at];
		const ng = r.reading === READING_ABSOLUTE;
		if (/[\w.(]/.test(c))
			stop(Words.wave.sideBySide(r.text, r.text.slice(r.at), ng), NG_STOPS);
		if (c === "," && /\d$/.test(r.text.slice(0, r.at)) && /^\d/.test(r.text.slice(r.at + 1)))
			stop(Words.wave.decimalCommaInBraces(r.text, ng), r.depth === 0 ? NG_STOPS : NG_UNKNOWN);
		if (ng && ((c === "," && r.depth === 0) || c === "$"))
			stop(Words.wave.ngspiceLetter(r.text, c), NG_STOPS);
		stop(Words.wave.leftToSimulator(c, ng));
	}

	function sum(r) {
		let v = product(r);
		for (let c; (c = peek(r)) === "+" || c === "-";) {
			r.at++;
			const right = product(r, true);
			v = c === "+" ? v + right : v - right;
		}
		return v;
	}

	function product(r, afterOperator) {
		let v = power(r, afterOperator);
		for (let c; (c = peek(r)) === "*" || c === "/";) {
			r.at++;
			const right = power(r, true);
			v = c === "*" ? v * right : v / right;
		}
		return v;
	}

	// The power operators, ** and ^, which the page leaves to the simulator.
	function power(r, afterOperator) {
		let v = unary(r, afterOperator);
		for (let c; (c = peek(r)) === "^" || atPower(r);) {
			r.at += c === "^" ? 1 : 2;
			const right = unary(r, true);
			// a power too large for a double stops ngspice 39 as any
			if (Math.pow(Math.abs(v), right) === Infinity) {
				const e = new WaveformError(Words.wave.notFinite("{" + r.text + "}", Infinity,
					r.reading === READING_ABSOLUTE), NG_STOPS);
				e.notFinite = true;
				throw e;
			}
			v = leaveToSimulator(r, c === "^" ? "^" : "**");
		}
		return v;
	}

	// A sign. ngspice 39 reads a sign at the start or after "(", and a minus
	// before a number anywhere; a plus after an operator stops it, and two
	// signs in a row, or a minus after an operator before a name or "(",
	// give another value than arithmetic, or stop it.
	function unary(r, afterOperator) {
		const c = peek(r);
		if (c !== "+" && c !== "-")
			return primary(r);
		const at = r.at;
		r.at++;
		if (r.reading === READING_ABSOLUTE) {
			const next = peek(r);
			if (next === "+" || next === "-")
				stop(Words.wave.twoSigns(r.text, r.text.slice(at)), NG_ODD);
			if (c === "+" && afterOperator)
				stop(Words.wave.plusAfterOperator(r.text, r.text.slice(at)), NG_STOPS);
			if (c === "-" && afterOperator && !/[\d.]/.test(next === undefined ? "" : next))
				stop(Words.wave.minusAfterOperator(r.text, r.text.slice(at)), NG_ODD);
		}
		const v = unary(r, false);
		return c === "-" ? -v : v;
	}

	function primary(r) {
		const c = peek(r);
		if (c === undefined)
			stop(Words.wave.incomplete(r.text), NG_STOPS);
		if (c === "(")
			return parenthesized(r);
		const n = numberAt(r.text.slice(r.at), r.reading, true);
		if (n !== null) {
			greekMu(n, r.text, r.reading);
			r.at += n.length;
			return n.value;
		}
		const name = NAME_AT_START.exec(r.text.slice(r.at));
		if (name !== null)
			return parameter(r, name[0]);
		unsupportedHere(r);
	}

	function parenthesized(r) {
		r.at++;
		r.depth++;
		const v = sum(r);
		if (peek(r) !== undefined && peek(r) !== ")")
			unsupportedHere(r);
		if (peek(r) !== ")")
			stop(Words.wave.unclosedParenthesis(r.text), NG_STOPS);
		r.depth--;
		r.at++;
		return v;
	}

	function parameter(r, name) {
		r.at += name.length;
		const lower = name.toLowerCase();
		const ng = r.reading === READING_ABSOLUTE;
		if (peek(r) === "(") {
			if (ng && !NG_FUNCTIONS.has(lower) && !r.functions.has(lower))
				stop(Words.wave.ngspiceNoFunction(name), NG_STOPS);
			// the arguments, left to the simulator with the call
			for (let depth = 0; r.at < r.text.length; r.at++) {
				depth += r.text[r.at] === "(" ? 1 : r.text[r.at] === ")" ? -1 : 0;
				if (depth === 0)
					break;
			}
			if (r.at >= r.text.length)
				stop(Words.wave.unclosedParenthesis(r.text), NG_STOPS);
			r.at++;
			return leaveToSimulator(r, name + "(...)");
		}
		if (ng && NG_FUNCTIONS.has(lower))
			stop(Words.wave.functionName(name), NG_ODD);
		try {
			return r.lookup(name);
		} catch (e) {
			// a parameter that ngspice computes and the page does not: read on,
			// since what follows may stop ngspice
			if (!(e instanceof WaveformError) || e.ngspice !== NG_COMPUTES)
				throw e;
			if (r.leftError === null)
				r.leftError = e;
			return NaN;
		}
	}

	// The value of the whole expression text in a reading; anything past it
	// ends the reading, named. functions: the names of the .func lines.
	function evaluate(text, lookup, reading = READING_STEP, functions = new Set()) {
		const r = { text, at: 0, lookup, reading, functions, left: null, leftError: null, depth: 0 };
		const v = sum(r);
		if (peek(r) !== undefined)
			unsupportedHere(r);
		if (r.leftError !== null)
			throw r.leftError;
		if (r.left !== null)
			unsupported(r.left, reading);
		return v;
	}

	// A netlist's physical line without its comment, as ngspice 39 reads
	// comments: a line that starts with *, $ or // is one; ; anywhere starts
	// an inline one, and so do $ after a blank, a tab or a comma, and //
	// after a blank. A line that starts with ; is returned as ";": ngspice
	// 39 ends a continuation there.
	function withoutComment(raw) {
		const line = raw.trim();
		if (line.startsWith(";"))
			return ";";
		if (line.startsWith("*") || line.startsWith("$") || line.startsWith("//"))
			return "";
		const m = /;|[ \t,]\$| \/\//.exec(line);
		return (m === null ? line : line.slice(0, m[0] === ";" ? m.index : m.index + 1)).trim();
	}

	// The netlist's logical lines: comments and blank lines dropped, and a
	// line that starts with + joined to the one before it, whatever it is.
	// A ; line ends the line before it: in ngspice 39's reading, the + lines
	// after it are lost with it, and named in cut; LTspice's reads through
	// it, and cut names it too, since ngspice 39 would not.
	function logicalLines(text, reading, cut) {
		const lines = [];
		let afterSemicolon = null;
		for (const raw of text.split(/\r?\n/)) {
			const line = withoutComment(raw);
			if (line === "")
				continue;
			if (line === ";") {
				afterSemicolon = raw.trim();
				continue;
			}
			if (line.startsWith("+") && afterSemicolon !== null && lines.length > 0)
				cut.push({ comment: afterSemicolon, line: raw.trim() });
			if (line.startsWith("+") && afterSemicolon !== null && reading === READING_ABSOLUTE)
				continue;
			if (!line.startsWith("+"))
				afterSemicolon = null;
			if (line.startsWith("+") && lines.length > 0)
				lines[lines.length - 1] += " " + line.slice(1);
			else
				lines.push(line);
		}
		return lines;
	}

	// The pairs of one .param line, after its keyword, into params. A comma
	// right after a value ends the reading in ngspice's, since ngspice 39
	// never ends on such a line; in LTspice's it is read and goes into
	// report.commas.
	function readPairs(rest, params, report, reading) {
		for (;;) {
			const separator = /^[\s,]*/.exec(rest)[0];
			if (reading === READING_ABSOLUTE && /\s,/.test(separator))
				stop(Words.wave.ngspiceBlankComma(rest.slice(0, separator.length + 20).trim()), NG_UNKNOWN);
			rest = rest.slice(separator.length);
			if (rest === "")
				return;
			const pair = PAIR_AT_START.exec(rest);
			if (pair === null)
				stop(Words.wave.notPair(rest), NG_UNKNOWN);
			rest = rest.slice(pair[0].length);
			let value;
			if (rest[0] === "{" || rest[0] === "'") {
				const end = rest.indexOf(rest[0] === "{" ? "}" : "'", 1);
				if (end === -1)
					stop(Words.wave.unclosedValue(pair[1]), NG_UNKNOWN);
				value = rest.slice(1, end);
				rest = rest.slice(end + 1);
				// ngspice 39 stops on it, or never ends after a + line
				if (reading === READING_ABSOLUTE && commaAtTop(value))
					stop(Words.wave.ngspiceCommaInBraces(pair[0] + "{" + value + "}"), NG_FAILS);
			} else {
				value = /^[^\s,]*/.exec(rest)[0];
				rest = rest.slice(value.length);
				// 1,5 as a French engineer writes 1.5
				const decimals = /^,(\d+)(?=[\s,]|$)/.exec(rest);
				if (/^[+-]?\d+$/.test(value) && decimals !== null)
					stop(Words.wave.decimalComma(pair[1], value + "," + decimals[1], value + "." + decimals[1],
						reading === READING_ABSOLUTE), NG_FAILS);
			}
			if (value.trim() === "")
				stop(Words.wave.noValue(pair[1], reading === READING_ABSOLUTE), rest[0] === "," ? NG_FAILS : NG_STOPS);
			if (rest[0] === "," && reading === READING_ABSOLUTE)
				stop(Words.wave.ngspiceComma(pair[0] + value + ","), NG_FAILS);
			if (rest[0] === ",")
				report.commas = true;
			if (params.has(pair[1].toLowerCase()))
				params.redefined = true;
			params.set(pair[1].toLowerCase(), { name: pair[1], text: value });
			report.read++;
		}
	}

	// A comma outside parentheses: ngspice 39 reads those inside as a
	// function's arguments.
	function commaAtTop(text) {
		let depth = 0;
		for (const c of text) {
			depth += c === "(" ? 1 : c === ")" ? -1 : 0;
			if (c === "," && depth <= 0)
				return true;
		}
		return false;
	}

	// The .param lines of a netlist, or of any part of one, in a reading: a
	// map from each lowercase name to its value's text, the names of its
	// .func lines, and what was read. A paste is read as the lines after a
	// netlist's title. Every other line is left aside; so are the .param
	// lines of a subcircuit. ngspice 39 reads past .end, LTspice does not.
	// An .include or a .lib is not followed, but named; .step stops ngspice
	// 39, and .global_param, .csparam and .func are named as not read.
	function readParams(text, reading = READING_STEP) {
		const params = new Map();
		const functions = new Set();
		const report = { read: 0, lines: 0, inSubcircuits: 0, notFollowed: [], commas: false,
			afterEnd: 0, notRead: [], cut: [], empty: text.trim() === "", reading };
		let depth = 0, ended = false;
		try {
			for (const line of logicalLines(text, reading, report.cut)) {
				// ngspice 39 reads ".param," as .param, and passes over what
				// follows it up to a blank
				const token = /^\S*/.exec(line)[0];
				const word = /^[^\s,]*/.exec(token)[0].toLowerCase();
				if (word === ".end") {
					ended = true;
					if (reading !== READING_ABSOLUTE)
						break;
				} else if (word === ".subckt") {
					depth++;
				} else if (word === ".ends") {
					depth = Math.max(0, depth - 1);
				} else if (word === ".include" || word === ".inc" || word === ".lib") {
					report.notFollowed.push(line);
				} else if (word === ".step") {
					if (reading === READING_ABSOLUTE)
						stop(Words.wave.ngspiceStep(line), NG_STOPS);
					report.notRead.push(line);
				} else if (word === ".global_param" || word === ".csparam" || word === ".func") {
					report.notRead.push(line);
					const f = /^\.func\s+([a-z_][a-z0-9_]*)/i.exec(line);
					if (f !== null)
						functions.add(f[1].toLowerCase());
				} else if (word === ".param" && depth > 0) {
					report.inSubcircuits++;
				} else if (word === ".param") {
					// what ngspice passes over after ".param," still hangs it on a comma
					if (reading === READING_ABSOLUTE && token.slice(word.length + 1).includes(","))
						stop(Words.wave.ngspiceComma(token.slice(word.length + 1)), NG_FAILS);
					report.lines++;
					if (ended)
						report.afterEnd++;
					readPairs(line.slice(reading === READING_ABSOLUTE ? token.length : word.length), params, report,
						reading);
				}
			}
		} catch (e) {
			if (e instanceof WaveformError)
				e.report = report;
			throw e;
		}
		return { params, functions, report };
	}

	// The names that ngspice 39 sees in a value's text when it orders the
	// parameters: a name with no letter or digit before it, so the u of
	// 18.u too, which it then reads as a suffix.
	function namesSeen(text) {
		return [...text.matchAll(/(?<![a-z0-9_])[a-z_][a-z0-9_]*/gi)].map((m) => m[0].toLowerCase());
	}

	// ngspice 39 stops on parameters that it finds depend on each other, the
	// suffix that is a parameter's name included: the first such cycle, or
	// null.
	function orderCycle(params) {
		const state = new Map();
		const path = [];
		function visit(key) {
			if (state.get(key) === "done")
				return null;
			if (state.get(key) === "on")
				return path.slice(path.indexOf(key)).concat(key);
			state.set(key, "on");
			path.push(key);
			// a value that names itself stops ngspice 39 when read, not when ordered
			for (const n of namesSeen(params.get(key).text))
				if (params.has(n) && n !== key) {
					const c = visit(n);
					if (c !== null)
						return c;
				}
			path.pop();
			state.set(key, "done");
			return null;
		}
		for (const key of params.keys()) {
			const c = visit(key);
			if (c !== null)
				return c.map((k) => params.get(k).name);
		}
		return null;
	}

	// A lookup of parameter values in a reading that reads each once, in any
	// order, names a cycle, and records the names that are not defined
	// (their value is NaN so that the reading goes on and lists them all).
	function parameterLookup(params, reading = READING_STEP, functions = new Set()) {
		const known = new Map();
		const visiting = [];
		const missing = [];
		function lookup(name) {
			const key = name.toLowerCase();
			if (known.has(key))
				return known.get(key);
			const p = params.get(key);
			if (p === undefined) {
				if (!missing.includes(name))
					missing.push(name);
				return NaN;
			}
			if (visiting.includes(key)) {
				const cycle = visiting.slice(visiting.indexOf(key)).map((k) => params.get(k).name);
				stop(Words.wave.cycle(cycle.concat(p.name), reading === READING_ABSOLUTE), NG_STOPS);
			}
			visiting.push(key);
			try {
				const v = evaluate(p.text, lookup, reading, functions);
				known.set(key, v);
				return v;
			} finally {
				// a value that stops the reading is no cycle for the next one
				visiting.pop();
			}
		}
		return { lookup, missing };
	}

	// ngspice 39 computes every parameter, used or not, in its last
	// definition, and stops on the first it cannot compute: that one,
	// named, or nothing.
	function everyParameter(params, functions) {
		const cycle = orderCycle(params);
		if (cycle !== null)
			stop(Words.wave.cycle(cycle, true), NG_STOPS);
		for (const p of params.values()) {
			const { lookup, missing } = parameterLookup(params, READING_ABSOLUTE, functions);
			try {
				lookup(p.name);
			} catch (e) {
				if (!(e instanceof WaveformError))
					throw e;
				// what ngspice computes and the page does not matters only where it is used
				// and so does a value not finite, which stops it only there
				if (e.ngspice !== NG_COMPUTES && !e.notFinite)
					stop(Words.wave.inParameter(p.name, e.message), e.ngspice);
			}
			if (missing.length > 0)
				stop(Words.wave.inParameter(p.name, Words.wave.undefined(missing, true)), NG_STOPS);
		}
	}

	// A blank or a comma between two values of the list, as the regular
	// expression [\s,] reads it; the ASCII ones are told apart without it.
	const SEPARATOR = /[\s,]/;
	function separates(list, at) {
		const c = list.charCodeAt(at);
		if (c === 0x20 || c === 0x2c || (c >= 0x09 && c <= 0x0d))
			return true;
		return c > 0x7f && SEPARATOR.test(list[at]);
	}

	// The values of the file's PWL list, each as written: a brace group kept
	// whole, or a word between blanks or commas. Read a character at a time:
	// a list can hold two million values. A decimal comma between two words
	// of digits is named.
	function pwlValues(fileText) {
		const start = fileText.indexOf("PWL(");
		const end = fileText.lastIndexOf(")");
		if (start === -1 || end < start)
			stop(Words.wave.noPwl, NG_UNKNOWN);
		const list = fileText.slice(start + 4, end);
		const comma = /(?:^|\s)([+-]?\d+,\d+)(?=\s|$)/.exec(list);
		if (comma !== null)
			stop(Words.wave.decimalCommaInWord(comma[1]), NG_UNKNOWN);
		const values = [];
		const OPEN = 0x7b, CLOSE = 0x7d;  // { and }
		for (let at = 0; ;) {
			while (at < list.length && separates(list, at))
				at++;
			if (at >= list.length)
				break;
			const from = at;
			if (list.charCodeAt(at) === OPEN) {
				let depth = 0;
				for (; at < list.length; at++) {
					const c = list.charCodeAt(at);
					if (c === OPEN)
						depth++;
					else if (c === CLOSE && --depth === 0)
						break;
				}
				if (depth > 0)
					stop(Words.wave.unclosedBrace(list.slice(from, from + 40)), NG_UNKNOWN);
				at++;
			} else {
				while (at < list.length && !separates(list, at) && list.charCodeAt(at) !== OPEN)
					at++;
			}
			values.push(list.slice(from, at));
		}
		return values;
	}

	// The numbers of the PWL list's values, in a reading, each with the text
	// it comes from. After a value that names an undefined parameter the
	// page says nothing more of it: the simulator stops there too. Of the
	// other failures, the first is kept, and what ngspice 39 does there.
	const STRENGTH = [NG_COMPUTES, NG_ODD, NG_WARNS, NG_UNKNOWN, NG_FAILS, NG_STOPS];

	function listNumbers(values, params, lookup, missing, problems, reading, functions) {
		const numbers = [];
		const texts = [];
		let ngspice = NG_COMPUTES;
		// a file repeats its values line after line: each text is read once
		const known = new Map();
		for (const text of values) {
			const before = missing.length;
			const seen = known.get(text);
			if (seen !== undefined) {
				for (const v of seen) {
					numbers.push(v);
					texts.push(text);
				}
				continue;
			}
			try {
				// ngspice 39 reads a defined parameter's name as a word of the list too
				const bare = reading === READING_ABSOLUTE && NAME_WHOLE.test(text) && params.has(text.toLowerCase());
				// which ngspice 39 stops on where a parameter is defined twice
				if (bare && params.redefined)
					stop(Words.wave.ngspiceBareName(text), NG_UNKNOWN);
				if (bare && NG_FUNCTIONS.has(text.toLowerCase()))
					stop(Words.wave.functionName(text), NG_ODD);
				const got = text[0] === "{" ? [evaluate(text.slice(1, -1), lookup, reading, functions)]
					: bare ? [lookup(text)] : wordValues(text, reading);
				for (const v of got) {
					if (!Number.isFinite(v) && missing.length === before)
						stop(Words.wave.notFinite(text, v, reading === READING_ABSOLUTE), NG_STOPS);
					numbers.push(v);
					texts.push(text);
				}
				if (missing.length === before)
					known.set(text, got);
			} catch (e) {
				if (!(e instanceof WaveformError))
					throw e;
				// ngspice 39 reads every value: the one that stops it says what it does
				if (missing.length === before && (problems.length === 0 || STRENGTH.indexOf(e.ngspice) >
					STRENGTH.indexOf(ngspice))) {
					problems.splice(0, 1, e.message);
					ngspice = e.ngspice;
				}
			}
		}
		if (missing.length > 0) {
			problems.unshift(Words.wave.undefined(missing, reading === READING_ABSOLUTE));
			ngspice = NG_STOPS;
		}
		return { numbers, texts, ngspice };
	}

	// A value place that holds a time: a word with a leading +, as +1m, or
	// an expression of pst_rst_dly, the opening's time: the phrase gives its
	// time and value the wrong way round, most likely.
	function backwards(values) {
		for (let i = 1; i < values.length; i += 2)
			if (values[i][0] === "+" || (i > 2 && /pst_rst_dly/i.test(values[i]) && values[i][0] === "{"))
				return [Words.wave.backwards((i + 1) / 2, values[i])];
		return [];
	}

	// LTspice reads 4k7 as 4.7k; the others do not.
	const SUFFIX_AS_POINT_ANYWHERE = /(?<![\w.])\d+(meg|mil|[tgkmunpf\u00b5])\d+/i;

	// The notes on the parameters' text that go with any result.
	function paramsWarnings(report, texts) {
		const warnings = [];
		if (report.reading === READING_STEP)
			for (const t of texts) {
				const m = SUFFIX_AS_POINT_ANYWHERE.exec(t);
				if (m !== null) {
					warnings.push(Words.wave.suffixAsPoint(m[0]));
					break;
				}
			}
		if (report.commas)
			warnings.push(Words.wave.commaBetween);
		for (const c of report.cut)
			warnings.push(Words.wave.semicolonCut(c.comment, c.line, report.reading === READING_ABSOLUTE));
		return warnings;
	}

	// What the parameters' text gives in a reading, with no file: the
	// report of readParams, also when it stops on a line.
	function paramsReport(paramsText, reading) {
		try {
			return readParams(paramsText, reading).report;
		} catch (e) {
			if (!(e instanceof WaveformError))
				throw e;
			return e.report;
		}
	}

	// The points the file describes in a reading, from the parameters' text:
	// { points: [[t, v], ...], problems: [], warnings, report, ngspice }, or
	// no points and every problem that forbids them, each a line that names
	// its place, and in ngspice's reading what ngspice 39 does there. The
	// warnings go with a drawing; the report says what the parameters' text
	// gave, null when it gave nothing.
	function waveform(fileText, paramsText, reading) {
		const ng = reading === READING_ABSOLUTE;
		// with nothing drawn, the notes on the parameters go with the problems
		const refused = (problems, ngspice, warnings, report) => ({ points: [], problems: problems.concat(warnings),
			warnings: [], report, ngspice: ng ? ngspice : undefined });
		let read, values;
		try {
			read = readParams(paramsText, reading);
		} catch (e) {
			if (!(e instanceof WaveformError))
				throw e;
			return refused([e.message], e.ngspice, [], e.report);
		}
		const { report, functions } = read;
		let warnings = paramsWarnings(report, []);
		try {
			values = pwlValues(fileText);
			warnings = paramsWarnings(report, [...[...read.params.values()].map((p) => p.text), ...values]);
			if (ng)
				everyParameter(read.params, functions);
		} catch (e) {
			if (!(e instanceof WaveformError))
				throw e;
			return refused([e.message], e.ngspice, warnings, report);
		}
		const { lookup, missing } = parameterLookup(read.params, reading, functions);
		const problems = [];
		const { numbers, texts, ngspice } = listNumbers(values, read.params, lookup, missing, problems, reading,
			functions);
		if (problems.length > 0)
			return refused(problems, ngspice, warnings, report);
		if (numbers.length % 2 !== 0) {
			return refused([Words.wave.oddCount(numbers.length, texts[texts.length - 1], ng)], NG_COMPUTES, warnings,
				report);
		}

		const points = [];
		for (let i = 0; i < numbers.length; i += 2) {
			const relative = !ng && texts[i][0] === "+" && points.length > 0;
			const t = relative ? points[points.length - 1][0] + numbers[i] : numbers[i];
			points.push([t, numbers[i + 1]]);
		}
		// past a few, the points out of order are counted, not listed
		const late = [];
		for (let i = 1; i < points.length; i++)
			if (!(points[i][0] > points[i - 1][0]))
				late.push(i);
		const listed = late.length > OUT_OF_ORDER_LISTED ? OUT_OF_ORDER_LISTED - 1 : late.length;
		for (const i of late.slice(0, listed))
			problems.push(Words.wave.outOfOrder(i + 1, points[i][0], points[i - 1][0]));
		if (listed < late.length)
			problems.push(Words.wave.outOfOrderMore(late.length - listed, late[listed] + 1,
				late[late.length - 1] + 1));
		if (problems.length > 0 && ng)
			problems.push(Words.wave.ngspiceWarns);
		if (problems.length > 0)
			return refused(problems, NG_WARNS, warnings, report);
		return { points, problems, warnings: warnings.concat(backwards(values)), report,
			ngspice: undefined };
	}

	// The first view of the chart, [from, to], when the last segment lasts
	// longer than all the others together, as the closing hold of 40 s
	// does after steps of a millisecond: from the first point to a
	// twentieth of that span past the second-to-last one. null when the
	// whole shows the steps already.
	function stepsView(points) {
		if (points.length < 3)
			return null;
		const first = points[0][0], before = points[points.length - 2][0];
		const last = points[points.length - 1][0];
		if (!(last - before > before - first))
			return null;
		return [first, before + (before - first) / 20];
	}

	// A number as the points file writes it: the shortest decimal text that
	// reads back to the number rounded to 12 significant digits.
	function pointText(x) {
		const shortest = String(x);
		// twelve characters hold at most twelve digits: the number as it is
		if (shortest.length <= 12)
			return shortest;
		const rounded = x.toPrecision(12);
		// without an exponent, both texts write the digits in full: the
		// rounded one less its trailing zeros is the shortest
		if (!rounded.includes("e") && rounded.includes("."))
			return rounded.replace(/\.?0+$/, "");
		return String(Number(rounded));
	}

	// The points file: one point a line, time and value in absolute seconds,
	// as LTspice's PWL file= reads them.
	function pointsFile(points) {
		return points.map(([t, v]) => pointText(t) + " " + pointText(v)).join("\n") + "\n";
	}

	return {
		READING_STEP, READING_ABSOLUTE, NG_STOPS, NG_HANGS, NG_FAILS, NG_COMPUTES, NG_ODD, NG_WARNS, NG_UNKNOWN,
		WaveformError, wordValue, evaluate, readParams, paramsReport, parameterLookup, pwlValues, waveform,
		stepsView, pointsFile,
	};
})(typeof module !== "undefined" ? require("./words.js") : Words);

if (typeof module !== "undefined")
	module.exports = Waveform;
