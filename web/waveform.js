// What a simulator reads in PWL_File1.txt: the values between "PWL(" and
// the last ")", paired as time, value, each a SPICE number or a brace
// expression over the user's .param lines. Pure functions, with no DOM in
// them; tests/web/waveform_rules_test.js reads them by table in node, and
// tests/waveform_test.sh judges what they give against ngspice. The page
// computes only what it knows for sure and names everything else. Takes
// its messages and its number writing from Words (words.js); defines
// Waveform.
"use strict";

const Waveform = ((Words) => {
	// The two readings of a time written with a leading "+".
	const READING_STEP = "step";          // LTspice, PSpice, HSPICE: a step from the previous time
	const READING_ABSOLUTE = "absolute";  // ngspice: an absolute time

	// Scale suffixes, read without regard to case; the longer ones first.
	const SCALES = [
		["meg", 1e6], ["mil", 25.4e-6], ["t", 1e12], ["g", 1e9], ["k", 1e3], ["m", 1e-3],
		["u", 1e-6], ["\u00b5", 1e-6], ["\u03bc", 1e-6], ["n", 1e-9], ["p", 1e-12], ["f", 1e-15],
	];
	const NUMBER = /^(\d+\.?\d*|\.\d+)(e[+-]?\d+)?/i;
	const LETTERS = /^[a-z\u00b5\u03bc]*/i;
	// A parameter's name, in an expression and before the = of a .param pair.
	const NAME = "[a-z_][a-z0-9_]*";
	const NAME_AT_START = new RegExp("^" + NAME, "i");
	const PAIR_AT_START = new RegExp("^(" + NAME + ")\\s*=\\s*", "i");

	// A failure that ends the reading, with the message that names its cause.
	class WaveformError extends Error {}

	function stop(message) {
		throw new WaveformError(message);
	}

	function unsupported(what) {
		stop(Words.wave.unsupported(what));
	}

	// The value of an unsigned number and its scale suffix at the start of
	// text, and the length read; null when text starts with no digit.
	function numberAt(text) {
		const m = NUMBER.exec(text);
		if (m === null)
			return null;
		const letters = LETTERS.exec(text.slice(m[0].length))[0];
		let value = Number(m[0]), found = "";
		const lower = letters.toLowerCase();
		for (const [suffix, scale] of SCALES)
			if (lower.startsWith(suffix)) {
				value *= scale;
				found = suffix;
				break;
			}
		return { value, length: m[0].length + letters.length, suffix: found };
	}

	// A word of the PWL list as a number: a sign, digits, a scale suffix, and
	// letters that are ignored, as in 5V or 10ns.
	function wordValue(word) {
		const sign = /^[+-]/.test(word) ? word[0] : "";
		const n = numberAt(word.slice(sign.length));
		if (n === null || n.length !== word.length - sign.length)
			stop(Words.wave.notANumber(word));
		return sign === "-" ? -n.value : n.value;
	}

	// An expression with + - * /, unary signs, parentheses, numbers and
	// parameter names, read from its text at the position at; lookup(name)
	// gives a parameter's value. Each function below reads one rule of that
	// grammar, from the loosest to the tightest, and leaves at past it.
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
	// right after one is a syntax error, which the simulator refuses too;
	// anything else, the page leaves to the simulator.
	function unsupportedHere(r) {
		if (/[\w.(]/.test(r.text[r.at]))
			stop(Words.wave.sideBySide(r.text, r.text.slice(r.at)));
		unsupported(atPower(r) ? "**" : r.text[r.at]);
	}

	function sum(r) {
		let v = product(r);
		for (let c; (c = peek(r)) === "+" || c === "-";) {
			r.at++;
			const right = product(r);
			v = c === "+" ? v + right : v - right;
		}
		return v;
	}

	function product(r) {
		let v = unary(r);
		for (let c; (c = peek(r)) === "*" || c === "/";) {
			if (atPower(r))
				unsupported("**");
			r.at++;
			const right = unary(r);
			v = c === "*" ? v * right : v / right;
		}
		return v;
	}

	function unary(r) {
		const c = peek(r);
		if (c !== "+" && c !== "-")
			return primary(r);
		r.at++;
		const v = unary(r);
		return c === "-" ? -v : v;
	}

	function primary(r) {
		const c = peek(r);
		if (c === undefined)
			stop(Words.wave.incomplete(r.text));
		if (c === "(")
			return parenthesized(r);
		const n = numberAt(r.text.slice(r.at));
		if (n !== null)
			return number(r, n);
		const name = NAME_AT_START.exec(r.text.slice(r.at));
		if (name !== null)
			return parameter(r, name[0]);
		unsupportedHere(r);
	}

	function parenthesized(r) {
		r.at++;
		const v = sum(r);
		if (peek(r) !== undefined && peek(r) !== ")")
			unsupportedHere(r);
		if (peek(r) !== ")")
			stop(Words.wave.unclosedParenthesis(r.text));
		r.at++;
		return v;
	}

	function number(r, n) {
		// ngspice reads mil in an expression as m, other simulators as a mil
		if (n.suffix === "mil")
			unsupported(r.text.slice(r.at, r.at + n.length));
		r.at += n.length;
		return n.value;
	}

	function parameter(r, name) {
		r.at += name.length;
		if (peek(r) === "(")
			unsupported(name + "(...)");
		return r.lookup(name);
	}

	// The value of the whole expression text; anything past it ends the
	// reading, named.
	function evaluate(text, lookup) {
		const r = { text, at: 0, lookup };
		const v = sum(r);
		if (peek(r) !== undefined)
			unsupportedHere(r);
		return v;
	}

	// A netlist's physical line without its comment, as ngspice 39 reads
	// comments: a line that starts with * or ; is one; ; anywhere starts an
	// inline one, and so do $ after a blank, a tab or a comma, and // after
	// a blank.
	function withoutComment(raw) {
		const line = raw.trim();
		if (line.startsWith("*") || line.startsWith(";"))
			return "";
		const m = /;|[ \t,]\$| \/\//.exec(line);
		return (m === null ? line : line.slice(0, m[0] === ";" ? m.index : m.index + 1)).trim();
	}

	// The netlist's logical lines: comments and blank lines dropped, and a
	// line that starts with + joined to the one before it, whatever it is.
	function logicalLines(text) {
		const lines = [];
		for (const raw of text.split(/\r?\n/)) {
			const line = withoutComment(raw);
			if (line === "")
				continue;
			if (line.startsWith("+") && lines.length > 0)
				lines[lines.length - 1] += " " + line.slice(1);
			else
				lines.push(line);
		}
		return lines;
	}

	// The pairs of one .param line, after its keyword, into params; a comma
	// between two pairs goes into report.commas.
	function readPairs(rest, params, report) {
		for (let first = true; ; first = false) {
			const separator = /^[\s,]*/.exec(rest)[0];
			rest = rest.slice(separator.length);
			if (rest === "")
				return;
			if (!first && separator.includes(","))
				report.commas = true;
			const pair = PAIR_AT_START.exec(rest);
			if (pair === null)
				stop(Words.wave.notPair(rest));
			rest = rest.slice(pair[0].length);
			let value;
			if (rest[0] === "{" || rest[0] === "'") {
				const end = rest.indexOf(rest[0] === "{" ? "}" : "'", 1);
				if (end === -1)
					stop(Words.wave.unclosedValue(pair[1]));
				value = rest.slice(1, end);
				rest = rest.slice(end + 1);
			} else {
				value = /^[^\s,]*/.exec(rest)[0];
				rest = rest.slice(value.length);
				// 1,5 as a French engineer writes 1.5
				const decimals = /^,(\d+)(?=[\s,]|$)/.exec(rest);
				if (/^[+-]?\d+$/.test(value) && decimals !== null)
					stop(Words.wave.decimalComma(pair[1], value + "," + decimals[1], value + "." + decimals[1]));
			}
			if (value.trim() === "")
				stop(Words.wave.noValue(pair[1]));
			params.set(pair[1].toLowerCase(), { name: pair[1], text: value });
			report.read++;
		}
	}

	// The .param lines of a netlist, or of any part of one: a map from each
	// lowercase name to its value's text, and what was read. Every other
	// line is left aside; so are the .param lines of a subcircuit, and all
	// that follows .end. An .include or a .lib is not followed, but named.
	function readParams(text) {
		const params = new Map();
		const report = { read: 0, lines: 0, inSubcircuits: 0, notFollowed: [], commas: false };
		let depth = 0;
		for (const line of logicalLines(text)) {
			const word = /^\S*/.exec(line)[0].toLowerCase();
			if (word === ".end")
				break;
			if (word === ".subckt")
				depth++;
			else if (word === ".ends")
				depth = Math.max(0, depth - 1);
			else if (word === ".include" || word === ".inc" || word === ".lib")
				report.notFollowed.push(line);
			else if (word === ".param" && depth > 0)
				report.inSubcircuits++;
			else if (word === ".param") {
				report.lines++;
				readPairs(line.slice(word.length), params, report);
			}
		}
		return { params, report };
	}

	// A lookup of parameter values that reads each once, in any order, names
	// a cycle, and records the names that are not defined (their value is NaN
	// so that the reading goes on and lists them all).
	function parameterLookup(params) {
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
				stop(Words.wave.cycle(cycle.concat(p.name)));
			}
			visiting.push(key);
			const v = evaluate(p.text, lookup);
			visiting.pop();
			known.set(key, v);
			return v;
		}
		return { lookup, missing };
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
	// a list can hold two million values.
	function pwlValues(fileText) {
		const start = fileText.indexOf("PWL(");
		const end = fileText.lastIndexOf(")");
		if (start === -1 || end < start)
			stop(Words.wave.noPwl);
		const list = fileText.slice(start + 4, end);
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
					stop(Words.wave.unclosedBrace(list.slice(from, from + 40)));
				at++;
			} else {
				while (at < list.length && !separates(list, at) && list.charCodeAt(at) !== OPEN)
					at++;
			}
			values.push(list.slice(from, at));
		}
		return values;
	}

	// The numbers of the PWL list's values. After a value that names an
	// undefined parameter the page says nothing more of it: the simulator
	// stops there too. Of the other failures, the first is kept.
	function listNumbers(values, lookup, missing, problems) {
		const numbers = [];
		// a file repeats its values line after line: each text is read once
		const known = new Map();
		for (const text of values) {
			const before = missing.length;
			const seen = known.get(text);
			if (seen !== undefined) {
				numbers.push(seen);
				continue;
			}
			try {
				const v = text[0] === "{" ? evaluate(text.slice(1, -1), lookup) : wordValue(text);
				numbers.push(v);
				if (missing.length === before)
					known.set(text, v);
			} catch (e) {
				if (!(e instanceof WaveformError))
					throw e;
				if (missing.length === before && problems.length === 0)
					problems.push(e.message);
			}
		}
		if (missing.length > 0)
			problems.unshift(Words.wave.undefined(missing));
		return numbers;
	}

	// A value written as a time step, +1m in a value's place: the phrase
	// gives its time and value the wrong way round, most likely.
	function backwards(values) {
		for (let i = 1; i < values.length; i += 2)
			if (values[i][0] === "+")
				return [Words.wave.backwards((i + 1) / 2, values[i])];
		return [];
	}

	// The points the file describes in a reading, from the parameters' text:
	// { points: [[t, v], ...], problems: [], warnings, report }, or no points
	// and every problem that forbids them, each a line that names its place.
	// The warnings go with a drawing; the report says what the parameters'
	// text gave.
	function waveform(fileText, paramsText, reading) {
		let read, values;
		try {
			read = readParams(paramsText);
			values = pwlValues(fileText);
		} catch (e) {
			if (!(e instanceof WaveformError))
				throw e;
			return { points: [], problems: [e.message], warnings: [], report: null };
		}
		const { report } = read;
		const warnings = report.commas ? [Words.wave.commaBetween] : [];
		const { lookup, missing } = parameterLookup(read.params);
		const problems = [];
		const numbers = listNumbers(values, lookup, missing, problems);
		if (problems.length > 0)
			return { points: [], problems, warnings, report };
		if (values.length % 2 !== 0)
			return { points: [], problems: [Words.wave.oddCount(values.length, values[values.length - 1])],
				warnings, report };

		const points = [];
		for (let i = 0; i < values.length; i += 2) {
			const relative = reading === READING_STEP && values[i][0] === "+" && points.length > 0;
			const t = relative ? points[points.length - 1][0] + numbers[i] : numbers[i];
			points.push([t, numbers[i + 1]]);
		}
		for (let i = 1; i < points.length; i++)
			if (!(points[i][0] > points[i - 1][0]))
				problems.push(Words.wave.outOfOrder(i + 1, points[i][0], points[i - 1][0]));
		if (problems.length > 0 && reading === READING_ABSOLUTE)
			problems.push(Words.wave.ngspiceWarns);
		return { points: problems.length > 0 ? [] : points, problems,
			warnings: warnings.concat(backwards(values)), report };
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
		READING_STEP, READING_ABSOLUTE, WaveformError, wordValue, evaluate,
		readParams, parameterLookup, pwlValues, waveform, stepsView, pointsFile,
	};
})(typeof module !== "undefined" ? require("./words.js") : Words);

if (typeof module !== "undefined")
	module.exports = Waveform;
