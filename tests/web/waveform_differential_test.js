// The page's ngspice reading against ngspice 39 itself, on random inputs:
// a seeded generator makes .param sets (numbers, suffixes, expressions,
// signs, comments, continuation lines, filler elements, .end) and PWL
// bodies in pwlgen's layout; waveform.js reads each in node, and ngspice -b
// reads the same netlist, gives its source's points (@v1[coeffs], 17
// digits) and simulates it (v(1) at every corner). Where the page draws,
// its points must be ngspice's to 12 significant digits; where it draws
// nothing, what its words say ngspice does must be what ngspice does
// (stops, never ends, simulates), and the messages they quote of it, where
// they say it stops, its own; no sentence may show NaN or an infinity.
// Each case has a timeout, since some
// inputs hang ngspice; every disagreement fails, shrunk to the smallest
// input that still disagrees.
//   node waveform_differential_test.js
//   PWLGEN_DIFF_SEED=7 PWLGEN_DIFF_COUNT=5000 PWLGEN_DIFF_JOBS=12 node waveform_differential_test.js
//   PWLGEN_DIFF_SHOW_REFUSED=1 lists the cases ngspice simulates cleanly and the page refuses, each with
//   the rule it states there (RULES below), or "the rest"
"use strict";

const test = require("./case.js");
const assert = require("node:assert");
const { at } = require("./samples.js");
const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const Waveform = require("../../web/waveform.js");
const Dialect = require("../../web/dialect.js");
const Words = require("../../web/words.js");

const SEED = Number(process.env.PWLGEN_DIFF_SEED || 20261224);
const COUNT = Number(process.env.PWLGEN_DIFF_COUNT || 400);
const JOBS = Number(process.env.PWLGEN_DIFF_JOBS || Math.max(2, Math.min(8, os.cpus().length - 1)));
const TIMEOUT_MS = Number(process.env.PWLGEN_DIFF_TIMEOUT_MS || 5000);
const DIGITS = 1e-12;          // 12 significant digits, of the largest value of the same kind
const SHRINK_RUNS = 300;       // ngspice runs spent on shrinking one disagreement
const SHRINK_MOST = 5;         // disagreements shrunk; the others are listed as they came
// lists the cases that ngspice simulates with no error and no warning and the page refuses
const SHOW_REFUSED = process.env.PWLGEN_DIFF_SHOW_REFUSED === "1";

// The refusals that the page makes by a rule it states, where ngspice 39
// simulates with no error and no warning but computes a value at random,
// otherwise from one run to the next, or not the one arithmetic gives:
// [name, the rule's sentences], each matched with its words in place of
// the texts it names (any digits where it counts). The cases that ngspice
// simulates cleanly and the page refuses are counted by these rules, and
// the rest apart, over the cases whose value ngspice does not draw at
// random: the rest is what the page should draw.
const RANDOM = "random";
const RULES = (() => {
	const W = Words.wave, M = "\u0001";
	const shape = (text) => new RegExp(text.split(M).map((part) => part.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")
		.replace(/\d+/g, "\\d+")).join("[^]*"));
	return [[RANDOM, W.ngspiceRandom(M), W.ngspiceRandomSelf(M)], ["limit(), otherwise from run to run", W.ngspiceUnstable(M)],
		["a ternary in a first branch, not arithmetic's value", W.ngspiceNestedTernary(M)],
		["a ? with no :", W.ngspiceTernaryAlone(M, M)], ["a lone =", W.ngspiceLoneEquals(M, M)],
		["a comma in parentheses", W.ngspiceCommaInParentheses(M, M)], ["two signs", W.twoSigns(M, M)],
		["a minus after an operator", W.minusAfterOperator(M, M)],
		["an argument count", W.arity(M, 2, 1, true), W.arity(M, 1, 2, true)], ["a function's name", W.functionName(M)]]
		.map(([name, ...texts]) => [name, texts.map(shape)]);
})();
const ruleOf = (problem) => (RULES.find(([, shapes]) => shapes.some((re) => re.test(problem))) || [null])[0];

// A seeded generator, so that a failure comes back with its seed.
function random(seed) {
	let s = seed >>> 0;
	return () => {
		s = (s + 0x6d2b79f5) >>> 0;
		let t = s;
		t = Math.imul(t ^ (t >>> 15), t | 1);
		t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
		return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
	};
}

