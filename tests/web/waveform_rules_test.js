// How waveform.js and its parts read a PWL list and .param lines, called
// in node through the functions the page uses: each row gives an input, a
// dialect, and the whole result, a value or the message of the refusal
// that stops the reading. ngspice judges the same functions through
// the page in waveform_test.js and on random inputs in
// waveform_differential_test.js; these rows name the grammar's cases one
// by one, and say what ngspice 39 and LTspice read in each.
//   node [--test-name-pattern=PATTERN] waveform_rules_test.js
"use strict";

const test = require("./case.js");
const assert = require("node:assert");
const wave = require("../../web/waveform.js");
const Dialect = require("../../web/dialect.js");
const Numbers = require("../../web/numbers.js");
const Expression = require("../../web/expression.js");
const Params = require("../../web/params.js");
const Pwl = require("../../web/pwl.js");

const s = "\u00a0";
const q = (text) => "«" + s + text + s + "»";
const NG = Dialect.NGSPICE, LT = Dialect.LTSPICE;
const unsupported = (what, dialect) => "la page ne calcule pas " + q(what) +
	(dialect === NG ? "\u202f; ngspice 39 le calcule." : "\u202f: voyez ce qu'en fait LTspice.");

// What fn() gives, or the message of its refusal.
function outcome(fn) {
	const got = fn();
	return Dialect.refused(got) ? "error: " + got.refusal : got;
}

const PARAMS = new Map([["a", 4], ["b", -2], ["u1", 0.5]]);
const lookup = (name) => PARAMS.get(name.toLowerCase());

const expressions = [
	["precedence", "1+2*3", LT, 7],
	["left to right", "8/2/2", LT, 2],
	["parentheses", "(1+2)*3", NG, 9],
	["unary signs", "-(-3)/2", NG, 1.5],
	["a sign before a sign, LTspice", "2*-+a", LT, -8],
	["parameters, any case", "A*U1+b", NG, 0],
	["a scale suffix", "2.5m*2", NG, 0.005],
	["meg before m", "1meg", NG, 1e6],
	["an exponent", "1e3+1", NG, 1001],
	["blanks anywhere", " 1 +\t2 ", NG, 3],
	["**", "2**3", NG, 8],
	["a power too large, ngspice: not finite", "10**400", NG, Infinity],
	["^, LTspice: its help's versions disagree", "a^2", LT, "error: " + q("^") + " dans " + q("a^2") +
		"\u202f: l'aide de LTspice XVII en fait un OU exclusif de deux booléens, et les versions suivantes de LTspice " +
		"le liraient autrement\u202f; la page ne peut pas savoir ce qu'en fait LTspice."],
	["a function", "sqrt(a)", NG, 2],
	["a function, LTspice", "sqrt(a)", LT, 2],
	["a function LTspice's help does not define", "sqr(a)", LT, "error: " + unsupported("sqr(...)", LT)],
	["if, which ngspice 39 does not have", "if(a>b,1,2)", NG,
		"error: ngspice 39 n'a pas de fonction if\u202f: il s'arrête là («\u00a0Undefined parameter [if]\u00a0»)."],
	["if, LTspice", "if(a>b,1,2)", LT, 1],
	["what stops ngspice after what it computes", "a^2+-b", NG, "error: l'expression " + q("a^2+-b") +
		" met un - après un opérateur, devant un nom ou une parenthèse (" + q("-b") + ")\u202f: ngspice 39 " +
		"s'arrête («\u00a0wrongly determined negation\u00a0») ou calcule une autre valeur\u202f; mettez le - entre " +
		"parenthèses\u202f: 3*(-a)."],
	["mil in an expression, ngspice: milli", "1mil", NG, 0.001],
	["mil in an expression, LTspice", "1mil", LT, 25.4e-6],
	["the micro sign", "2\u00b5", NG, 2e-6],
	["the Greek mu, ngspice: a letter it passes over", "2\u03bc", NG, 2],
	["the Greek mu, LTspice: the page cannot know", "2\u03bc", LT, "error: " + q("2\u03bc") +
		"\u202f: la documentation de LTspice nomme le signe micro µ, pas la lettre grecque μ\u202f; la page ne " +
		"peut pas savoir ce qu'il en lit."],
	["a number, e, a letter, ngspice", "2ek", NG, 2000],
	["a number, e, a letter, LTspice", "2ek", LT, "error: " + q("2e") + "\u202f: la documentation de " +
		"LTspice ne dit pas comment il lit un e sans chiffres après lui\u202f; la page ne peut pas le savoir."],
	["4k7, LTspice", "4k7", LT, 4700],
	["4k7, ngspice: two operands", "4k7", NG, "error: l'expression " + q("4k7") + " met deux opérandes " +
		"côte à côte, devant " + q("7") + "\u202f: c'est une erreur de syntaxe, que ngspice 39 refuse aussi."],
	["hexadecimal, ngspice", "0x10", NG, 16],
	["a minus before a number after an operator", "3*-2", NG, -6],
	["a minus before a number after a minus", "2--3", NG, 5],
	["two signs in a row", "--a-2", NG, "error: l'expression " + q("--a-2") + " met deux signes de suite (" +
		q("--a-2") + ")\u202f: ngspice 39 ne les lit pas toujours comme l'arithmétique\u202f; selon ce qui " +
		"les suit, il calcule la même valeur, une autre (de {--a-2} avec a=3, -1 et non 1) ou s'arrête\u202f; écrivez " +
		"un seul signe, ou des parenthèses."],
	["a plus after an operator", "2-+3", NG, "error: l'expression " + q("2-+3") + " met un + après un " +
		"opérateur (" + q("+3") + ")\u202f: ngspice 39 s'arrête là («\u00a0Misplaced operator\u00a0»)\u202f; ôtez ce +."],
	["a minus after an operator, before a name", "3*-a", NG, "error: l'expression " + q("3*-a") +
		" met un - après un opérateur, devant un nom ou une parenthèse (" + q("-a") + ")\u202f: ngspice 39 " +
		"s'arrête («\u00a0wrongly determined negation\u00a0») ou calcule une autre valeur\u202f; mettez le - entre " +
		"parenthèses\u202f: 3*(-a)."],
	["a parameter named after a function", "pow+1", NG, "error: le paramètre pow porte le nom d'une " +
		"fonction de ngspice 39, qui le lit comme la fonction\u202f: il calcule une autre valeur ou s'arrête\u202f; " +
		"donnez-lui un autre nom."],
	["a decimal comma", "1,5", NG, "error: l'expression " + q("1,5") + " a une virgule décimale\u202f: SPICE " +
		"écrit le point\u202f; ngspice 39 s'arrête là («\u00a0Syntax error: letter [,]\u00a0»)."],
	["an unclosed parenthesis", "(1+2", NG, "error: l'expression " + q("(1+2") + " n'a pas de " + q(")") +
		" après " + q("(") + "."],
	["an incomplete expression", "1+", NG, "error: l'expression " + q("1+") + " est incomplète."],
	["two operands side by side", "a 1", NG, "error: l'expression " + q("a 1") + " met deux opérandes " +
		"côte à côte, devant " + q("1") + "\u202f: c'est une erreur de syntaxe, que ngspice 39 refuse aussi."],
	["two operands in parentheses, LTspice", "(a b)", LT, "error: l'expression " + q("(a b)") +
		" met deux opérandes côte à côte, devant " + q("b)") + "\u202f: c'est une erreur de syntaxe."],
];

