// The page's own rules, called as pure functions in node: how pasted lines
// split between the fields, what the lines under the fields say, and what
// the preview keeps of a large file.
//   node [--test-name-pattern=PATTERN] logic_test.js
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const logic = require("../../web/logic.js");
const words = require("../../web/words.js");

test("pasted lines split as the console reads them", () => {
	const rows = [
		// text in the phrase field, then the phrase, the count's line, more lines after it
		["{Uj} +1m", null],
		["{Uj} +1m\n12", ["{Uj} +1m", "12", false]],
		["{Uj} +1m\r\n12\r\n", ["{Uj} +1m", "12", false]],
		["a j\n\n \t\n3 x\nmore", ["a j", "3 x", true]],
		["a j\r\n\r\n+4\r\n\r\n", ["a j", "+4", false]],
		["{Uj} +1m\n", ["{Uj} +1m", null, false]],
		["{Uj} +1m\n \n\t\n", ["{Uj} +1m", null, false]],
		["a\rj\nb", ["a\rj", "b", false]],  // a lone CR is no line end
		["\n7", ["", "7", false]],
	];
	for (const [text, want] of rows) {
		const got = logic.splitLines(text);
		assert.deepStrictEqual(got === null ? null : [got.phrase, got.count, got.more], want,
			JSON.stringify(text));
	}
});

test("the line on a paste says what the paste was", () => {
	const pasted = "Texte collé sur plusieurs lignes : la première ligne est la phrase, ";
	const rows = [
		// the field's text after the paste, the text pasted, the line
		["{Uj} +1m\r\n", "{Uj} +1m\r\n", "Texte collé : une ligne, sans sa fin de ligne."],
		["{Uj} +1m\n", "{Uj} +1m\n", "Texte collé : une ligne, sans sa fin de ligne."],
		["{Uj} +1m\n\n", "{Uj} +1m\n\n", pasted + "le nombre est resté tel quel."],
		["{Uj} +1m\n12", "{Uj} +1m\n12", pasted + "«\u00a012\u00a0» est la réponse au nombre."],
		["{Uj} +1m\n12", "+1m\n", pasted + "«\u00a012\u00a0» est la réponse au nombre."],
	];
	for (const [text, paste, want] of rows)
		assert.strictEqual(logic.pasteNote(logic.splitLines(text), paste), want, JSON.stringify(paste));
});

test("the count's line skips blank lines as %d skips white space", () => {
	assert.strictEqual(logic.countLineOf("\n\v\f\r\n 12 abc\n13"), " 12 abc");
	assert.strictEqual(logic.countLineOf(" \n\t"), null);
});

test("a paste goes in over the selection", () => {
	assert.strictEqual(logic.pasteInto("{U} +1m", 2, 2, "j"), "{Uj} +1m");
	assert.strictEqual(logic.pasteInto("abcdef", 1, 4, "X"), "aXef");
});

test("French numbers and plurals", () => {
	const n = "\u202f";
	assert.strictEqual(words.frenchInteger(166), "166");
	assert.strictEqual(words.frenchInteger(4999), "4" + n + "999");
	assert.strictEqual(words.frenchInteger(4995046), "4" + n + "995" + n + "046");
	assert.strictEqual(logic.sizeLine(12, 166), "12 lignes numérotées, 166 octets");
	assert.strictEqual(logic.sizeLine(1, 1), "1 ligne numérotée, 1 octet");
	assert.strictEqual(logic.sizeLine(999, 4995046), "999 lignes numérotées, 4" + n + "995" + n + "046 octets");
});

test("the count's line names the answer and the lines it gave", () => {
	const q = (s, lines) => "La réponse «\u00a0" + s + "\u00a0» donne " + lines + ".";
	const rows = [
		["12", 12, null], [" 12\t", 12, null], ["1", 1, null],
		["douze", 1, q("douze", "1 ligne numérotée")], ["0", 1, q("0", "1 ligne numérotée")],
		["2.7", 2, q("2.7", "2 lignes numérotées")], ["+12", 12, q("+12", "12 lignes numérotées")],
		["", 1, "Sans réponse, le nombre vaut 0 : 1 ligne numérotée."],
		[" \t", 1, "Sans réponse, le nombre vaut 0 : 1 ligne numérotée."],
		["  12abc ", 12, q("12abc", "12 lignes numérotées")],
	];
	for (const [answer, lines, want] of rows)
		assert.strictEqual(logic.countNote(answer, lines), want, JSON.stringify(answer));
});

test("numbered lines and CR LF come from the file's newlines", () => {
	const file = Buffer.from("PWL(0 {Unom} {pst_rst_dly }\na\nb\n{Unom} +40 {Unom})");
	assert.strictEqual(logic.numberedLines(file), 2);
	assert.strictEqual(Buffer.from(logic.withCrLf(file)).toString(),
		"PWL(0 {Unom} {pst_rst_dly }\r\na\r\nb\r\n{Unom} +40 {Unom})");
});

test("the refused field", () => {
	assert.strictEqual(logic.refusedField("pwlgen: nombre de repetitions hors limites: 1000, de -99 a 999"), "count");
	assert.strictEqual(logic.refusedField("pwlgen: phrase avec 16 marqueurs j, au plus 15"), "phrase");
	assert.strictEqual(logic.refusedField("pwlgen: phrase trop longue: 5000 octets, au plus 4999"), "phrase");
});

test("the preview keeps a small file whole and cuts a large one", () => {
	const lines = (n, width) => Array.from({ length: n }, (_, i) => String(i + 1).padEnd(width, "x"));
	const small = lines(210, 5).join("\n");
	assert.strictEqual(logic.preview(small).shown, small);  // 200 + 10 lines: nothing left out
	const many = lines(1001, 5).join("\n");
	const cut = logic.preview(many);
	assert.strictEqual(cut.shown, null);
	assert.strictEqual(cut.head + "791 lines\n" + cut.tail,
		lines(200, 5).join("\n") + "\n791 lines\n" + lines(1001, 5).slice(991).join("\n"));
	assert.ok(cut.left.startsWith("791 lignes ("), cut.left);
	// the heaviest file's lines: 5,000 characters each
	const wide = lines(1001, 5000).join("\n");
	const w = logic.preview(wide);
	assert.ok(w.head.length <= logic.PREVIEW_HEAD_CHARS && w.tail.length <= logic.PREVIEW_TAIL_CHARS,
		w.head.length + " + " + w.tail.length);
	assert.ok(wide.startsWith(w.head) && wide.endsWith(w.tail));
	const left = 1001 - w.head.split("\n").length + 1 - w.tail.split("\n").length;
	assert.ok(w.left.startsWith(words.frenchInteger(left) + " lignes ("), w.left);
});