// The expression language's pieces that its rows below draw from.
// each function with arguments at its domain's edges, and within it
const DOMAINS = { abs: ["-3", "0"], sqrt: ["-1", "0", "2", "-0.5"], exp: ["709", "710", "-1000", "1"],
	ln: ["0", "-1", "10"], log: ["0", "-1", "100"], log10: ["0", "1000", "-2"], sin: ["1", "1e300"],
	cos: ["0", "3"], tan: ["1", "1.5"], asin: ["1", "-1.5", "0.5"], acos: ["2", "-1", "-0.5"],
	atan: ["1", "1/0"], arctan: ["1"], sinh: ["-1", "710"], cosh: ["1", "711"], tanh: ["0.5", "1000"],
	asinh: ["1", "-1e300"], acosh: ["0.5", "1", "2"], atanh: ["1", "0.5", "2", "-1"],
	floor: ["-2.5", "2.999"], ceil: ["-2.5", "2.1"], int: ["-2.5", "2.7", "1/0"],
	nint: ["2.5", "-2.5", "3.5", "-0.5", "1.5"], sgn: ["-3", "0", "1m"], sqr: ["3", "1e200", "-2"] };
const FUNCTIONS = Object.keys(DOMAINS);
const EDGES = ["0", "-1", "1", "2.5", "-2.5", "0.5", "3.5", "1.5", "-0.5", "1000", "710", "709", "1e200", "2"];
const COMPARISONS = [">", "<", "==", "!=", "<>", ">=", "<=", "="];

