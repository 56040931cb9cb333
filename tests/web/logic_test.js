// The page's own rules, called as pure functions in node: how pasted lines
// split between the fields, what the lines under the fields say, the shape
// of the file and what the preview keeps of a large one. Each row is a test
// of its own, named by its first column.
//   node [--test-name-pattern=PATTERN] logic_test.js
"use strict";

const test = require("./case.js");
const assert = require("node:assert");
const logic = require("../../web/logic.js");

// The text in the phrase field, and what the console reads of it: the
// phrase, the count's line, more lines after it; null with no line end.
const splits = [
	["split: one line, no line end", "{Uj} +1m", null],
	["split: two lines, LF", "{Uj} +1m\n12", ["{Uj} +1m", "12", false]],
	["split: two lines, CR LF", "{Uj} +1m\r\n12\r\n", ["{Uj} +1m", "12", false]],
	["split: blank lines before the count, more after", "a j\n\n \t\n3 x\nmore", ["a j", "3 x", true]],
	["split: blank lines after the count", "a j\r\n\r\n+4\r\n\r\n", ["a j", "+4", false]],
	["split: the phrase and its line end", "{Uj} +1m\n", ["{Uj} +1m", null, false]],
	["split: blank lines and no count", "{Uj} +1m\n \n\t\n", ["{Uj} +1m", null, false]],
	["split: a lone CR is no line end", "a\rj\nb", ["a\rj", "b", false]],
	["split: an empty phrase", "\n7", ["", "7", false]],
];
for (const [name, text, want] of splits)
	test(name, () => {
		const got = logic.splitLines(text);
		assert.deepStrictEqual(got === null ? null : [got.phrase, got.count, got.more], want);
	});

// The field's text after the paste, the text pasted, the line on it.
const pasted = "Texte collé sur plusieurs lignes\u202f: la première ligne est la phrase, ";
const pasteNotes = [
	["paste note: one line with CR LF", "{Uj} +1m\r\n", "{Uj} +1m\r\n",
		"Texte collé\u202f: une ligne, sans sa fin de ligne."],
	["paste note: one line with LF", "{Uj} +1m\n", "{Uj} +1m\n", "Texte collé\u202f: une ligne, sans sa fin de ligne."],
	["paste note: a blank line, no count", "{Uj} +1m\n\n", "{Uj} +1m\n\n", pasted + "le nombre est resté tel quel."],
	["paste note: a count", "{Uj} +1m\n12", "{Uj} +1m\n12", pasted + "«\u00a012\u00a0» est la réponse au nombre."],
	["paste note: a line end pasted before the field's rest", "{Uj} +1m\n12", "+1m\n",
		pasted + "«\u00a012\u00a0» est la réponse au nombre."],
];
for (const [name, text, paste, want] of pasteNotes)
	test(name, () => assert.strictEqual(logic.pasteNote(logic.splitLines(text), paste), want));

// The text after the phrase's line, and the count's line in it.
const countLines = [
	["count line: blank lines skipped as %d skips white space", "\n\v\f\r\n 12 abc\n13", " 12 abc"],
	["count line: only white space", " \n\t", null],
];
for (const [name, text, want] of countLines)
	test(name, () => assert.strictEqual(logic.countLineOf(text), want));

// The field's text, the selection, the text pasted, the field after.
const pastes = [
	["paste at the caret", "{U} +1m", 2, 2, "j", "{Uj} +1m"],
	["paste over the selection", "abcdef", 1, 4, "X", "aXef"],
];
for (const [name, value, start, end, text, want] of pastes)
	test(name, () => assert.strictEqual(logic.pasteInto(value, start, end, text), want));

// The numbered lines and the bytes of the download.
const n = "\u202f";
const sizes = [
	["size line: the example", 12, 166, "12 lignes numérotées, 166 octets"],
	["size line: one of each", 1, 1, "1 ligne numérotée, 1 octet"],
	["size line: the heaviest file", 999, 4995046, "999 lignes numérotées, 4" + n + "995" + n + "046 octets"],
];
for (const [name, lines, bytes, want] of sizes)
	test(name, () => assert.strictEqual(logic.sizeLine(lines, bytes), want));

// The count's answer, the numbered lines it gave, the line under it.
const q = (s, lines) => "La réponse «\u00a0" + s + "\u00a0» donne " + lines + ".";
const countNotes = [
	["count note: 12", "12", 12, null],
	["count note: 12 between blanks", " 12\t", 12, null],
	["count note: 1", "1", 1, null],
	["count note: douze", "douze", 1, q("douze", "1 ligne numérotée")],
	["count note: 0", "0", 1, q("0", "1 ligne numérotée")],
	["count note: 2.7", "2.7", 2, q("2.7", "2 lignes numérotées")],
	["count note: +12", "+12", 12, q("+12", "12 lignes numérotées")],
	["count note: empty", "", 1, "Sans réponse, le nombre vaut 0\u202f: 1 ligne numérotée."],
	["count note: only blanks", " \t", 1, "Sans réponse, le nombre vaut 0\u202f: 1 ligne numérotée."],
	["count note: 12abc between blanks", "  12abc ", 12, q("12abc", "12 lignes numérotées")],
];
for (const [name, answer, lines, want] of countNotes)
	test(name, () => assert.strictEqual(logic.countNote(answer, lines), want));