for (const [name, text, reading, want] of expressions)
	test("evaluate: " + name, () => assert.strictEqual(outcome(() => Expression.evaluate(text, lookup, reading)), want));

const words = [
	["a plain number", "5", LT, 5],
	["a sign", "-2.5", LT, -2.5],
	["a plus sign", "+1m", LT, 0.001],
	["letters after a suffix", "10ns", LT, 1e-8],
	["a unit alone", "5V", NG, 5],
	["the micro sign", "3\u00b5", NG, 3e-6],
	["the Greek mu, ngspice", "2\u03bc", NG, 2],
	// the values ngspice 39 prints (17 digits) for these words in a PWL list
	["mil, ngspice: 2 times 25.4, times 10^-6", "2mil", NG, 5.07999999999999947e-05],
	["digits and a suffix, ngspice: 346907 times 10^-9", "346.907u", NG, 3.46907000000000031e-04],
	["the same time written otherwise, ngspice: the same number", "0.346907m", NG, 3.46907000000000031e-04],
	["300m, ngspice: 300 times 10^-3", "300m", NG, 2.99999999999999989e-01],
	["0.3, ngspice: 3 times 10^-1, another number than 300m", "0.3", NG, 3.00000000000000044e-01],
	["a d exponent, ngspice", "1d3", NG, 1000],
	["a d exponent and digits after the point, ngspice", "2.5d2", NG, 250],
	["a d with no digits, then a suffix, ngspice", "1dk", NG, 1000],
	["a d exponent, then a suffix, ngspice", "1d3k", NG, 1e6],
	["a d with no sign: a sign after it starts a value, ngspice", "2d-3", NG, [2, -3]],
	["an e, a sign and no digits, then a suffix, ngspice", "1.5e-m", NG, 1.50000000000000003e-03],
	["7.5mil, ngspice: 75 times 25.4, times 10^-7", "7.5mil", NG, 1.90499999999999996e-04],
	["e and a letter, ngspice", "7en", NG, 7 * 1e-9],
	["4k7, ngspice: 4k", "4k7", NG, 4000],
	["4k7, LTspice: 4.7k", "4k7", LT, 4700],
	["a capital E exponent, LTspice", "2.5E-3", LT, 0.0025],
	...["5e", "5E"].map((w) => ["an e with no digits, LTspice: " + w, w, LT, "error: " + q(w) + "\u202f: la " +
		"documentation de LTspice ne dit pas comment il lit un e sans chiffres après lui\u202f; la page ne peut " +
		"pas le savoir."]),
	["no number", "un", NG, "error: " + q("un") + " n'est pas un nombre\u202f: ngspice 39 s'arrête là " +
		"(«\u00a0unknown parameter\u00a0»)."],
	["no number, LTspice", "un", LT, "error: " + q("un") + " n'est pas un nombre."],
	["a number with more after it, LTspice", "1m-2", LT, "error: " + q("1m-2") + " n'est pas un nombre."],
];

for (const [name, word, reading, want] of words)
	test("a word's value: " + name, () => assert.deepStrictEqual(outcome(() => Numbers.wordValues(word, reading)),
		typeof want === "number" ? [want] : want));

// A brace's value as ngspice 39 writes it into the source line (%.15e) and
// reads it back: the values it prints for these.
const written = [
	["0.1", 0.1, 9.99999999999999917e-02], ["0.3", 0.3, 2.99999999999999989e-01],
	["2/3 of a milli", 2 / 3 * 1e-3, 6.66666666666666536e-04], ["346.907u", 346.907 * 1e-6, 3.46906999999999977e-04],
	["-1/3", -1 / 3, -3.3333333333333331e-01], ["2m", 2e-3, 2.00000000000000004e-03], ["1.7m", 1.7e-3, 1.70000000000000012e-03],
];
for (const [name, x, want] of written)
	test("a brace's value as ngspice writes it: " + name, () => assert.strictEqual(Numbers.asWritten(x), want));