// The generator's construct classes, each a place where ngspice 39 reads
// otherwise than arithmetic or than LTspice: one row each, with where it
// goes, its weight among the rows of that place, and what it writes, made
// with the generator's helpers g (pick, digits, number, operand,
// expression, names). The places: "number" (an odd number), "operand" (an
// odd operand of an expression), "operator" (an odd operator between two
// operands, written with the right one), "language" (an operand in the
// expression language, made with depth, names and the .func calls too),
// "tail" (what ends an expression), "name" (a parameter's name), "separator" (between the
// pairs of a .param line), "end" (what ends a .param line), "filler" (a
// line among the .param lines) and "word" (a word of the PWL body in
// place of a value). A new class is a row here.
const CLASSES = [
	// numbers
	{ name: "a decimal point", at: "number", make: (g) => g.digits() + "." + g.digits() },
	{ name: "no digit before the point", at: "number", make: (g) => "." + g.digits() },
	{ name: "an exponent", at: "number", make: (g) => g.digits() + "e" + g.pick(["", "-", "+"]) + g.pick(["1", "3", "2"]) },
	{ name: "an e with no digits (7en)", at: "number", make: (g) => g.digits() + "e" + g.pick(["n", "k", "m", "u"]) },
	{ name: "a suffix as the point (4k7)", at: "number", make: (g) => g.digits() + g.pick(["k", "m", "u", "meg"]) +
		g.digits() },
	{ name: "hexadecimal", at: "number", make: (g) => "0x" + g.pick(["10", "1f", "A"]) },
	{ name: "a point, then a suffix (18.u)", at: "number", make: (g) => g.digits() + "." + g.pick(["u", "m", "k"]) },
	{ name: "a suffix in any case, a unit", at: "number", weight: 2, make: (g) => g.digits() + g.pick(["k", "m", "u",
		"n", "p", "meg", "MEG", "K", "M", "mil", "\u00b5", "\u03bc", "f", "g", "t", "V", "ms", "us"]) },
	{ name: "the same time written two ways", at: "number", make: (g) => g.pick(["346.907u", "0.346907m", "300m",
		"0.3", "1.7m", "0.0017", "100u", "0.1m"]) },
	// operands and operators
	{ name: "a sign", at: "operand", weight: 3, make: (g, depth, names) => g.pick(["-", "- ", "+"]) +
		g.operand(depth + 1, names) },
	{ name: "two signs in a row", at: "operand", make: (g, depth, names) => g.pick(["--", "+-", "-+", "++"]) +
		g.operand(depth + 1, names) },
	{ name: "a sign after an operator", at: "operator", weight: 6, make: (g) => g.pick(["*-", "-+", "+-", "--", "/-",
		"*+"]) },
	{ name: "a power operator", at: "operator", weight: 2, make: (g) => g.pick(["**", "^"]) },
	{ name: "a modulo", at: "operator", make: () => "%" },
	{ name: "a comparison", at: "operator", weight: 2, make: (g) => g.pick([">", "=="]) },
	{ name: "a Boolean operator", at: "operator", weight: 2, make: (g) => g.pick(["&&", "||"]) },
	// the expression language, in a share of the operands (g.arg: an edge of
	// a function's domain or an expression; g.condition: a comparison)
	{ name: "a function at its domain's edges", at: "language", weight: 2, make: (g, d, n, f) => {
		const name = g.pick(FUNCTIONS);
		return name + "(" + (g.random() < 0.7 ? g.pick(DOMAINS[name]) : g.arg(d, n, f)) + ")";
	} },
	{ name: "a domain error, or its edge", at: "language", make: (g) => g.pick(["sqrt(-1)", "sqrt(-0.5)", "log(0)",
		"ln(-1)", "acos(2)", "asin(-1.5)", "atanh(1)", "acosh(0.5)", "log10(-2)", "sqrt(2)", "acos(1)"]) },
	{ name: "where ngspice's functions differ from their namesakes", at: "language", make: (g) => g.pick(["pwr(-2,3)",
		"pwr(-8,1/3)", "pow(-2,3)", "log(100)", "log(2.5)", "int(-2.5)", "int(-0.5)", "nint(-2.5)", "sqr(-3)"]) },
	{ name: "rounding half-way", at: "language", make: (g) => g.pick(["nint", "int", "floor", "ceil"]) + "(" +
		g.pick(["", "-"]) + g.pick(["0", "1", "2", "3", "7"]) + ".5)" },
	{ name: "a ternary in a ternary's first branch", at: "language", make: (g) => "(" + g.pick(["1", "0", "2>1"]) +
		" ? " + g.pick(["0", "1"]) + " ? " + g.number() + " : " + g.number() + " : " + g.number() + ")" },
	{ name: "a lone = before a number or a name", at: "language", make: (g, d, n) => "(" + g.pick(["2", "a", "dt"]) +
		"=" + g.pick(["2", "1m", g.pick(n), "(2)"]) + ")" + g.pick(["", "+1", " ? 5 : 6"]) },
	{ name: "a function of two arguments", at: "language", make: (g, d, n, f) => g.pick(["pow", "pwr", "min", "max"]) +
		"(" + g.pick(["-2", "0.5", "3", "0", g.arg(d, n, f)]) + "," + g.pick(["2", "3", "0.5", "-1", g.arg(d, n, f)]) + ")" },
	{ name: "a power of a negative base", at: "language", make: (g) => "(" + g.pick(["-2", "-0.5", "-1", "2", "0"]) +
		")" + g.pick(["**", "^"]) + g.pick(["2", "3", "0.5", "-1", "(10**400)", "1.5"]) },
	{ name: "powers' precedence and overflow", at: "language", make: (g) => g.pick(["-2**2", "2**3**2", "2^3^2",
		"0.5**(10**400)", "1**(10**400)", "2*-3**2", "2**-1", "-3**2", "2 - -3**2", "2**-2**2"]) },
	{ name: "a ternary", at: "language", make: (g, d, n, f) => "(" + g.condition(d, n, f) + " ? " +
		g.operand(d + 1, n, f) + " : " + g.operand(d + 1, n, f) + ")" },
	{ name: "a comparison's value", at: "language", make: (g, d, n, f) => "(" + g.condition(d, n, f) + ")" },
	{ name: "ternary_fcn", at: "language", make: (g, d, n, f) => "ternary_fcn(" + g.condition(d, n, f) + "," +
		g.arg(d, n, f) + "," + g.arg(d, n, f) + ")" },
	{ name: "the random functions and limit()", at: "language", make: (g) => g.pick(["agauss(1,0.1,3)", "aunif(1,0.1)",
		"gauss(1,0.1,3)", "unif(1,0.1)", "limit(5,0,2)", "agauss(1,0,3)"]) },
	{ name: "what ngspice 39 lacks or reads otherwise", at: "language", make: (g) => g.pick(["pi", "time", "temper",
		"hertz", "atan2(1,1)", "if(1,2,3)", "sqrt(4,9)", "pow(2)", "max(5)", "ternary_fcn(1,2)", "1 ? 2",
		"1 ? 0 ? 7 : 8 : 9", "!-2", "1&0"]) },
	{ name: "chained ternaries, short circuits, Booleans, modulo", at: "language", make: (g) => "(" +
		g.pick(["1 ? 2 : 3 ? 4 : 5", "0 ? 1 : 0 ? 2 : 3", "1 ? 2 : 1/0", "1 || 1/0", "0 && sqrt(-1)", "!0+1", "!1==0",
			"7%3", "-7%3", "2*7%3"]) + ")" },
	{ name: "a call of a .func line", at: "language", make: (g, d, n, f) => (f.length > 0 ? g.pick(f) :
		g.pick(FUNCTIONS) + "(" + g.arg(d, n, f) + ")") },
	// ends of expressions
	{ name: "a decimal comma", at: "tail", make: () => ",5" },
	{ name: "two operands side by side", at: "tail", make: () => " 1" },
	{ name: "a $", at: "tail", make: () => "$x" },
	{ name: "a power", at: "tail", make: (g) => g.pick(["**2", "^2"]) },
	{ name: "a division by zero", at: "tail", make: () => "1/0" },
	// names
	{ name: "a plain name", at: "name", weight: 6, make: (g) => g.pick(["a", "b", "c", "x1", "Unom", "dt", "U1", "U2"]) },
	{ name: "a suffix's name", at: "name", make: (g) => g.pick(["u", "k", "m"]) },
	{ name: "a function's name", at: "name", make: (g) => g.pick(["pow", "nint", "sqrt", "if"]) },
	{ name: "a keyword of a source's line", at: "name", make: (g) => g.pick(["ac", "AC", "dc"]) },
	// .param lines
	{ name: "a comma after a value", at: "separator", make: (g) => g.pick([",", ", "]) },
	{ name: "a comma after a blank", at: "separator", make: (g) => g.pick([" ,", " , "]) },
	{ name: "a trailing comma", at: "end", weight: 2, make: (g) => g.pick([",", ",$ note", ", $ note"]) },
	{ name: "an inline comment", at: "end", weight: 2, make: (g) => g.pick([" $ note", " ; note", " // note", ";b=7"]) },
	{ name: "an unclosed brace", at: "end", make: (g) => " q={" + g.pick(["3+a", "2*dt", "1"]) },
	{ name: "a filler element", at: "filler", weight: 2, make: (g) => g.pick(["Rfill 1 0 1k", "Cfill 1 0 1u ; load",
		"Rfill2 1 0\n+ 2k", "* comment", ".tran 1m 10m"]) },
	{ name: "a subcircuit", at: "filler", make: () => ".subckt sub p q\n.param s=1\nRs p q 1k\n.ends" },
	{ name: "an element's parameters on a + line", at: "filler", make: (g) => "C4 y 0 1u\n+ ic=0" +
		g.pick(["", "\n+ AeBaecd=277u", " m=1", " foo=2"]) },
	// the PWL body
	{ name: "a d exponent", at: "word", make: (g) => g.digits() + g.pick(["d3", "d", "dk", "d2k", "D1"]) },
	{ name: "a lone word: an odd count", at: "word", make: (g) => g.number() + " " + g.number() },
];