// A file, its shape (newlines, numbered lines, lines) and its bytes with CR LF.
const files = [
	["file shape: two numbered lines", "PWL(0 {Unom} {pst_rst_dly }\na\nb\n{Unom} +40 {Unom})", [3, 2, 4],
		"PWL(0 {Unom} {pst_rst_dly }\r\na\r\nb\r\n{Unom} +40 {Unom})"],
	["file shape: one numbered line", "PWL(0 {Unom} {pst_rst_dly }\n1\n{Unom} +40 {Unom})", [2, 1, 3],
		"PWL(0 {Unom} {pst_rst_dly }\r\n1\r\n{Unom} +40 {Unom})"],
];
for (const [name, text, [newlines, numbered, lines], crlf] of files)
	test(name, () => {
		const file = Buffer.from(text);
		assert.deepStrictEqual(logic.fileShape(file), { newlines, numbered, lines });
		assert.strictEqual(Buffer.from(logic.withCrLf(file)).toString(), crlf);
	});

// The preview: the first 200 lines and the last 10, at most 50,000 and
// 12,000 characters of them.
const numbered = (n, width) => Array.from({ length: n }, (_, i) => String(i + 1).padEnd(width, "x"));
test("preview: a small file whole", () => {
	const small = numbered(210, 5).join("\n");  // 200 + 10 lines: nothing left out
	assert.strictEqual(logic.preview(small).shown, small);
});
test("preview: a long file cut", () => {
	const many = numbered(1001, 5).join("\n");
	const cut = logic.preview(many);
	assert.strictEqual(cut.shown, null);
	assert.strictEqual(cut.head + "791 lines\n" + cut.tail,
		numbered(200, 5).join("\n") + "\n791 lines\n" + numbered(1001, 5).slice(991).join("\n"));
	assert.ok(cut.left.startsWith("791 lignes ("), cut.left);
});
test("preview: the heaviest file's lines cut by characters", () => {
	const wide = numbered(1001, 5000).join("\n");
	const w = logic.preview(wide);
	assert.ok(w.head.length <= 50000 && w.tail.length <= 12000, w.head.length + " + " + w.tail.length);
	assert.ok(wide.startsWith(w.head) && wide.endsWith(w.tail));
	const left = 1001 - w.head.split("\n").length + 1 - w.tail.split("\n").length;
	assert.ok(w.left.startsWith(left + " lignes ("), w.left);
});

// The shape and the preview read from the bytes in one pass give the
// file's shape and the cut of its text, for files of ASCII, read from the
// bytes alone, and for files with other characters, which count once as
// UTF-16 does; each also from the bytes set one to three bytes off a
// multiple of four in their memory, as the Worker may find them.
const wideLines = (n, width) => numbered(n, width).join("\n");
const texts = [
	["an empty file", ""],
	["a newline alone", "\n"],
	["one line", "PWL(0 {Unom} {pst_rst_dly }"],
	["one line and its newline", "PWL(0 {Unom} {pst_rst_dly }\n"],
	["fewer than sixteen bytes", "ab\ncd\n\nx"],
	// newlines 33 bytes apart: one alone in its sixteen bytes, at each place there
	["a newline alone at each place of sixteen bytes",
		Array.from({ length: 16 }, (_, i) => "y".repeat(16 + i) + "\n" + "y".repeat(15 - i)).join("")],
	["a small file", numbered(210, 5).join("\n")],
	["a file of 211 lines", numbered(211, 5).join("\n")],
	["a long file", numbered(1001, 5).join("\n")],
	["the heaviest file's lines", numbered(1001, 5000).join("\n")],
	["a file that ends with a newline", numbered(500, 40).join("\n") + "\n"],
	["a long last line", numbered(300, 5).join("\n") + "\n" + "y".repeat(30000)],
	// the head's bound, 50,000 characters, and the tail's, 12,000, met exactly and passed by one
	["the head's and the tail's bounds met", wideLines(10, 4999) + "\n" + wideLines(300, 5) + "\n" + wideLines(2, 5999)],
	["the head's and the tail's bounds passed by one",
		wideLines(10, 5000) + "\n" + wideLines(300, 5) + "\n" + wideLines(2, 6000)],
	["accents and a character beyond 16 bits", numbered(1001, 7).join("\n").replace(/x/g, "\u00e9\u{1d11e}")],
	["one accent at the end of a long file", numbered(1001, 5).join("\n") + "\u00b5"],
	["one accent in one line", "{U\u00b5} +1m"],
	// an accent in the lines left out, its two bytes among sixteen with no
	// newline, from byte 1,840 to 1,853: at each place of them by the offsets
	...[40, 44, 48, 52].map((at) => ["one accent at byte " + (1800 + at) + ", left out",
		numbered(300, 5).join("\n") + "\n" + "y".repeat(at) + "\u00b5" + "y".repeat(64) + "\n" + numbered(300, 5).join("\n")]),
	["accents with a newline at the end", numbered(300, 5).join("\n").replace(/x/g, "\u00b5") + "\n"],
];
for (const [name, text] of texts)
	for (const offset of [0, 1, 2, 3])
		test("shape and preview of the bytes: " + name + (offset ? ", " + offset + " off" : ""), { timeout: 10000 }, () => {
			const encoded = new TextEncoder().encode(text);
			const bytes = new Uint8Array(encoded.length + 8).subarray(offset, offset + encoded.length);
			bytes.set(encoded);
			assert.deepStrictEqual(logic.shapeAndCut(bytes), { shape: logic.fileShape(encoded), cut: logic.preview(text) });
		});
