// How waveform.js reads a PWL list and .param lines, called in node: each
// row gives an input and the whole result, a value or the message that
// stops the reading. ngspice judges the same functions through the page in
// waveform_test.js; these rows name the grammar's cases one by one.
//   node [--test-name-pattern=PATTERN] waveform_rules_test.js
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const wave = require("../../web/waveform.js");

const s = "\u00a0";
const q = (text) => "«" + s + text + s + "»";
const unsupported = (what) => "la page ne calcule pas " + q(what) + " ; le simulateur le fera.";

// The value of fn(), or the message of the reading's error it throws.
function outcome(fn) {
	try {
		return fn();
	} catch (e) {
		if (!(e instanceof wave.WaveformError))
			throw e;
		return "error: " + e.message;
	}
}

const PARAMS = new Map([["a", 4], ["b", -2], ["u1", 0.5]]);
const lookup = (name) => PARAMS.get(name.toLowerCase());

const expressions = [
	["precedence", "1+2*3", 7],
	["left to right", "8/2/2", 2],
	["parentheses", "(1+2)*3", 9],
	["unary signs", "-(-3)/2", 1.5],
	["a sign before a sign", "2*-+a", -8],
	["parameters, any case", "A*U1+b", 0],
	["a scale suffix", "2.5m*2", 0.005],
	["meg before m", "1meg", 1e6],
	["an exponent", "1e3+1", 1001],
	["blanks anywhere", " 1 +\t2 ", 3],
	["**", "2**3", "error: " + unsupported("**")],
	["^", "a^2", "error: " + unsupported("^")],
	["a function", "sqrt(a)", "error: " + unsupported("sqrt(...)")],
	["mil in an expression", "1mil", "error: " + unsupported("1mil")],
	["an unclosed parenthesis", "(1+2", "error: l'expression " + q("(1+2") + " n'a pas de " + q(")") +
		" après " + q("(") + "."],
	["an incomplete expression", "1+", "error: l'expression " + q("1+") + " est incomplète."],
];

for (const [name, text, want] of expressions)
	test("evaluate: " + name, () => assert.strictEqual(outcome(() => wave.evaluate(text, lookup)), want));

const words = [
	["a plain number", "5", 5],
	["a sign", "-2.5", -2.5],
	["a plus sign", "+1m", 0.001],
	["letters after a suffix", "10ns", 1e-8],
	["a unit alone", "5V", 5],
	["the micro sign", "3\u00b5", 3e-6],
	["mil", "2mil", 2 * 25.4e-6],
	["no number", "un", "error: " + q("un") + " n'est pas un nombre."],
	["a number with more after it", "1m-2", "error: " + q("1m-2") + " n'est pas un nombre."],
];

for (const [name, word, want] of words)
	test("a word's value: " + name, () => assert.strictEqual(outcome(() => wave.wordValue(word)), want));

// The parameters read, as name=text pairs in their order.
const paramsOf = (text) => [...wave.readParams(text).values()].map((p) => p.name + "=" + p.text).join(" ");

const params = [
	["blanks between pairs", ".param a=1 b=2", "a=1 b=2"],
	["commas between pairs", ".param a=1,b=2", "a=1 b=2"],
	["blanks around =", ".PARAM a = 1", "a=1"],
	["a continuation line", ".param a=1\n+ b=2", "a=1 b=2"],
	["comment and blank lines", "* a comment\n\n.param a=1", "a=1"],
	["braces and quotes", ".param a={b*2} c='b/2'", "a=b*2 c=b/2"],
	["a later definition wins", ".param a=1\n.param A=2", "A=2"],
	["a line that is not .param", ".tran 1m 10m",
		"error: la ligne " + q(".tran 1m 10m") + " n'est pas une ligne .param."],
	["no =", ".param a 1", "error: " + q("a 1") + " n'est pas de la forme nom=valeur."],
	["no value", ".param a=", "error: le paramètre a n'a pas de valeur."],
	["an unclosed brace", ".param a={1", "error: la valeur de a n'est pas fermée."],
];