// The rows of a place, picked by weight.
function fromClass(r, at, ...args) {
	const rows = CLASSES.filter((c) => c.at === at);
	let k = r.random() * rows.reduce((n, c) => n + (c.weight || 1), 0);
	const row = rows.find((c) => (k -= c.weight || 1) < 0) || rows[rows.length - 1];
	return row.make(r, ...args);
}

// The generator: a case is { lines, pairs }, the parameters' lines and the
// phrase's (value, time) pairs between pwlgen's opening and closing.
function generator(random) {
	const g = { random };
	const pick = g.pick = (list) => list[Math.floor(random() * list.length)];
	const chance = (p) => random() < p;
	// half the cases use none of the odd forms, so that most of them draw
	let odd = 1;
	const oddly = (p) => random() < p * odd;
	// a quarter of the others use the expression language, in plain forms
	// around it, so that its values are drawn and held to ngspice's
	let lang = 0;
	const digits = g.digits = () => pick(["1", "2", "3", "5", "10", "25", "0", "7", "12", "100"]);

	const number = g.number = () => (!oddly(0.4) ? digits() + pick(["", "", "k", "m", "u", "n", "meg", "1", ".5"]) :
		fromClass(g, "number"));

	// an operand, the expression language in a share of them, at "language"
	const operand = g.operand = (depth, names, functions = g.functions) => {
		const k = random();
		if (random() < (odd ? 0.08 : 0.35 * lang) && depth <= 2)
			return fromClass(g, "language", depth, names, functions);
		if (k < 0.35 || depth > 2)
			return number();
		if (k < 0.7)
			return pick(names);
		if (k < 0.8)
			return oddly(0.3) ? fromClass(g, "operand", depth, names, functions) : pick(["-", "- ", "+"]) +
				operand(depth + 1, names, functions);
		return "(" + expression(depth + 1, names, functions) + ")";
	};

	const expression = g.expression = (depth, names, functions = g.functions) => {
		let e = operand(depth, names, functions);
		const n = Math.floor(random() * 3);
		for (let i = 0; i < n; i++) {
			const op = !oddly(0.15) ? pick(["+", "-", "*", "/", " - ", " * ", " + "]) : fromClass(g, "operator");
			e += op + operand(depth + 1, names, functions);
		}
		if (oddly(0.03))
			e += fromClass(g, "tail");
		return e;
	};

	// an argument of a function: an edge of its domain, or an expression
	g.arg = (depth, names, functions) => (chance(0.5) ? pick(EDGES) : expression(depth + 1, names, functions));
	g.condition = (depth, names, functions) => {
		const c = operand(depth + 1, names, functions) + pick(COMPARISONS) + operand(depth + 1, names, functions);
		if (chance(0.2))
			return c + pick([" && ", " || ", "&&", "||"]) + operand(depth + 1, names, functions) + pick(COMPARISONS) +
				number();
		return chance(0.1) ? "!" + c : c;
	};

	function value(names, functions = g.functions) {
		const k = random();
		if (k < 0.45)
			return number();
		if (k < 0.85)
			return "{" + expression(0, names, functions) + "}";
		return expression(0, names, functions).replace(/\s/g, "");
	}

	function paramCase() {
		const lines = [];
		const defined = [];
		// .func lines, and the calls that the values may make of them
		const functions = [];
		g.functions = functions;
		if (oddly(0.15) || (lang && chance(0.3))) {
			lines.push(pick([".func f(x) {x*2+1}", ".func f(x) = x*x", ".func f(x) x-1"]));
			functions.push("f(2)", "f(-1)", "f(dt/1m)");
			if (chance(0.5)) {
				lines.push(".func g(x,y) {x-y*2}");
				functions.push("g(3,1)", "g(f(1),Unom)", "g(5)");
			}
		}
		const base = [["Unom", pick(["5", "3.3", "1.8", "12"])], ["pst_rst_dly", pick(["1m", "2m", "0.5m", "1.5m"])],
			["dt", pick(["1m", "0.5m", "2m", "100u", "{1m}"])]];
		const pairs = base.map(([n, v]) => n + "=" + v);
		// an unused parameter of a random function, which ngspice 39 leaves
		// uncomputed, whatever it holds
		if (lang && chance(0.2))
			pairs.push("rnd={" + pick(["agauss(1,0.1,3)", "unif(1,0.1)", "limit(5,0,2)"]) +
				pick(["+zz", "+!-2", "*(1 2)", "+sqrt(4,9)", ""]) + "}");
		defined.push("Unom", "pst_rst_dly", "dt");
		g.names = defined;
		const extra = Math.floor(random() * 5);
		for (let i = 0; i < extra; i++) {
			const name = odd ? fromClass(g, "name") : pick(["a", "b", "c", "x1", "U1", "U2"]);
			const v = value(defined.length > 0 ? defined : ["a"], functions);
			pairs.push(name + pick(["=", "=", " = "]) + v);
			defined.push(name);
		}
		// the pairs over one to three lines, with continuations and comments
		let line = pick([".param", ".PARAM", ".param", ".Param"]);
		for (const p of pairs) {
			if (chance(0.15)) {
				lines.push(line);
				if (chance(0.2))
					lines.push(pick(["* a comment", "; a comment", "", "$ a note"]));
				line = chance(0.5) ? "+" : ".param";
			}
			line += (!oddly(0.1) ? pick([" ", "  ", "\t"]) : fromClass(g, "separator")) + p;
		}
		if (oddly(0.05))
			line += fromClass(g, "end");
		lines.push(line);
		// filler lines where no + line follows them, comments between or not
		const before = lines.map((l, k) => k).filter((k) => /^\.param/i.test(lines[k])).concat(lines.length);
		if (chance(0.2))
			lines.splice(pick(before), 0, fromClass(g, "filler"));
		// ngspice 39 reads on past .end
		if (chance(0.1)) {
			lines.push(".end");
			if (chance(0.6))
				lines.push(".param " + pick(["Unom", "dt", "pst_rst_dly"]) + "=" + pick(["2", "3m", "0.25m", "7"]));
		}
		if (chance(0.1))
			lines.push(".param " + fromClass(g, "name") + "=" + value(defined, functions));
		// a short line of one pair, where a comma or a brace may end it
		if (oddly(0.05))
			lines.push(".param " + pick(["e1", "e2"]) + "=" + number() + fromClass(g, "end"));
		return { lines, names: defined, functions };
	}

	return () => {
		odd = chance(0.5) ? 1 : 0;
		lang = !odd && chance(0.6) ? 1 : 0;
		const { lines, names, functions } = paramCase();
		const pairs = [];
		// the language's cases: one or two pairs, most of them one of its rows
		const n = 1 + Math.floor(random() * (lang ? 2 : 4));
		for (let j = 1; j <= n; j++) {
			const v = lang && chance(0.8) ? "{" + fromClass(g, "language", 1, names, functions) + "}" :
				oddly(0.05) ? fromClass(g, "word") : chance(0.5) ? "{" + expression(1, names, functions) + "}" :
					value(names, functions);
			const t = chance(0.85) ? "{pst_rst_dly+" + j + "*dt}" : pick(["+1m", j + "m", "{pst_rst_dly+" + j + "m}",
				(j + 1) + "m" + pick(["", "s", "-1"]), "{pst_rst_dly+" + j + "*" + number() + "}"]);
			pairs.push([v, t]);
		}
		return { lines, pairs };
	};
}