// The parameters read in a reading, as name=text pairs in their order.
function paramsOf(text, dialect) {
	const read = Params.read(text, dialect);
	const stopped = read.refused !== null ? read.refused : read.late;
	return stopped !== null ? stopped : [...read.params.values()].map((p) => p.name + "=" + p.text).join(" ");
}

const params = [
	["blanks between pairs", ".param a=1 b=2", NG, "a=1 b=2"],
	["commas between pairs, LTspice", ".param a=1,b=2", LT, "a=1 b=2"],
	["a comma after a value, ngspice: never ends", ".param a=1,b=2", NG, "error: " + q("a=1,") +
		"\u202f: ngspice 39 ne termine jamais sur une ligne .param de plusieurs paramètres où une virgule suit une " +
		"valeur\u202f; séparez les paramètres par des blancs."],
	["a lone trailing comma, ngspice: read", ".param a=1,", NG, "a=1"],
	["a lone trailing comma before a comment, ngspice: read", ".param a=1,$ x", NG, "a=1"],
	["a comma after a blank, LTspice", ".param a=1 ,b=2", LT, "a=1 b=2"],
	["a comma after a blank, ngspice: read", ".param a=1 ,b=2", NG, "a=1 b=2"],
	["a comma between blanks, ngspice: read", ".param a=1 , b=2", NG, "a=1 b=2"],
	["a trailing comma after two pairs, ngspice: never ends", ".param a=1 b=2,", NG, "error: " + q("b=2,") +
		"\u202f: ngspice 39 ne termine jamais sur une ligne .param de plusieurs paramètres où une virgule suit une " +
		"valeur\u202f; séparez les paramètres par des blancs."],
	["a comma in braces, ngspice", ".param a={1,5}", NG, "error: " + q("a={1,5}") + "\u202f: une virgule hors " +
		"parenthèses dans la valeur d'un paramètre arrête ngspice 39, ou, dans une ligne +, le fait tourner " +
		"sans fin\u202f; écrivez le point décimal, et séparez les paramètres par des blancs."],
	["blanks around =", ".PARAM a = 1", NG, "a=1"],
	["a continuation line", ".param a=1\n+ b=2", NG, "a=1 b=2"],
	["comment and blank lines", "* a comment\n\n$ a note\n.param a=1", NG, "a=1"],
	["a * or $ line inside a continuation", ".param a=1\n* c\n$ d\n+ b=2", NG, "a=1 b=2"],
	["a ; line ends a continuation, ngspice", ".param a=1\n; c\n+ b=2", NG, "a=1"],
	["a ; line read through, LTspice", ".param a=1\n; c\n+ b=2", LT, "a=1 b=2"],
	["braces and quotes", ".param a={b*2} c='b/2'", NG, "a=b*2 c=b/2"],
	["a later definition wins", ".param a=1\n.param A=2", NG, "A=2"],
	["other lines left aside", "V1 in 0 PWL(0 1)\n+ 2 3\n.tran 1m 10m\n.param a=1", NG, "a=1"],
	["an element's + line read with it, ngspice: x its unknown parameter", "R1 a b 1k\n+ .param x=1\n.param a=1", NG,
		"error: " + q("R1 a b 1k .param x=1") + "\u202f: un élément R n'a pas de paramètre x\u202f; ngspice 39 s'arrête là " +
		"(«\u00a0unknown parameter (x)\u00a0»)."],
	["an element's + line of parameters, ngspice", "C4 y 0 1u\n+ ic=0\n+AeBaecd=277u", NG, "error: " +
		q("C4 y 0 1u ic=0 AeBaecd=277u") + "\u202f: un élément C n'a pas de paramètre AeBaecd\u202f; ngspice 39 s'arrête " +
		"là («\u00a0unknown parameter (aebaecd)\u00a0»)."],
	["an element's parameters that it has, ngspice", "R4 y 0 1k\n+ tc1=0 m=1\n.param a=1", NG, "a=1"],
	["an element's line too short to hold its value, ngspice: not judged", "C4 foo=2\n.param a=1", NG, "a=1"],
	["CR LF line ends", ".param a=1\r\n+ b=2\r\n* c\r\n.param c=3\r\n", NG, "a=1 b=2 c=3"],
	["* and ; comment lines", "* one\n; two\n.param a=1", NG, "a=1"],
	["an inline ; with or without a blank", ".param a=3;b=7\n.param c=1 ; d=2", NG, "a=3 c=1"],
	["$ after a blank", ".param a=3 $ b=7", NG, "a=3"],
	["$ right after a value is no comment", ".param a=4$x", NG, "a=4$x"],
	["// after a blank", ".param a=1 // b=2", NG, "a=1"],
	["capitals", ".PARAM A=1", NG, "A=1"],
	[".param, then a blank", ".param, a=1", NG, "a=1"],
	// ngspice 39 passes over the word of .param, with a comma after a value,
	// and simulates with nothing after it, but never ends with a pair after it
	[".param, with a comma after a value and nothing more, ngspice: passed over", ".param,U1=1,\n.param a=1", NG, "a=1"],
	[".param, with a comma after a value, then a pair, ngspice", ".param,U1=1, b=2", NG, "error: " + q("U1=1,") +
		"\u202f: ngspice 39 s'arrête ou ne termine jamais sur une ligne .param où une virgule suit une valeur\u202f; séparez " +
		"les paramètres par des blancs."],
	["a subcircuit's own", ".subckt f a b\n.param s=1\n.ends\n.param a=1", NG, "a=1"],
	["past .end, ngspice", ".param a=1\n.end\n.param b=2", NG, "a=1 b=2"],
	["nothing after .end, LTspice", ".param a=1\n.end\n.param b=2", LT, "a=1"],
	[".step, ngspice: it stops", ".step param a 1 2 1\n.param a=1", NG, "error: " + q(".step param a 1 2 1") +
		"\u202f: ngspice 39 ne connaît pas .step et s'arrête là («\u00a0unimplemented control card\u00a0»)."],
	["a decimal comma, LTspice", ".param U1=1,5 U2=2", LT, "error: la valeur de U1, " + q("1,5") +
		", a une virgule décimale\u202f: SPICE écrit 1.5, car la virgule sépare les valeurs."],
	["a decimal comma, ngspice", ".param U1=1,5 U2=2", NG, "error: la valeur de U1, " + q("1,5") +
		", a une virgule décimale\u202f: SPICE écrit 1.5, car la virgule sépare les valeurs\u202f; ngspice 39 s'arrête ou ne " +
		"termine jamais sur cette ligne."],
	["no =", ".param a 1", NG, "error: " + q("a 1") + " n'est pas de la forme nom=valeur."],
	["an unbraced value through its parentheses, ngspice", ".param a=max(1, 3)*2 b=pwr(-2,3)", NG,
		"a=max(1, 3)*2 b=pwr(-2,3)"],
	["an unbraced value, a parenthesis left open, ngspice", ".param a=max(1,3 b=2", NG, "error: " + q("3 b=2") +
		" n'est pas de la forme nom=valeur."],
	["no value", ".param a=", NG, "error: le paramètre a n'a pas de valeur\u202f: ngspice 39 s'arrête là."],
	["no value, LTspice", ".param a=", LT, "error: le paramètre a n'a pas de valeur."],
	["an unclosed brace, ngspice: to the end of the line", ".param a={3+b", NG, "a=3+b"],
	["an unclosed brace, LTspice", ".param a={1", LT, "error: la valeur de a n'est pas fermée."],
	["an unclosed brace before another pair, ngspice", ".param a={3+b c=2", NG, "error: la valeur de a n'est pas fermée."],
];

