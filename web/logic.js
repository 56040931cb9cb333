// The page's own rules, apart from the DOM: how pasted lines are read, what
// the lines under the fields say, the shape of the file and how much of it
// the preview shows. Pure functions, so that tests/web/logic_test.js can
// call them in node.
// Takes its sentences from Words (words.js); defines Logic.
"use strict";

const Logic = ((Words) => {
	// The console's line end is a newline; a CR right before it belongs to it.
	const LINE_END = /\r?\n/;

	// White space as the C library's isspace sees it, which "%d" skips.
	const C_SPACE = "[ \\t\\n\\v\\f\\r]";
	const BLANK_LINE = new RegExp("^" + C_SPACE + "*$");
	const BLANK_ENDS = new RegExp("^" + C_SPACE + "+|" + C_SPACE + "+$", "g");

	// How much of the file the preview shows: the first lines and the last
	// ones, each part also bounded in characters, since one numbered line can
	// hold 4,999 of them.
	const PREVIEW_HEAD_LINES = 200;
	const PREVIEW_TAIL_LINES = 10;
	const PREVIEW_HEAD_CHARS = 50000;
	const PREVIEW_TAIL_CHARS = 12000;

	// The line that the console reads as the count from text: blank lines are
	// skipped, as "%d" skips white space; null when there is none.
	function countLineOf(text) {
		for (const line of text.split(LINE_END))
			if (!BLANK_LINE.test(line))
				return line;
		return null;
	}

	// Reads the phrase field's text as the console reads the same lines: the
	// first line is the phrase, and the count's line, when there is one, is
	// for the count field. null when the text holds no line end.
	function splitLines(text) {
		const m = LINE_END.exec(text);
		if (m === null)
			return null;
		const rest = text.slice(m.index + m[0].length);
		const count = countLineOf(rest);
		let more = false;
		if (count !== null) {
			const after = rest.slice(rest.indexOf(count) + count.length);
			more = !BLANK_LINE.test(after.replace(LINE_END, ""));
		}
		return { phrase: text.slice(0, m.index), count, more };
	}

	// The text of a field after a paste of pasted over its selection.
	function pasteInto(value, start, end, pasted) {
		return value.slice(0, start) + pasted + value.slice(end);
	}

	// The one line that says what was done with the text pasted: a single
	// line with its line end and nothing after it is the line it is.
	function pasteNote(split, pasted) {
		if (split.count === null && /^[^\r\n]*\r?\n$/.test(pasted))
			return Words.field.pastedLine;
		return Words.field.pasted(split.count, split.more);
	}

	// The shape of a file of pwlgen: the opening line, the numbered lines and
	// the closing text, a newline after each line but the closing text.
	const shapeOf = (newlines) => ({ newlines, numbered: newlines - 1, lines: newlines + 1 });

	// The shape of the file of bytes.
	function fileShape(bytes) {
		let newlines = 0;
		for (let at = bytes.indexOf(0x0a); at !== -1; at = bytes.indexOf(0x0a, at + 1))
			newlines++;
		return shapeOf(newlines);
	}

	// The bytes pwlgen.exe writes: text mode turns each newline into CR LF.
	function withCrLf(bytes) {
		const out = new Uint8Array(bytes.length + fileShape(bytes).newlines);
		let j = 0;
		for (let i = 0; i < bytes.length; i++) {
			if (bytes[i] === 0x0a)
				out[j++] = 0x0d;
			out[j++] = bytes[i];
		}
		return out;
	}

	// The size line: the numbered lines, and the bytes that the download gives.
	function sizeLine(lines, bytes) {
		return Words.field.size(lines, bytes);
	}

	// A line when the count's answer is not plainly the number of lines it
	// gave, such as "douze", "2.7" or "+12"; null when it is.
	function countNote(answer, lines) {
		const shown = answer.replace(BLANK_ENDS, "");
		if (shown === String(lines))
			return null;
		if (shown === "")
			return Words.field.noCount(lines);
		return Words.field.countGave(shown, lines);
	}

	// The cut of a text whose lines have the lengths given, each without its
	// newline: its first and last lines, in lines and in characters with
	// their newlines, and the lines left between them; null when the
	// preview shows the text whole.
	function cutOf(lengths) {
		let head = 0, headChars = 0;
		while (head < lengths.length && head < PREVIEW_HEAD_LINES &&
			headChars + lengths[head] + 1 <= PREVIEW_HEAD_CHARS)
			headChars += lengths[head++] + 1;
		if (head === lengths.length)
			return null;
		let tail = 0, tailChars = 0;
		while (tail < lengths.length - head && tail < PREVIEW_TAIL_LINES &&
			(tail === 0 || tailChars + lengths[lengths.length - 1 - tail] + 1 <= PREVIEW_TAIL_CHARS))
			tailChars += lengths[lengths.length - 1 - tail++] + 1;
		const left = lengths.length - head - tail;
		return left === 0 ? null : { head, headChars, tail, tailChars, left };
	}

	// What the preview shows of the file's text: all of it when it is small,
	// else its first and last lines with a line on what is left out.
	function preview(text) {
		const lines = text.split("\n");
		const cut = cutOf(lines.map((line) => line.length));
		if (cut === null)
			return { shown: text, left: null };
		return {
			head: lines.slice(0, cut.head).join("\n") + "\n",
			tail: lines.slice(lines.length - cut.tail).join("\n"),
			shown: null,
			left: Words.field.left(cut.left, text.length - cut.headChars - cut.tailChars),
		};
	}

	// The lengths in bytes of the lines of bytes, each without its newline,
	// and whether every byte is ASCII, each then one character of the text:
	// { lengths, ascii }, in one pass, sixteen bytes at a time where they
	// hold no newline.
	function linesOf(bytes) {
		const lengths = [];
		let start = 0, high = 0;
		const bytesOf = (from, to) => {
			for (let i = from; i < to; i++) {
				high |= bytes[i];
				if (bytes[i] === 0x0a) {
					lengths.push(i - start);
					start = i + 1;
				}
			}
		};
		// the bytes before the first multiple of four in their memory, then words
		const first = -bytes.byteOffset & 3;
		bytesOf(0, Math.min(first, bytes.length));
		const words = bytes.length < first ? new Uint32Array(0)
			: new Uint32Array(bytes.buffer, bytes.byteOffset + first, (bytes.length - first) >> 2);
		const end = words.length & ~3;
		let wordsHigh = 0;
		for (let k = 0; k < end; k += 4) {
			const a = words[k], b = words[k + 1], c = words[k + 2], d = words[k + 3];
			wordsHigh |= a | b | c | d;
			// (x - 0x01010101) & ~x & 0x80808080 is nonzero when a byte of x
			// is zero: here, when one of the sixteen bytes is a newline
			const na = a ^ 0x0a0a0a0a, nb = b ^ 0x0a0a0a0a, nc = c ^ 0x0a0a0a0a, nd = d ^ 0x0a0a0a0a;
			if ((((na - 0x01010101) & ~na) | ((nb - 0x01010101) & ~nb) | ((nc - 0x01010101) & ~nc) |
				((nd - 0x01010101) & ~nd)) & 0x80808080)
				bytesOf(first + 4 * k, first + 4 * k + 16);
		}
		bytesOf(first + 4 * end, bytes.length);
		lengths.push(bytes.length - start);
		return { lengths, ascii: ((high | wordsHigh) & 0x80808080) === 0 };
	}

	// The file's shape (fileShape) and the preview of its UTF-8 text
	// (preview), in one pass over bytes: { shape, cut }. When they are all
	// ASCII, the preview is read from the bytes alone, so that the text of
	// the lines left out, up to 5 MB, is never made.
	function shapeAndCut(bytes) {
		const { lengths, ascii } = linesOf(bytes);
		const shape = shapeOf(lengths.length - 1);
		if (!ascii)
			return { shape, cut: preview(new TextDecoder().decode(bytes)) };
		const cut = cutOf(lengths);
		const text = (from, to) => new TextDecoder().decode(bytes.subarray(from, to));
		if (cut === null)
			return { shape, cut: { shown: text(0, bytes.length), left: null } };
		return { shape, cut: {
			head: text(0, cut.headChars),
			// the last line has no newline after it
			tail: text(bytes.length - cut.tailChars + 1, bytes.length),
			shown: null,
			left: Words.field.left(cut.left, bytes.length - cut.headChars - cut.tailChars),
		} };
	}

	// The text on one line, as a netlist wants it.
	function oneLine(text) {
		return text.split("\n").join(" ");
	}

	return {
		countLineOf, splitLines, pasteInto, pasteNote, fileShape, withCrLf, sizeLine, countNote,
		preview, shapeAndCut, oneLine,
	};
})(typeof module !== "undefined" ? require("./words.js") : Words);

if (typeof module !== "undefined")
	module.exports = Logic;