const bodyOf = (c) => "0 {Unom} {pst_rst_dly }\n" + c.pairs.map(([v, t]) => v + " " + t).join("\n") +
	"\n{Unom} +40 {Unom}";
const paramsOf = (c) => c.lines.join("\n");
const shown = (c) => JSON.stringify(paramsOf(c)) + ", PWL(" + JSON.stringify(bodyOf(c)) + ")";

// ngspice -b on the case: its coefficients, the transient's samples,
// whether it warned, hung, or stopped.
function ngspice(c, work) {
	return new Promise((resolve) => {
		const dir = fs.mkdtempSync(path.join(work, "c"));
		const netlist = ["* differential case", "V1 1 0 PWL(" + bodyOf(c).replace(/\n/g, " ") + ")", "R1 1 0 1",
			".control", "set numdgt=17", "let c = @v1[coeffs]", "print c",
			// the last time, before the lone last value of an odd count
			"let n = length(c)", "let tl = c[n - 2 - (n - 2*floor(n/2))]",
			"let ts = tl/200", "tran $&ts $&tl", "wrdata tran.txt v(1)", ".endc", paramsOf(c), ".end", ""];
		fs.writeFileSync(path.join(dir, "case.cir"), netlist.join("\n"));
		const child = spawn("ngspice", ["-b", "case.cir"], { cwd: dir, stdio: ["ignore", "pipe", "pipe"] });
		let out = "";
		child.stdout.on("data", (d) => { out += d; });
		child.stderr.on("data", (d) => { out += d; });
		let hung = false;
		const timer = setTimeout(() => { hung = true; child.kill("SIGKILL"); }, TIMEOUT_MS);
		child.on("close", () => {
			clearTimeout(timer);
			const coeffs = [...out.matchAll(/^\d+\t(\S+)\t$/mg)].map((m) => Number(m[1]));
			const file = path.join(dir, "tran.txt");
			const samples = fs.existsSync(file) ? fs.readFileSync(file, "utf8").trim().split("\n")
				.filter((l) => l.trim() !== "").map((l) => l.trim().split(/\s+/).map(Number)) : [];
			fs.rmSync(dir, { recursive: true, force: true });
			resolve({ hung, coeffs, samples, warned: /non-increasing PWL|breakpoint in the past/.test(out),
				stopped: !hung && coeffs.length === 0, clean: !hung && coeffs.length > 0 && !/warning|error/i.test(out),
				said: out });
		});
	});
}