for (const [name, text, want] of params)
	test("the .param lines: " + name, () => assert.strictEqual(outcome(() => paramsOf(text)), want));

test("parameters in any order, each read once", () => {
	const { lookup: get, missing } = wave.parameterLookup(wave.readParams(".param c={a+b} a={b*2} b=3"));
	assert.deepStrictEqual([get("c"), get("A"), missing], [9, 6, []]);
});

test("a cycle of parameters is named", () => {
	const { lookup: get } = wave.parameterLookup(wave.readParams(".param a={b} b={c} c={a}"));
	assert.strictEqual(outcome(() => get("b")),
		"error: les paramètres se définissent l'un par l'autre : b → c → a → b.");
});

test("undefined parameters are listed once each", () => {
	const { lookup: get, missing } = wave.parameterLookup(wave.readParams(".param a=1"));
	assert.ok(Number.isNaN(get("x") + get("y") + get("x")));
	assert.deepStrictEqual(missing, ["x", "y"]);
});

const lists = [
	["words and braces", "PWL(0 {Unom} {a b}\n1m,2)", ["0", "{Unom}", "{a b}", "1m", "2"]],
	["nested braces", "PWL({a{b}c} 1)", ["{a{b}c}", "1"]],
	["only the last ) closes the list", "PWL(1 {f(2)} 3))", ["1", "{f(2)}", "3)"]],
	["no PWL(", "0 1", "error: le fichier n'a pas de PWL( ... )."],
	["an unclosed brace", "PWL(1 {a 2)", "error: l'accolade de " + q("{a 2") + " n'est pas fermée."],
];

for (const [name, text, want] of lists)
	test("the PWL list: " + name, () => assert.deepStrictEqual(outcome(() => wave.pwlValues(text)), want));

const FILE = "PWL(0 {Unom} {pst_rst_dly }\n{U1} +1m\n{U2} +1m\n{Unom} +40 {Unom})";
const EXAMPLE = ".param Unom=5 pst_rst_dly=1m U1=1 U2=2";

const waveforms = [
	["+ as a step", FILE, EXAMPLE, wave.READING_STEP,
		{ points: [[0, 5], [0.001, 1], [0.002, 2], [0.003, 5], [40.003, 5]], problems: [] }],
	["+ as an absolute time", "PWL(0 1 {pst_rst_dly} 2 +2m 3)", EXAMPLE, wave.READING_ABSOLUTE,
		{ points: [[0, 1], [0.001, 2], [0.002, 3]], problems: [] }],
	["times out of order, ngspice", FILE, EXAMPLE, wave.READING_ABSOLUTE, { points: [], problems: [
		"le point 3 est au temps 1" + s + "ms, qui ne suit pas celui du point 2 (1" + s + "ms).",
		"le point 4 est au temps 1" + s + "ms, qui ne suit pas celui du point 3 (1" + s + "ms).",
		"ngspice en avertit (« non-increasing PWL time points »), puis simule une autre forme d'onde, " +
			"ou s'arrête sur « breakpoint in the past »."] }],
	["undefined parameters first", FILE, ".param Unom=5", wave.READING_STEP,
		{ points: [], problems: ["paramètres non définis : pst_rst_dly, U1, U2."] }],
	["an odd count of values", "PWL(0 1 2)", "", wave.READING_STEP, { points: [], problems: [
		"un nombre impair de valeurs (3) : le dernier temps, " + q("2") + ", n'a pas de valeur."] }],
	["a refused parameter line", FILE, "R1 a b 1k", wave.READING_STEP, { points: [], problems: [
		"la ligne " + q("R1 a b 1k") + " n'est pas une ligne .param."] }],
];

for (const [name, file, paramText, reading, want] of waveforms)
	test("the waveform: " + name, () => assert.deepStrictEqual(wave.waveform(file, paramText, reading), want));

test("the points file: a point a line, time then value", () => {
	assert.strictEqual(wave.pointsFile([[0, 5], [0.001, 0.5], [40.001, -2]]), "0 5\n0.001 0.5\n40.001 -2\n");
});
