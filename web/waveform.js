// What a simulator reads in PWL_File1.txt: the values between "PWL(" and
// the last ")", paired as time, value, each a SPICE number or a brace
// expression over the user's .param lines. Pure functions, with no DOM in
// them; tests/waveform_test.sh judges what they give against ngspice. The
// page computes only what it knows for sure and names everything else.
"use strict";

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

// A failure that ends the reading, with the message that names its cause.
function stop(message) {
	const e = new Error(message);
	e.pwl = true;
	throw e;
}

function unsupported(what) {
	stop("la page ne calcule pas «\u00a0" + what + "\u00a0» ; le simulateur le fera.");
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
		stop("«\u00a0" + word + "\u00a0» n'est pas un nombre.");
	return sign === "-" ? -n.value : n.value;
}

// Reads an expression with + - * /, unary signs, parentheses, numbers and
// parameter names; lookup(name) gives a parameter's value. Anything else
// ends the reading, named.
function evaluate(text, lookup) {
	let at = 0;
	const skip = () => { while (at < text.length && /\s/.test(text[at])) at++; };
	const peek = () => { skip(); return text[at]; };

	function primary() {
		const c = peek();
		if (c === undefined)
			stop("l'expression «\u00a0" + text + "\u00a0» est incomplète.");
		if (c === "(") {
			at++;
			const v = sum();
			if (peek() !== ")")
				stop("l'expression «\u00a0" + text + "\u00a0» n'a pas de «\u00a0)\u00a0» après «\u00a0(\u00a0».");
			at++;
			return v;
		}
		const n = numberAt(text.slice(at));
		if (n !== null) {
			// ngspice reads mil in an expression as m, other simulators as a mil
			if (n.suffix === "mil")
				unsupported(text.slice(at, at + n.length));
			at += n.length;
			return n.value;
		}
		const name = /^[a-z_][a-z0-9_]*/i.exec(text.slice(at));
		if (name !== null) {
			at += name[0].length;
			if (peek() === "(")
				unsupported(name[0] + "(...)");
			return lookup(name[0]);
		}
		unsupported(text.slice(at).startsWith("**") ? "**" : c);
	}
	function unary() {
		const c = peek();
		if (c === "+" || c === "-") {
			at++;
			const v = unary();
			return c === "-" ? -v : v;
		}
		return primary();
	}
	function product() {
		let v = unary();
		for (;;) {
			const c = peek();
			if (c === "*" && text[at + 1] === "*")
				unsupported("**");
			if (c !== "*" && c !== "/")
				return v;
			at++;
			const r = unary();
			v = c === "*" ? v * r : v / r;
		}
	}
	function sum() {
		let v = product();
		for (;;) {
			const c = peek();
			if (c !== "+" && c !== "-")
				return v;
			at++;
			const r = product();
			v = c === "+" ? v + r : v - r;
		}
	}

	const v = sum();
	if (peek() !== undefined)
		unsupported(text.slice(at).startsWith("**") ? "**" : text[at]);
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
			stop("la ligne «\u00a0" + line + "\u00a0» n'est pas une ligne .param.");
		let rest = line.slice(m[0].length);
		for (;;) {
			rest = rest.replace(/^[\s,]+/, "");
			if (rest === "")
				break;
			const pair = /^([a-z_][a-z0-9_]*)\s*=\s*/i.exec(rest);
			if (pair === null)
				stop("«\u00a0" + rest + "\u00a0» n'est pas de la forme nom=valeur.");
			rest = rest.slice(pair[0].length);
			let value;
			if (rest[0] === "{" || rest[0] === "'") {
				const end = rest.indexOf(rest[0] === "{" ? "}" : "'", 1);
				if (end === -1)
					stop("la valeur de " + pair[1] + " n'est pas fermée.");
				value = rest.slice(1, end);
				rest = rest.slice(end + 1);
			} else {
				value = /^[^\s,]*/.exec(rest)[0];
				rest = rest.slice(value.length);
			}
			if (value.trim() === "")
				stop("le paramètre " + pair[1] + " n'a pas de valeur.");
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
			stop("les paramètres se définissent l'un par l'autre : " + cycle.concat(p.name).join(" → ") + ".");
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
		stop("le fichier n'a pas de PWL( ... ).");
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
				stop("l'accolade de «\u00a0" + list.slice(from, from + 40) + "\u00a0» n'est pas fermée.");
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

// A number with SI prefixes and a decimal comma, for the chart and the
// messages.
function si(x, unit) {
	const french = (v) => String(v).replace(".", ",");
	if (x === 0 || !isFinite(x))
		return french(x) + "\u00a0" + unit;
	const prefixes = [[1e12, "T"], [1e9, "G"], [1e6, "M"], [1e3, "k"], [1, ""], [1e-3, "m"],
		[1e-6, "µ"], [1e-9, "n"], [1e-12, "p"], [1e-15, "f"]];
	for (const [scale, prefix] of prefixes)
		if (Math.abs(x) >= scale * 0.9999999)
			return french(Number((x / scale).toPrecision(6))) + "\u00a0" + prefix + unit;
	return french(x.toExponential(3)) + "\u00a0" + unit;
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
		if (!e.pwl)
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
		if (!e.pwl)
			throw e;
		problems.push(e.message);
	}
	if (missing.length > 0)
		problems.unshift((missing.length === 1 ? "paramètre non défini : " : "paramètres non définis : ") +
			missing.join(", ") + ".");
	if (problems.length > 0)
		return { points: [], problems };
	if (values.length % 2 !== 0)
		return { points: [], problems: ["un nombre impair de valeurs (" + values.length +
			") : le dernier temps, «\u00a0" + values[values.length - 1] + "\u00a0», n'a pas de valeur."] };

	const points = [];
	for (let i = 0; i < values.length; i += 2) {
		const relative = reading === READING_STEP && values[i][0] === "+" && points.length > 0;
		const t = relative ? points[points.length - 1][0] + numbers[i] : numbers[i];
		points.push([t, numbers[i + 1]]);
	}
	for (let i = 1; i < points.length; i++)
		if (!(points[i][0] > points[i - 1][0]))
			problems.push("le point " + (i + 1) + " est au temps " + si(points[i][0], "s") +
				", qui ne suit pas celui du point " + i + " (" + si(points[i - 1][0], "s") + ").");
	if (problems.length > 0 && reading === READING_ABSOLUTE)
		problems.push("ngspice en avertit (« non-increasing PWL time points »), puis simule une autre " +
			"forme d'onde, ou s'arrête sur « breakpoint in the past ».");
	return { points: problems.length > 0 ? [] : points, problems };
}

// The points file: one point a line, time and value in absolute seconds,
// as LTspice's PWL file= reads them.
function pointsFile(points) {
	return points.map(([t, v]) => t + " " + v).join("\n") + "\n";
}

if (typeof module !== "undefined")
	module.exports = {
		READING_STEP, READING_ABSOLUTE, CHART_MOST_POINTS, numberAt, wordValue, evaluate, readParams,
		parameterLookup, pwlValues, si, waveform, pointsFile,
	};