// The words the page quotes, each «\u00a0X\u00a0», are ngspice's own or a
// piece of the case, typed: its .param lines and its PWL body, blanks as
// the page writes them, a line with its + lines or without them, a long
// line cut by "…". The first of them that is neither, or null; of the
// warning of the times' order, which names two outcomes, one is enough.
function typed(c) {
	const text = paramsOf(c) + "\n" + bodyOf(c);
	return [text, text.replace(/\n\s*\+/g, " ")].map((t) => t.replace(/\s+/g, " "));
}
function unsaid(text, ng, c) {
	const quotes = [...text.matchAll(/«\u00a0(.+?)\u00a0»/g)].map((m) => m[1]);
	const piece = (q) => typed(c).some((t) => t.includes(q.replace(/\s+/g, " ").replace(/…$/, "")));
	const missing = quotes.filter((q) => !ng.said.includes(q) && !piece(q));
	return missing.length > 0 && (missing.length === quotes.length || !/non-increasing/.test(text)) ? missing[0] : null;
}

// A sentence that shows a value that is no number to the user (NaN,
// Infinity, nan, inf), outside the user's own text (quoted with no-break
// blanks), or null.
function notANumberShown(sentences) {
	const ours = (t) => t.replace(/«\u00a0[^«»]*\u00a0»/g, "");
	return sentences.find((t) => /(?<!\w)(?:nan|inf|infinity)(?!\w)/i.test(ours(t))) || null;
}

