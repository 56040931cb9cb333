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
	["two operands side by side", "a 1", "error: l'expression " + q("a 1") + " met deux opérandes " +
		"côte à côte, devant " + q("1") + " : c'est une erreur de syntaxe, que le simulateur refuse aussi."],
	["two operands in parentheses", "(a b)", "error: l'expression " + q("(a b)") + " met deux opérandes " +
		"côte à côte, devant " + q("b)") + " : c'est une erreur de syntaxe, que le simulateur refuse aussi."],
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
const paramsOf = (text) => [...wave.readParams(text).params.values()].map((p) => p.name + "=" + p.text).join(" ");

const params = [
	["blanks between pairs", ".param a=1 b=2", "a=1 b=2"],
	["commas between pairs", ".param a=1,b=2", "a=1 b=2"],
	["blanks around =", ".PARAM a = 1", "a=1"],
	["a continuation line", ".param a=1\n+ b=2", "a=1 b=2"],
	["comment and blank lines", "* a comment\n\n.param a=1", "a=1"],
	["braces and quotes", ".param a={b*2} c='b/2'", "a=b*2 c=b/2"],
	["a later definition wins", ".param a=1\n.param A=2", "A=2"],
	["other lines left aside", "V1 in 0 PWL(0 1)\n+ 2 3\n.tran 1m 10m\n.param a=1", "a=1"],
	["an element's + line left aside with it", "R1 a b 1k\n+ .param x=1\n.param a=1", "a=1"],
	["* and ; comment lines", "* one\n; two\n.param a=1", "a=1"],
	["an inline ; with or without a blank", ".param a=3;b=7\n.param c=1 ; d=2", "a=3 c=1"],
	["$ after a blank or a comma", ".param a=3 $ b=7\n.param c=3,$ d=7", "a=3 c=3"],
	["$ right after a value is no comment", ".param a=4$x", "a=4$x"],
	["// after a blank", ".param a=1 // b=2", "a=1"],
	["capitals", ".PARAM A=1", "A=1"],
	["a subcircuit's own", ".subckt f a b\n.param s=1\n.ends\n.param a=1", "a=1"],
	["nothing after .end", ".param a=1\n.end\n.param b=2", "a=1"],
	["a decimal comma", ".param U1=1,5 U2=2", "error: la valeur de U1, " + q("1,5") +
		", a une virgule décimale : SPICE écrit 1.5, car la virgule sépare les valeurs."],
	["no =", ".param a 1", "error: " + q("a 1") + " n'est pas de la forme nom=valeur."],
	["no value", ".param a=", "error: le paramètre a n'a pas de valeur."],
	["an unclosed brace", ".param a={1", "error: la valeur de a n'est pas fermée."],
];

for (const [name, text, want] of params)
	test("the .param lines: " + name, () => assert.strictEqual(outcome(() => paramsOf(text)), want));

test("what was read: parameters, lines, subcircuits, files not followed, commas", () => {
	const { report } = wave.readParams("* c\n.param a=1 b=2\n+ c=3\n.include models.lib\n" +
		".subckt f x y\n.param s=1\n.ends f\n.param d=4,e=5\n.end");
	assert.deepStrictEqual(report, { read: 5, lines: 2, inSubcircuits: 1,
		notFollowed: [".include models.lib"], commas: true });
});

test("parameters in any order, each read once", () => {
	const { lookup: get, missing } = wave.parameterLookup(wave.readParams(".param c={a+b} a={b*2} b=3").params);
	assert.deepStrictEqual([get("c"), get("A"), missing], [9, 6, []]);
});

test("a cycle of parameters is named", () => {
	const { lookup: get } = wave.parameterLookup(wave.readParams(".param a={b} b={c} c={a}").params);
	assert.strictEqual(outcome(() => get("b")),
		"error: les paramètres se définissent l'un par l'autre : b → c → a → b.");
});