for (const [name, text, reading, want] of params)
	test("the .param lines: " + name, () => assert.strictEqual(outcome(() => paramsOf(text, reading)), want));

test("what was read: parameters, lines, subcircuits, lines not read, .end", () => {
	const { report } = Params.read("* c\n.param a=1 b=2\n+ c=3\n.include models.lib\n" +
		".subckt f x y\n.param s=1\n.ends f\n.global_param g=1\n.end\n.param d=4 e=5", NG);
	assert.deepStrictEqual(report, { read: 5, lines: 2, inSubcircuits: 1, leftAfterEnd: 0, commas: false, afterEnd: 1,
		notRead: [".include models.lib", ".global_param g=1"], cut: [], empty: false, reading: NG.reading });
});

test("what the parameters give with no file, also when a line stops the reading", () => {
	assert.deepStrictEqual([wave.paramsReport(".param a=1 b=2", NG.reading).read,
		wave.paramsReport(".param a=1\n.param b=", NG.reading).read, wave.paramsReport("", LT.reading).empty], [2, 1, true]);
});

test("parameters in any order, each read once", () => {
	const { lookup: get, missing } = Params.lookup(Params.read(".param c={a+b} a={b*2} b=3", LT).params, LT);
	assert.deepStrictEqual([get("c"), get("A"), missing], [9, 6, []]);
});

test("a cycle of parameters is named", () => {
	const { lookup: get } = Params.lookup(Params.read(".param a={b} b={c} c={a}", LT).params, LT);
	assert.strictEqual(outcome(() => get("b")),
		"error: les paramètres se définissent l'un par l'autre\u202f: b → c → a → b.");
});