// What the page says of the case, and whether ngspice bears it out (the
// words it quotes too where placed, the page's refusal one place alone):
// { kind, wrong }, kind one of agree, both refuse, page refuses, and
// wrong the disagreement, or null.
function judge(page, ng, c, placed = true) {
	const shown = notANumberShown(page.problems.concat(page.warnings));
	if (shown !== null)
		return { kind: "disagree", wrong: "the page shows a value that is no number: " + shown };
	if (page.points.length > 0) {
		if (ng.hung)
			return { kind: "disagree", wrong: "the page draws, ngspice 39 never ends" };
		if (ng.stopped)
			return { kind: "disagree", wrong: "the page draws, ngspice 39 stops:\n" + ng.said.trim().slice(-600) };
		// an odd count: ngspice holds its lone last value, which has no time
		const held = ng.coeffs.length % 2 === 1;
		if (ng.coeffs.length !== 2 * page.points.length - (held ? 1 : 0))
			return { kind: "disagree", wrong: "the page draws " + page.points.length + " points, ngspice 39 reads " +
				ng.coeffs.length + " values: " + ng.coeffs.join(" ") };
		if (ng.warned)
			return { kind: "disagree", wrong: "the page draws, ngspice 39 warns of the times' order" };
		const quote = page.warnings.map((w) => unsaid(w, ng, c)).find((q) => q !== null);
		if (quote !== undefined)
			return { kind: "disagree", wrong: "the page's warning quotes « " + quote + " », which ngspice 39 " +
				"does not print nor the case hold:\n" + ng.said.trim().slice(-400) };
		const ngOf = [ng.coeffs.filter((_, i) => i % 2 === 0), ng.coeffs.filter((_, i) => i % 2 === 1)];
		if (held)
			ngOf[1].push(ngOf[0].pop());
		for (const k of [0, 1]) {
			const page1 = page.points.map((p) => p[k]).slice(0, k === 0 && held ? -1 : undefined), ng1 = ngOf[k];
			const scale = Math.max(...page1.map(Math.abs), ...ng1.map(Math.abs));
			for (let i = 0; i < page1.length; i++)
				if (!(Math.abs(page1[i] - ng1[i]) <= DIGITS * scale))
					return { kind: "disagree", wrong: "point " + (i + 1) + "'s " + (k === 0 ? "time" : "value") +
						": the page " + page1[i] + ", ngspice 39 " + ng1[i] };
		}
		if (ng.samples.length === 0)
			return { kind: "disagree", wrong: "ngspice 39 reads the points, but its transient gives nothing:\n" +
				ng.said.trim().slice(-600) };
		const scale = Math.max(...page.points.map((p) => Math.abs(p[1])));
		// corners nearer each other than ngspice's smallest time step are
		// merged by its transient: their points are held to the coefficients
		const span = page.points[page.points.length - 1][0] - page.points[0][0];
		const apart = (i) => [i - 1, i + 1].every((k) => k < 0 || k >= page.points.length ||
			Math.abs(page.points[k][0] - page.points[i][0]) > 1e-9 * span);
		for (const [i, [t, v]] of page.points.entries()) {
			if (!apart(i))
				continue;
			const got = at(ng.samples, t);
			if (!(Math.abs(got - v) <= 1e-9 * scale))
				return { kind: "disagree", wrong: "at " + t + " s ngspice 39 simulates " + got + ", the page draws " + v };
		}
		return { kind: "agree", wrong: null };
	}
	const claim = page.ngspice;
	const says = "the page refuses (" + page.problems.join(" ") + ") and says ngspice 39 " + claim + ", ";
	const ngDid = ng.hung ? "never ends" : ng.stopped ? "stops" : "reads " + ng.coeffs.length + " values";
	const kind = ng.hung || ng.stopped ? "both refuse" : "page refuses";
	const wrong = (claim === Dialect.NG_STOPS && !ng.stopped) || (claim === Dialect.NG_HANGS && !ng.hung) ||
		(claim === Dialect.NG_COMPUTES && (ng.hung || ng.stopped)) ||
		(claim === Dialect.NG_FAILS && !ng.hung && !ng.stopped) || (claim === Dialect.NG_ODD && ng.hung) ||
		(claim === Dialect.NG_WARNS && !ng.warned && !ng.stopped) || claim === undefined;
	if (wrong)
		return { kind: "disagree", wrong: says + "but it " + ngDid + (ng.stopped ? ":\n" + ng.said.trim().slice(-400) :
			"") };
	// where the page says that ngspice stops (its first problem is the one
	// it stops on, the others say what it would do further on) or warns,
	// and it did, the words the page quotes are its own; where it says that
	// ngspice may compute another value, or does not know, ngspice may stop
	// further on, on what the page does not name
	const certain = Dialect.stops(claim) || claim === Dialect.NG_WARNS;
	const quote = placed && certain && (ng.stopped || ng.warned) ? unsaid(page.problems[claim === Dialect.NG_WARNS ?
		page.problems.length - 1 : 0], ng, c) : null;
	if (quote !== null)
		return { kind: "disagree", wrong: says + "and quotes « " + quote + " », which ngspice 39 does not " +
			"print nor the case hold:\n" + ng.said.trim().slice(-400) };
	return { kind, wrong: null };
}

// The page's reading of a case in ngspice's dialect.
const pageOf = (c) => Waveform.waveform("PWL(" + bodyOf(c) + ")", paramsOf(c), Waveform.READING_ABSOLUTE);

// Whether the page refuses the case for one of its pairs alone, so that
// the place it names is the one ngspice stops on: where two refuse, the
// page names the strongest and ngspice may stop on the first.
const oneRefused = (c) => c.pairs.filter((p) => pageOf({ ...c, pairs: [p] }).points.length === 0).length <= 1;

async function check(c, work) {
	const page = pageOf(c);
	const ng = await ngspice(c, work);
	return { ...judge(page, ng, c, oneRefused(c)), clean: ng.clean, problems: page.problems };
}