test("undefined parameters are listed once each", () => {
	const { lookup: get, missing } = wave.parameterLookup(wave.readParams(".param a=1").params);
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

const EXAMPLE_READ = { read: 4, lines: 1, inSubcircuits: 0, notFollowed: [], commas: false };
const BACKWARDS = "la valeur du point 2 est écrite " + q("+1m") + ", comme un pas de temps : une source PWL " +
	"lit un temps, puis une valeur, et la phrase les donne probablement dans l'ordre inverse.";

const waveforms = [
	["+ as a step", FILE, EXAMPLE, wave.READING_STEP,
		{ points: [[0, 5], [0.001, 1], [0.002, 2], [0.003, 5], [40.003, 5]], problems: [], warnings: [],
			report: EXAMPLE_READ }],
	["+ as an absolute time", "PWL(0 1 {pst_rst_dly} 2 +2m 3)", EXAMPLE, wave.READING_ABSOLUTE,
		{ points: [[0, 1], [0.001, 2], [0.002, 3]], problems: [], warnings: [], report: EXAMPLE_READ }],
	["times out of order, ngspice", FILE, EXAMPLE, wave.READING_ABSOLUTE, { points: [], problems: [
		"le point 3 est au temps 1" + s + "ms, qui ne suit pas celui du point 2 (1" + s + "ms).",
		"le point 4 est au temps 1" + s + "ms, qui ne suit pas celui du point 3 (1" + s + "ms).",
		"ngspice en avertit (« non-increasing PWL time points »), puis simule une autre forme d'onde, " +
			"ou s'arrête sur « breakpoint in the past »."], warnings: [], report: EXAMPLE_READ }],
	["undefined parameters first", FILE, ".param Unom=5", wave.READING_STEP,
		{ points: [], problems: ["paramètres non définis : pst_rst_dly, U1, U2."], warnings: [],
			report: { ...EXAMPLE_READ, read: 1 } }],
	["nothing more after an undefined parameter", "PWL(0 {U 1} 1 {V})", "", wave.READING_STEP,
		{ points: [], problems: ["paramètres non définis : U, V."], warnings: [],
			report: { ...EXAMPLE_READ, read: 0, lines: 0 } }],
	["an odd count of values", "PWL(0 1 2)", "", wave.READING_STEP, { points: [], problems: [
		"un nombre impair de valeurs (3) : le dernier temps, " + q("2") + ", n'a pas de valeur."],
		warnings: [], report: { ...EXAMPLE_READ, read: 0, lines: 0 } }],
	["a decimal comma stops the drawing", FILE, ".param U1=1,5", wave.READING_STEP, { points: [], problems: [
		"la valeur de U1, " + q("1,5") + ", a une virgule décimale : SPICE écrit 1.5, car la virgule " +
		"sépare les valeurs."], warnings: [], report: null }],
	["a comma between parameters is read, and warned about", "PWL(0 {a} 1 {b})", ".param a=1,b=2",
		wave.READING_STEP, { points: [[0, 1], [1, 2]], problems: [], warnings: [
			"des paramètres sont séparés par une virgule (a=1,b=2) : la page les lit, mais ngspice 39 " +
			"ne termine jamais sur une telle ligne dans une netlist qui a une source PWL ; séparez-les " +
			"par des blancs."], report: { ...EXAMPLE_READ, read: 2, commas: true } }],
	["a value written as a time step: drawn, with a warning",
		"PWL(0 {Unom} {pst_rst_dly}\n+1m {U1}\n{Unom} +40 {Unom})", EXAMPLE, wave.READING_STEP,
		{ points: [[0, 5], [0.001, 0.001], [1, 5], [41, 5]], problems: [],
			warnings: [BACKWARDS], report: EXAMPLE_READ }],
];

for (const [name, file, paramText, reading, want] of waveforms)
	test("the waveform: " + name, () => assert.deepStrictEqual(wave.waveform(file, paramText, reading), want));

const views = [
	["a closing hold longer than the steps", [[0, 5], [1, 0.5], [2, 5], [42, 5]], [0, 2.1]],
	["from the first point", [[1, 0], [2, 1], [3, 0], [10, 0]], [1, 3.1]],
	["a last segment as long as the rest: the whole", [[0, 0], [1, 1], [2, 0]], null],
	["two points: the whole", [[0, 0], [1, 1]], null],
];

for (const [name, points, want] of views)
	test("the first view: " + name, () => assert.deepStrictEqual(wave.stepsView(points), want));

test("the points file: 12 significant digits, written short", () => {
	assert.strictEqual(wave.pointsFile([[0.009000000000000001, 4.5], [0.013000000000000005, 5],
		[1.5000000000000002e-8, -2.5e-3], [40.013, 123456789012345]]),
	"0.009 4.5\n0.013 5\n1.5e-8 -0.0025\n40.013 123456789012000\n");
});

test("the points file: a point a line, time then value", () => {
	assert.strictEqual(wave.pointsFile([[0, 5], [0.001, 0.5], [40.001, -2]]), "0 5\n0.001 0.5\n40.001 -2\n");
});

// Each number as its 12 significant digits read back and written short,
// whichever way the file writes it: short numbers as they are, long ones
// rounded, with or without an exponent.
const twelve = [
	["short", 0.5, "0.5"], ["an integer of 12 digits", 123456789012, "123456789012"],
	["an integer of 13 digits", 1234567890123, "1234567890120"], ["a sum's tail", 2.0010000000000003, "2.001"],
	["a third", 1 / 3, "0.333333333333"], ["rounded up to a carry", 999999999999.5, "1000000000000"],
	["a small one rounded", 1.2345678901234e-7, "1.23456789012e-7"], ["a large one", 1e21 + 12345, "1e+21"],
	["just under a millionth", 0.0000012345678901234, "0.00000123456789012"], ["minus zero", -0, "0"],
	["a negative sum's tail", -(0.1 + 0.2), "-0.3"], ["twelve characters", 0.1234567891, "0.1234567891"],
	["thirteen digits in 14 characters", 1.234567890123, "1.23456789012"],
];
for (const [name, x, text] of twelve)
	test("the points file's numbers: " + name, () => {
		assert.strictEqual(wave.pointsFile([[x, x]]), text + " " + text + "\n");
		assert.strictEqual(text, String(Number(x.toPrecision(12))));
	});