test("undefined parameters are listed once each", () => {
	const { lookup: get, missing } = Params.lookup(Params.read(".param a=1", LT).params, LT);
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
	test("the PWL list: " + name, () => assert.deepStrictEqual(outcome(() => {
		const list = Pwl.values(text);
		return Dialect.refused(list) ? list : [...list.at].map((k) => list.texts[k]);
	}), want));

const FILE = "PWL(0 {Unom} {pst_rst_dly }\n{U1} +1m\n{U2} +1m\n{Unom} +40 {Unom})";
const EXAMPLE = ".param Unom=5 pst_rst_dly=1m U1=1 U2=2";

const read = (reading, more) => ({ read: 4, lines: 1, inSubcircuits: 0, leftAfterEnd: 0, commas: false,
	afterEnd: 0, notRead: [], cut: [], empty: false, reading: reading.reading, ...more });
const NONE = { read: 0, lines: 0, empty: true };
const BACKWARDS = "la valeur du point 2 est écrite " + q("+1m") + ", comme un temps\u202f: une source PWL " +
	"lit un temps, puis une valeur, et la phrase les donne probablement dans l'ordre inverse.";
const NG_ORDER = "ngspice en avertit («\u00a0non-increasing PWL time points\u00a0»), puis simule une autre forme " +
	"d'onde, ou s'arrête sur «\u00a0breakpoint in the past\u00a0».";

// name, file, parameters, reading, then what waveform gives: points,
// problems, warnings, the report's fields that differ, and what it says
// ngspice 39 does
const waveforms = [
	["+ as a step", FILE, EXAMPLE, LT, [[0, 5], [0.001, 1], [0.002, 2], [0.003, 5], [40.003, 5]], [], [], {}],
	["+ as an absolute time", "PWL(0 1 {pst_rst_dly} 2 +2m 3)", EXAMPLE, NG, [[0, 1], [0.001, 2], [0.002, 3]],
		[], [], {}],
	["times out of order, ngspice", FILE, EXAMPLE, NG, [], [
		"le point 3 est au temps 1" + s + "ms, qui ne suit pas celui du point 2 (1" + s + "ms).",
		"le point 4 est au temps 1" + s + "ms, qui ne suit pas celui du point 3 (1" + s + "ms).", NG_ORDER],
	[], {}, Dialect.NG_WARNS],
	["many times out of order, ngspice", "PWL(0 1 1m 2 +1m 3 +1m 4 +1m 5 +1m 6 2m 7)", ".param a=1", NG, [], [
		"le point 3 est au temps 1" + s + "ms, qui ne suit pas celui du point 2 (1" + s + "ms).",
		"le point 4 est au temps 1" + s + "ms, qui ne suit pas celui du point 3 (1" + s + "ms).",
		"et 2 autres points, entre le point 5 et le point 6, dont le temps ne suit pas celui du point d'avant.",
		NG_ORDER], [], { read: 1, lines: 1 }, Dialect.NG_WARNS],
	["three times out of order, each listed", "PWL(0 1 1m 2 +1m 3 +1m 4 +1m 5 2m 6)", ".param a=1", NG, [], [
		"le point 3 est au temps 1" + s + "ms, qui ne suit pas celui du point 2 (1" + s + "ms).",
		"le point 4 est au temps 1" + s + "ms, qui ne suit pas celui du point 3 (1" + s + "ms).",
		"le point 5 est au temps 1" + s + "ms, qui ne suit pas celui du point 4 (1" + s + "ms).",
		NG_ORDER], [], { read: 1, lines: 1 }, Dialect.NG_WARNS],
	["undefined parameters first", FILE, ".param Unom=5", LT, [], ["paramètres non définis\u202f: pst_rst_dly, U1, U2."],
		[], { read: 1 }],
	["nothing more after an undefined parameter", "PWL(0 {U 1} 1 {V})", "", NG, [],
		["paramètres non définis\u202f: U, V\u202f; ngspice 39 s'arrête sur le premier («\u00a0Undefined parameter [u]\u00a0»)."], [], NONE,
		Dialect.NG_STOPS],
	["an undefined name said once, not again in the values that use it", "PWL(0 {Unom} 1 {Unom*2} 2 {Unom})", "",
		NG, [], ["paramètre non défini\u202f: Unom\u202f; ngspice 39 s'arrête sur lui («\u00a0Undefined parameter [unom]\u00a0»)."], [], NONE,
		Dialect.NG_STOPS],
	["an odd count of values, LTspice: its help does not say", "PWL(0 1 2)", "", LT, [], ["un nombre impair de " +
		"valeurs (3)\u202f: le dernier temps, " + q("2") + ", n'a pas de valeur\u202f; l'aide de LTspice XVII ne dit pas ce " +
		"qu'il en fait\u202f: la page ne peut pas le savoir, et ne dessine rien."], [], NONE],
	["an odd count of values, ngspice: the last held from the last time on", "PWL(0 1 1 2 5)", "", NG,
		[[0, 1], [1, 2], [1, 5]], [], ["un nombre impair de valeurs (5)\u202f: la dernière, " + q("5") + ", n'a pas " +
		"de temps\u202f; ngspice 39 l'accepte sans un mot et la tient dès le temps du point d'avant, 1" + s + "s\u202f: " +
		"la page la dessine ainsi."], NONE],
	["a decimal comma stops the drawing, and the parameters' line stays", FILE, ".param U1=1,5", LT, [],
		["la valeur de U1, " + q("1,5") + ", a une virgule décimale\u202f: SPICE écrit 1.5, car la virgule " +
		"sépare les valeurs."], [], { read: 0 }],
	["a decimal comma in the phrase", "PWL(0 1 1,5 +1m)", "", NG, [], [q("1,5") + " a une virgule " +
		"décimale\u202f: SPICE y lit deux valeurs, 1 et 5\u202f; écrivez 1.5."], [], NONE, Dialect.NG_UNKNOWN],
	["a comma between parameters, LTspice: read, and warned about", "PWL(0 {a} 1 {b})", ".param a=1,b=2", LT,
		[[0, 1], [1, 2]], [], ["des paramètres sont séparés par une virgule (a=1,b=2)\u202f: la page les lit, mais " +
		"ngspice 39 ne termine jamais sur une telle ligne\u202f; séparez-les par des blancs."],
	{ read: 2, commas: true }],
	["a value written as a time step: drawn, with a warning",
		"PWL(0 {Unom} {pst_rst_dly}\n+1m {U1}\n{Unom} +40 {Unom})", EXAMPLE, LT,
		[[0, 5], [0.001, 0.001], [1, 5], [41, 5]], [], [BACKWARDS], {}],
	["values that hold the times, absolute: drawn, with a warning",
		"PWL(0 {Unom} {pst_rst_dly }\n{pst_rst_dly+1m} {U1}\n{Unom} +40 {Unom})", EXAMPLE, NG,
		[[0, 5], [0.001, 0.002], [1, 5], [40, 5]], [], ["la valeur du point 2 est écrite " +
		q("{pst_rst_dly+1m}") + ", comme un temps\u202f: une source PWL lit un temps, puis une valeur, et la " +
		"phrase les donne probablement dans l'ordre inverse."], {}],
	["a .param past .end, ngspice", "PWL(0 0 1 {a})", ".param a=1\n.end\n.param a=2", NG, [[0, 0], [1, 2]], [], [],
		{ read: 2, lines: 2, afterEnd: 1 }],
	["what stops ngspice in the braces, before an undefined name after it", "PWL(0 0 1 {2-+3} 2 {x})", "", NG, [],
		["l'expression " + q("2-+3") + " met un + après un opérateur (" + q("+3") + ")\u202f: ngspice 39 s'arrête là " +
		"(«\u00a0Misplaced operator\u00a0»)\u202f; ôtez ce +.", "paramètre non défini\u202f: x\u202f; ngspice 39 s'arrête sur lui " +
		"(«\u00a0Undefined parameter [x]\u00a0»)."], [], NONE, Dialect.NG_STOPS],
	["a word that is no number, after the braces, ngspice", "PWL(0 0 1 un 2 {x})", "", NG, [],
		["paramètre non défini\u202f: x\u202f; ngspice 39 s'arrête sur lui («\u00a0Undefined parameter [x]\u00a0»).", q("un") +
		" n'est pas un nombre\u202f: ngspice 39 s'arrête là («\u00a0unknown parameter\u00a0»)."], [], NONE, Dialect.NG_STOPS],
	["an element's parameter it does not have, after the values, ngspice", "PWL(0 0 1 {2*-a})",
		".param a=1\nC4 y 0 1u foo=2", NG, [], ["l'expression " + q("2*-a") + " met un - après un opérateur, " +
		"devant un nom ou une parenthèse (" + q("-a") + ")\u202f: ngspice 39 s'arrête («\u00a0wrongly determined " +
		"negation\u00a0») ou calcule une autre valeur\u202f; mettez le - entre parenthèses\u202f: 3*(-a).", q("C4 y 0 1u foo=2") +
		"\u202f: un élément C n'a pas de paramètre foo\u202f; ngspice 39 s'arrête là («\u00a0unknown parameter (foo)\u00a0»)."], [],
		{ read: 1 }, Dialect.NG_STOPS],
	["a parameter named ac, in a source's line, ngspice", "PWL(0 0 1 {2*AC})", ".param ac=1", NG, [],
		["le paramètre ac porte le nom du mot-clé AC d'une source\u202f: dans la ligne de la source, ngspice 39 ne le " +
		"lit pas comme un paramètre et s'arrête là («\u00a0Misplaced operator\u00a0»)\u202f; donnez-lui un autre nom."], [],
		{ read: 1 }, Dialect.NG_STOPS],
	["a parameter named ac before a +, ngspice: read", "PWL(0 0 1 {(AC+1)})", ".param ac=1", NG, [[0, 0], [1, 2]],
		[], [], { read: 1 }],
	["a parameter named ac, a blank, then a +, ngspice: the keyword", "PWL(0 0 1 {ac + 1})", ".param ac=1", NG, [],
		["le paramètre ac porte le nom du mot-clé AC d'une source\u202f: dans la ligne de la source, ngspice 39 ne le " +
		"lit pas comme un paramètre et s'arrête là («\u00a0Misplaced operator\u00a0»)\u202f; donnez-lui un autre nom."], [],
		{ read: 1 }, Dialect.NG_STOPS],
	// ngspice 39 reads ac as the parameter before a sign and a number alone:
	// {ac -1} is 2 with ac=3, {ac+x} stops it (« Misplaced operator »)
	["a parameter named ac, a blank, a minus and a number, ngspice: read", "PWL(0 0 1 {ac -1})", ".param ac=3", NG,
		[[0, 0], [1, 2]], [], [], { read: 1 }],
	["a parameter named ac, its first before a sign and a number, the next at the end, ngspice: read",
		"PWL(0 0 1 {ac-121+ac} 2 {2*ac+1})", ".param ac=3", NG, [[0, 0], [1, -115], [2, 7.000000000000001]], [], [],
		{ read: 1 }],
	["a parameter named ac before a sign and a name, ngspice: the keyword", "PWL(0 0 1 {ac+x})", ".param ac=1 x=1",
		NG, [], ["le paramètre ac porte le nom du mot-clé AC d'une source\u202f: dans la ligne de la source, ngspice 39 ne " +
		"le lit pas comme un paramètre et s'arrête là («\u00a0Misplaced operator\u00a0»)\u202f; donnez-lui un autre nom."], [],
		{ read: 2 }, Dialect.NG_STOPS],
	// ngspice 39 ends the list at a word ac, and reads the rest as the AC
	// keyword's: 0 1 1 ac 2 3 is three values; ac-251 stops it (« no such
	// parameter on this device »)
	...["ac", "AC-251"].map((word) => ["a word " + word + ", ngspice: the keyword", "PWL(0 1 1 " + word + " 2 3)", "",
		NG, [], [q(word) + " commence par le mot-clé AC d'une source\u202f: ngspice 39 y termine la liste et lit la suite " +
		"comme ce mot-clé, puis lit une autre forme d'onde ou s'arrête."], [], NONE, Dialect.NG_ODD]),
	["a parameter named ac alone in the list, ngspice: read as the keyword", "PWL(0 0 1 ac)", ".param ac=1", NG, [],
		["le paramètre ac, seul dans la liste, porte le nom du mot-clé AC d'une source\u202f: ngspice 39 le lit comme ce " +
		"mot-clé, et selon ce qui le suit lit une autre valeur ou s'arrête\u202f; donnez-lui un autre nom."], [], { read: 1 },
		Dialect.NG_ODD],
	["ac undefined, ngspice: an undefined name", "PWL(0 0 1 {ac})", "", NG, [], ["paramètre non défini\u202f: ac\u202f; " +
		"ngspice 39 s'arrête sur lui («\u00a0Undefined parameter [ac]\u00a0»)."], [], NONE, Dialect.NG_STOPS],
	["a name after a blank and a comma, used by another, ngspice", "PWL(0 0 1 {c})", ".param a=2 ,b={a}\n.param c={b}",
		NG, [], ["b est défini après une virgule qui suit un blanc\u202f: ngspice 39 le laisse de côté quand il ordonne " +
		"les paramètres, et pour c, qui l'utilise, il le calcule ou s'arrête («\u00a0Undefined parameter\u00a0»), selon " +
		"leur ordre\u202f; séparez les paramètres par des blancs seuls."], [], { read: 3, lines: 2 }, Dialect.NG_ODD],
	// ngspice 39 gave c=2 for each of these, and stopped on ,,b={x} (« Undefined parameter [b] »)
	["a name after a blank, a comma and a blank, used by another, ngspice: drawn", "PWL(0 0 1 {c})",
		".param a=2 , b={a}\n.param c={b}", NG, [[0, 0], [1, 2]], [], [], { read: 3, lines: 2 }],
	["a name after one glued to a blank and a comma, used by another, ngspice: drawn", "PWL(0 0 1 {c})",
		".param a=2 ,b=3 d={a} c={d}", NG, [[0, 0], [1, 2]], [], [], { read: 4 }],
	["a name glued to two commas after a blank, used by another, ngspice", "PWL(0 0 1 {c})", ".param x=1 ,,b={x} c={b}",
		NG, [], ["b est défini après une virgule qui suit un blanc\u202f: ngspice 39 le laisse de côté quand il ordonne " +
		"les paramètres, et pour c, qui l'utilise, il le calcule ou s'arrête («\u00a0Undefined parameter\u00a0»), selon " +
		"leur ordre\u202f; séparez les paramètres par des blancs seuls."], [], { read: 3 }, Dialect.NG_ODD],
	["a name after a blank and a comma, used in the list alone, ngspice", "PWL(0 0 1 {b})", ".param a=2 , b=3", NG,
		[[0, 0], [1, 3.00000000000000044]], [], [], { read: 2 }],  // {b} as ngspice 39 writes it and prints it
	["a name right after a blank and a comma, alone in the list, ngspice: no number", "PWL(0 0 1 b)",
		".param a=2 ,b=3", NG, [], [q("b") + " n'est pas un nombre\u202f: ngspice 39 s'arrête là («\u00a0unknown parameter\u00a0»)."],
		[], { read: 2 }, Dialect.NG_STOPS],
	["a name after a blank, a comma and a blank, alone in the list, ngspice: its value", "PWL(0 0 1 b)",
		".param a=2 , b=3", NG, [[0, 0], [1, 3.00000000000000044]], [], [], { read: 2 }],
	["an unused parameter that names temper, ngspice: drawn, as it computes it only where used", "PWL(0 0 1 1)",
		".param a={temper*7 +}", NG, [[0, 0], [1, 1]], [], [], { read: 1 }],
	["a .param past .end, LTspice: left aside, and said", "PWL(0 0 1 {a})", ".param a=1\n.end\n.param a=2", LT,
		[[0, 0], [1, 1]], [], [], { read: 1, leftAfterEnd: 1 }],
	["a parameter's name alone in the list, ngspice: its value", "PWL(0 0 1 b)", ".param b=2", NG, [[0, 0], [1, 2]],
		[], [], { read: 1 }],
	// where a parameter is defined twice, ngspice 39 finds a name alone
	// among the first pairs, as many as there are names, and stops on
	// another: of 0 b 1 0 with a=1 a=2 b=3 c=4, it gave 3.00000000000000044
	// for b, and stopped on c with a=1 b=2 a=2 d=1 c=4
	["a parameter's name alone, itself defined twice, ngspice: its last value", "PWL(0 0 1 b)", ".param b=1 b=2", NG,
		[[0, 0], [1, 2]], [], [], { read: 2 }],
	["a name alone among the first pairs, as many as the names, ngspice: its value", "PWL(0 b 1 0)",
		".param a=1 a=2 b=3 c=4", NG, [[0, 3.00000000000000044], [1, 0]], [], [], { read: 4 }],
	["a name alone after them, ngspice: not known", "PWL(0 c 1 0)", ".param a=1 b=2 a=2 d=1 c=4", NG, [],
		[q("c") + "\u202f: un nom seul dans la liste, que ngspice 39 ne lit pas toujours quand un paramètre est " +
		"défini deux fois\u202f; écrivez {c}."], [], { read: 5 }, Dialect.NG_UNKNOWN],
	// ngspice 39 read (0.2) and ((-2)) as 2.00000000000000011e-01 and -2, and (1+2) as 1 and 2
	["a number in parentheses in the list, ngspice: the number", "PWL(0 1 1m (0.2) 2m ((-2)))", "", NG,
		[[0, 1], [0.001, 0.2], [0.002, -2]], [], [], NONE],
	["two numbers in parentheses in the list, ngspice: not drawn", "PWL(0 1 1m (1+2))", "", NG, [],
		[q("(1+2)") + " n'est pas un nombre."], [], NONE, Dialect.NG_UNKNOWN],
	["a number in parentheses in the list, LTspice: not read", "PWL(0 1 1m (0.2))", "", LT, [],
		[q("(0.2)") + " n'est pas un nombre."], [], NONE],
	["the Greek mu, ngspice: 2", "PWL(0 0 1 2\u03bc)", "", NG, [[0, 0], [1, 2]], [], [], NONE],
	["an unused parameter that stops ngspice", "PWL(0 0 1 {a})", ".param a=1 b={c*2}", NG, [],
		["dans la valeur de b (ngspice 39 calcule chaque paramètre, utilisé ou non)\u202f: paramètre non défini\u202f: c\u202f; " +
		"ngspice 39 s'arrête sur lui («\u00a0Undefined parameter [c]\u00a0»)."],
		[], { read: 2 }, Dialect.NG_STOPS],
	["a suffix that is a parameter's name", "PWL(0 0 1 {a})", ".param a=18.u u={72+a}", NG, [],
		["les paramètres se définissent l'un par l'autre\u202f: a → u → a\u202f; ngspice 39 s'arrête là, et compte aussi " +
		"le suffixe d'un nombre écrit 18.u comme le paramètre u."], [], { read: 2 }, Dialect.NG_STOPS],
	["a power too large, ngspice: it stops", "PWL(0 0 1 {10**400})", "", NG, [], ["la valeur " + q("{10**400}") +
		" est infinie, positive (un dépassement, une division par 0…)\u202f: ngspice 39 l'écrit telle quelle dans la " +
		"ligne de la source, la refuse, puis s'arrête («\u00a0Simulation interrupted due to error!\u00a0»)."], [], NONE, Dialect.NG_STOPS],
	["not finite", "PWL(0 0 1 {1/0})", "", NG, [], ["la valeur " + q("{1/0}") + " est infinie, positive (un " +
		"dépassement, une division par 0…)\u202f: ngspice 39 l'écrit telle quelle dans la ligne de la source, la " +
		"refuse, puis s'arrête («\u00a0Simulation interrupted due to error!\u00a0»)."], [], NONE,
		Dialect.NG_STOPS],
	["a domain error, ngspice: it stops", "PWL(0 0 1 {sqrt(-1)})", "", NG, [], ["la valeur " + q("{sqrt(-1)}") +
		" n'est pas un nombre (une fonction hors de son domaine, 0/0…)\u202f: ngspice 39 l'écrit telle quelle dans " +
		"la ligne de la source, la refuse, puis s'arrête («\u00a0Simulation interrupted due to error!\u00a0»)."], [], NONE, Dialect.NG_STOPS],
	["no number", "PWL(0 0 1 {0/0})", "", NG, [], ["la valeur " + q("{0/0}") + " n'est pas un nombre (une " +
		"fonction hors de son domaine, 0/0…)\u202f: ngspice 39 l'écrit telle quelle dans la ligne de la source, la " +
		"refuse, puis s'arrête («\u00a0Simulation interrupted due to error!\u00a0»)."], [], NONE, Dialect.NG_STOPS],
	["0.5 to an infinite power, ngspice: 0", "PWL(0 0 1 {0.5**(10**400)})", "", NG, [[0, 0], [1, 0]], [], [], NONE],
	["a quoted value, ngspice: a brace's, as ngspice writes it back", "PWL(0 0 1 '1 + 2*3')", "", NG,
		[[0, 0], [1, 7.000000000000001]], [], [], NONE],
	["a quoted value, LTspice: its help does not say", "PWL(0 0 1 '1+2')", "", LT, [], [q("'") + " dans " +
		q("'1+2'") + "\u202f: l'aide de LTspice XVII ne définit pas de valeur entre apostrophes dans la liste d'une " +
		"source PWL\u202f; la page ne peut pas savoir ce qu'en fait LTspice."], [], NONE],
	["an unclosed quote", "PWL(0 0 1 '1+2)", "", NG, [], ["l'apostrophe de " + q("'1+2") + " n'est pas fermée."],
		[], NONE, Dialect.NG_UNKNOWN],
	["a ; line that ends a continuation, ngspice", "PWL(0 0 1 {b})", ".param a=1\n; c\n+ b=2", NG, [],
		["paramètre non défini\u202f: b\u202f; ngspice 39 s'arrête sur lui («\u00a0Undefined parameter [b]\u00a0»).", "la ligne " + q("; c") + " termine la ligne .param qu'elle suit\u202f: ngspice " +
		"39 ne lit pas " + q("+ b=2") + ", et en avertit («\u00a0Unusual leading characters\u00a0»)."], [],
		{ read: 1, cut: [{ comment: "; c", line: "+ b=2" }] }, Dialect.NG_STOPS],
	["4k7, LTspice: 4.7k, with what the others do", "PWL(0 0 1 {U1})", ".param U1=4k7", LT, [[0, 0], [1, 4700]], [],
		[q("4k7") + " est lu comme LTspice le lit par défaut («\u00a0Accept 3K4 as 3.4K\u00a0»)\u202f; ngspice 39 y lit le " +
		"nombre avant le suffixe dans la liste, et s'arrête dans une expression\u202f; PSpice et HSPICE ne " +
		"documentent pas cette écriture."], { read: 1 }],
];

for (const [name, file, paramText, reading, points, problems, warnings, report, ngspice] of waveforms)
	test("the waveform: " + name, () => assert.deepStrictEqual(wave.waveform(file, paramText, reading.reading),
		{ points, problems, warnings, report: read(reading, report), ngspice }));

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