// Smaller cases than c: a line, a pair of the phrase, a word of a line
// left out, a value made 1.
function* smaller(c) {
	for (let i = 0; i < c.lines.length; i++)
		yield { ...c, lines: c.lines.filter((_, k) => k !== i) };
	for (let i = 0; i < c.pairs.length && c.pairs.length > 1; i++)
		yield { ...c, pairs: c.pairs.filter((_, k) => k !== i) };
	for (let i = 0; i < c.lines.length; i++) {
		const words = c.lines[i].split(/(?=[\s,])/);
		for (let w = 1; w < words.length; w++) {
			const lines = c.lines.slice();
			lines[i] = words.filter((_, k) => k !== w).join("");
			yield { ...c, lines };
		}
	}
	for (let i = 0; i < c.pairs.length; i++)
		for (const k of [0, 1])
			if (c.pairs[i][k] !== "1" && c.pairs[i][k] !== "{pst_rst_dly+1*dt}") {
				const pairs = c.pairs.map((p) => p.slice());
				pairs[i][k] = k === 0 ? "1" : "{pst_rst_dly+" + (i + 1) + "*dt}";
				yield { ...c, pairs };
			}
}

// Tries the smaller cases JOBS at a time and keeps the first that still
// disagrees, until none does or the runs are spent.
async function shrink(c, work) {
	let runs = 0;
	for (let progress = true; progress && runs < SHRINK_RUNS;) {
		progress = false;
		const candidates = [...smaller(c)];
		for (let from = 0; from < candidates.length && runs < SHRINK_RUNS && !progress; from += JOBS) {
			const batch = candidates.slice(from, from + JOBS);
			runs += batch.length;
			const kinds = await Promise.all(batch.map((s) => check(s, work)));
			const k = kinds.findIndex((j) => j.kind === "disagree");
			if (k !== -1) {
				c = batch[k];
				progress = true;
			}
		}
	}
	return c;
}

// bounded by every case running into ngspice's own timeout, a minute more
test("the ngspice reading against ngspice 39: seed " + SEED + ", " + COUNT + " cases",
	{ timeout: Math.ceil(COUNT / JOBS) * TIMEOUT_MS + 60000 }, async (t) => {
	const work = fs.mkdtempSync(path.join(os.tmpdir(), "pwlgen-diff-"));
	const next = generator(random(SEED));
	const cases = Array.from({ length: COUNT }, next);
	const counts = { agree: 0, "both refuse": 0, "page refuses": 0, disagree: 0 };
	// the cases that ngspice simulates with no error and no warning, and
	// those of them that the page refuses
	const clean = { simulated: 0, refused: 0, rest: 0, byRule: new Map(RULES.map(([name]) => [name, 0])) };
	const disagreements = [];
	let taken = 0;
	async function worker() {
		while (taken < cases.length) {
			const i = taken++;
			const j = await check(cases[i], work);
			counts[j.kind]++;
			clean.simulated += j.clean ? 1 : 0;
			if (j.clean && j.kind === "page refuses") {
				clean.refused++;
				const rule = ruleOf(j.problems[0]);
				if (rule !== null)
					clean.byRule.set(rule, clean.byRule.get(rule) + 1);
				else
					clean.rest++;
				if (SHOW_REFUSED)
					console.log("# refused, where ngspice 39 simulates cleanly: case " + i + " (" + (rule || "the rest") +
						"): " + shown(cases[i]) + "\n#   " + j.problems[0]);
			}
			if (j.kind === "disagree")
				disagreements.push({ i, c: cases[i], wrong: j.wrong });
		}
	}
	try {
		await Promise.all(Array.from({ length: JOBS }, worker));
		disagreements.sort((a, b) => a.i - b.i);
		const found = [];
		for (const [k, d] of disagreements.entries()) {
			const c = k < SHRINK_MOST ? await shrink(d.c, work) : d.c;
			const j = await check(c, work);
			found.push("case " + d.i + (k < SHRINK_MOST ? ", shrunk" : "") + ": " + shown(c) + "\n  " +
				(j.wrong || d.wrong));
		}
		const share = (n, of) => (100 * n / Math.max(1, of)).toFixed(1) + "%";
		const drawn = clean.simulated - clean.byRule.get(RANDOM);
		const figure = Object.entries(counts).map(([k, n]) => k + ": " + n).join(", ") + "; of the " +
			clean.simulated + " cases ngspice 39 simulates with no error and no warning, the page refuses " +
			clean.refused + " (" + share(clean.refused, clean.simulated) + "): by a stated rule " +
			[...clean.byRule].map(([name, n]) => name + " " + n).join(", ") + "; the rest " + clean.rest + ", " +
			share(clean.rest, drawn) + " of the " + drawn + " whose value ngspice 39 does not draw at random";
		t.diagnostic(figure);
		console.log("# " + figure);
		// each in full, since the assertion's own text is cut
		for (const f of found)
			console.log("# " + f.split("\n").join("\n#   "));
		assert.deepStrictEqual(found, []);
	} finally {
		fs.rmSync(work, { recursive: true, force: true });
	}
});
