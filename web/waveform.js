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

	// Above this many points the chart is no longer quick; the points file is
	// still offered.
	const CHART_MOST_POINTS = 20000;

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

	// What stands at the position is outside the grammar.
	function unsupportedHere(r) {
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

	// The .param lines: a map from each lowercase name to its value's text.
	// Comment lines (*) and blank lines are skipped, and a line that starts
	// with + continues the one before it.
	function readParams(text) {
		const lines = [];
		for (const raw of text.split(/\r?\n/)) {
			const line = raw.trim();
			if (line === "" || line.startsWith("*"))
				continue;
			if (line.startsWith("+") && lines.length > 0)
				lines[lines.length - 1] += " " + line.slice(1);
			else
				lines.push(line);
		}
		const params = new Map();
		for (const line of lines) {
			const m = /^\.param\b/i.exec(line);
			if (m === null)
				stop(Words.wave.notParamLine(line));
			let rest = line.slice(m[0].length);
			for (;;) {
				rest = rest.replace(/^[\s,]+/, "");
				if (rest === "")
					break;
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
				}
				if (value.trim() === "")
					stop(Words.wave.noValue(pair[1]));
				params.set(pair[1].toLowerCase(), { name: pair[1], text: value });
			}
		}
		return params;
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

	// The values of the file's PWL list, each as written: a brace group kept
	// whole, or a word between blanks or commas.
	function pwlValues(fileText) {
		const start = fileText.indexOf("PWL(");
		const end = fileText.lastIndexOf(")");
		if (start === -1 || end < start)
			stop(Words.wave.noPwl);
		const list = fileText.slice(start + 4, end);
		const values = [];
		const blanks = /[\s,]*/y, word = /[^\s,{]+/y, brace = /[{}]/g;
		let at = 0;
		for (;;) {
			blanks.lastIndex = at;
			blanks.exec(list);
			at = blanks.lastIndex;
			if (at >= list.length)
				break;
			const from = at;
			if (list[at] === "{") {
				let depth = 0;
				brace.lastIndex = at;
				for (let m; (m = brace.exec(list)) !== null;) {
					depth += m[0] === "{" ? 1 : -1;
					if (depth === 0)
						break;
				}
				if (depth > 0)
					stop(Words.wave.unclosedBrace(list.slice(from, from + 40)));
				at = brace.lastIndex;
			} else {
				word.lastIndex = at;
				word.exec(list);
				at = word.lastIndex;
			}
			values.push(list.slice(from, at));
		}
		return values;
	}

	// The points the file describes in a reading, from the parameters' text:
	// { points: [[t, v], ...], problems: [] }, or no points and every problem
	// that forbids them, each a line that names its place.
	function waveform(fileText, paramsText, reading) {
		let params, values;
		try {
			params = readParams(paramsText);
			values = pwlValues(fileText);
		} catch (e) {
			if (!(e instanceof WaveformError))
				throw e;
			return { points: [], problems: [e.message] };
		}
		const { lookup, missing } = parameterLookup(params);
		const problems = [];
		const numbers = [];
		try {
			for (const text of values)
				numbers.push(text[0] === "{" ? evaluate(text.slice(1, -1), lookup) : wordValue(text));
		} catch (e) {
			if (!(e instanceof WaveformError))
				throw e;
			problems.push(e.message);
		}
		if (missing.length > 0)
			problems.unshift(Words.wave.undefined(missing));
		if (problems.length > 0)
			return { points: [], problems };
		if (values.length % 2 !== 0)
			return { points: [], problems: [Words.wave.oddCount(values.length, values[values.length - 1])] };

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
		return { points: problems.length > 0 ? [] : points, problems };
	}

	// The points file: one point a line, time and value in absolute seconds,
	// as LTspice's PWL file= reads them.
	function pointsFile(points) {
		return points.map(([t, v]) => t + " " + v).join("\n") + "\n";
	}

	return {
		READING_STEP, READING_ABSOLUTE, CHART_MOST_POINTS, WaveformError, numberAt, wordValue, evaluate,
		readParams, parameterLookup, pwlValues, waveform, pointsFile,
	};
})(typeof module !== "undefined" ? require("./words.js") : Words);

if (typeof module !== "undefined")
	module.exports = Waveform;
