// The PWL list of pwlgen's file as a simulator reads it: its values, each
// a word or a brace expression, their numbers, paired as time and value
// into points, and what the points' order and the phrase's layout say.
// Pure. Takes its messages from Words (words.js), the dialect and the
// refusal's shape from Dialect (dialect.js), words from Numbers
// (numbers.js) and expressions from Expression (expression.js); defines
// Pwl.
"use strict";

const Pwl = ((Words, Dialect, Numbers, Expression) => {
	const { NG_STOPS, NG_COMPUTES, NG_ODD, NG_UNKNOWN, refusal, refused } = Dialect;

	// the points out of order listed one by one, at most
	const OUT_OF_ORDER_LISTED = 3;
	const NAME_WHOLE = /^[a-z_][a-z0-9_]*$/i;

	// A blank or a comma between two values of the list, as the regular
	// expression [\s,] reads it; the ASCII ones are told apart without it.
	const SEPARATOR = /[\s,]/;
	function separates(list, at) {
		const c = list.charCodeAt(at);
		if (c === 0x20 || c === 0x2c || (c >= 0x09 && c <= 0x0d))
			return true;
		return c > 0x7f && SEPARATOR.test(list[at]);
	}

	// The values of the file's PWL list, each as written: a brace group or a
	// quoted value kept whole, or a word between blanks or commas. A list can hold two million
	// values, most of them the same few texts: they come as { texts, at },
	// each text once, in the order they first come, and for each value the
	// place of its text in texts; or a refusal. Read a character at a time,
	// a short word's text told by a number made of its characters. A
	// decimal comma between two words of digits is named.
	const SHORT = 6;  // characters of a word told by a number: 7 bits each, 49 in all
	function values(fileText) {
		const start = fileText.indexOf("PWL(");
		const end = fileText.lastIndexOf(")");
		if (start === -1 || end < start)
			return refusal(Words.wave.noPwl, NG_UNKNOWN);
		const list = fileText.slice(start + 4, end);
		const comma = /(?:^|\s)([+-]?\d+,\d+)(?=\s|$)/.exec(list);
		if (comma !== null)
			return refusal(Words.wave.decimalCommaInWord(comma[1]), NG_UNKNOWN);
		const texts = [];
		const byKey = new Map(), byText = new Map();
		let at = new Int32Array(1024), count = 0;
		const OPEN = 0x7b, CLOSE = 0x7d, QUOTE = 0x27;  // {, } and '
		for (let i = 0; ;) {
			while (i < list.length && separates(list, i))
				i++;
			if (i >= list.length)
				break;
			const from = i;
			let key = 1;
			if (list.charCodeAt(i) === OPEN) {
				let depth = 0;
				for (; i < list.length; i++) {
					const c = list.charCodeAt(i);
					if (c === OPEN)
						depth++;
					else if (c === CLOSE && --depth === 0)
						break;
				}
				if (depth > 0)
					return refusal(Words.wave.unclosedBrace(list.slice(from, from + 40)), NG_UNKNOWN);
				i++;
				key = -1;
			} else if (list.charCodeAt(i) === QUOTE) {
				// a quoted value, which ngspice 39 reads as a brace's
				const close = list.indexOf("'", i + 1);
				if (close === -1)
					return refusal(Words.wave.unclosedQuote(list.slice(from, from + 40)), NG_UNKNOWN);
				i = close + 1;
				key = -1;
			} else {
				for (let c; i < list.length && !separates(list, i) && (c = list.charCodeAt(i)) !== OPEN; i++)
					key = key > 0 && c < 0x80 && i - from < SHORT ? key * 128 + c : -1;
			}
			let place = key > 0 ? byKey.get(key) : undefined;
			if (place === undefined) {
				const text = list.slice(from, i);
				place = key > 0 ? undefined : byText.get(text);
				if (place === undefined) {
					place = texts.length;
					texts.push(text);
					if (key > 0)
						byKey.set(key, place);
					else
						byText.set(text, place);
				}
			}
			if (count === at.length) {
				const more = new Int32Array(2 * count);
				more.set(at);
				at = more;
			}
			at[count++] = place;
		}
		return { texts, at: at.subarray(0, count) };
	}

	// The numbers of one text of the list, or a refusal. ngspice 39 reads a
	// defined parameter's name as a word of the list too.
	function textNumbers(text, read, dialect) {
		const bare = dialect.bareNames && NAME_WHOLE.test(text) && read.params.has(text.toLowerCase());
		// where a parameter is defined twice, ngspice 39 finds a name alone
		// only among as many pairs, from the first, as there are names:
		// with a=1 a=2 b=3, not b; nor one where a comma after a blank came
		// right before its name
		if (bare && read.params.redefined && !read.params.order.slice(0, read.params.size)
			.includes(text.toLowerCase()))
			return refusal(Words.wave.ngspiceBareName(text), NG_UNKNOWN);
		if (bare && read.params.get(text.toLowerCase()).glued)
			return refusal(Words.wave.notANumber(text, true), NG_STOPS);
		const quoted = text[0] === "'";
		if (quoted && !dialect.ngspice)
			return refusal(Words.wave.ltspiceOpen(text, "'", dialect.help, "ne définit pas de valeur entre " +
				"apostrophes dans la liste d'une source PWL"));
		// a word that starts as a keyword of a source's line, which ngspice
		// 39 reads as that keyword: PWL(0 1 1 ac 2 3) ends at ac
		const keyword = dialect.sourceKeywords.find((k) => new RegExp("^" + k + "(?![a-z0-9_])", "i").test(text));
		if (text[0] !== "{" && !quoted && !bare && keyword !== undefined)
			return refusal(Words.wave.sourceKeywordWord(text, keyword), NG_ODD);
		// ngspice 39 reads the parentheses around a word of numbers as blanks:
		// drawn where they hold one number, (0.2), not (1+2), two for it
		const within = dialect.parenthesesInList ? /^(\(+)([^()]+)(\)+)$/.exec(text) : null;
		const inner = within !== null && within[1].length === within[3].length && !/^[a-z_]/i.test(within[2]) ?
			Numbers.wordValues(within[2], dialect) : null;
		if (Array.isArray(inner) && inner.length === 1)
			return inner;
		if (text[0] !== "{" && !quoted && !bare)
			return Numbers.wordValues(text, dialect);
		// a parameter named as a keyword of a source's line, which ngspice 39
		// reads as that keyword between braces there, but where its first
		// comes before a sign and a number, blanks before the sign or not:
		// {ac+1}, {ac -1} and {ac-1+ac}, not {ac+x} or {1+ac}
		for (const name of dialect.sourceKeywords) {
			// alone, it reads it as that keyword, and then reads on or stops
			if (bare && text.toLowerCase() === name)
				return refusal(Words.wave.sourceKeywordAlone(name), NG_ODD);
			const first = new RegExp("(?<![a-z0-9_])" + name + "(?![a-z0-9_])(\\s*[+-][\\d.])?", "i").exec(text);
			if (text[0] === "{" && read.params.has(name) && first !== null && first[1] === undefined)
				return refusal(Words.wave.sourceKeyword(name), NG_STOPS);
		}
		const v = Expression.evaluate(bare ? text : text.slice(1, -1), read.lookup, dialect, read.functions,
			read.help);
		return refused(v) ? v : [dialect.bracesAsWritten ? Numbers.asWritten(v) : v];
	}

	// The numbers of the list's values, in a dialect: { numbers, from,
	// problems, ngspice }, from the place in list.texts of each number's
	// text. list: what values gives; read: { params, lookup, missing,
	// touched, functions, help }, from Params. Each text is read once, in
	// the order they come. After a value that names an undefined parameter
	// the page says nothing more of it: the simulator stops there too. Of
	// the other refusals, the first of the braces' and the first of the
	// words' are kept, or a stronger one, and what ngspice 39 does there; in
	// the order ngspice 39 meets them: it puts the braces' values into the
	// line first, in their order, then reads its words, and the values
	// written as inf among them.
	function numbers(list, read, dialect) {
		const stages = { braces: null, words: null };
		let undefinedAt = -1;
		const got = list.texts.map((text, place) => {
			const before = read.touched();
			let n = textNumbers(text, read, dialect);
			if (read.touched() > before) {
				undefinedAt = undefinedAt < 0 ? place : undefinedAt;
				return refused(n) ? [] : n;
			}
			const infinite = refused(n) ? undefined : n.find((v) => !Number.isFinite(v));
			if (infinite !== undefined)
				n = refusal(Words.wave.notFinite(text, infinite, dialect.ngspice), NG_STOPS);
			if (!refused(n))
				return n;
			// a value not finite goes into the line as inf, which stops ngspice
			// 39 once it reads the line's words
			// and a defined name alone that it does not know, as any word
			const bare = dialect.bareNames && NAME_WHOLE.test(text) && read.params.has(text.toLowerCase()) &&
				!read.params.get(text.toLowerCase()).glued;
			const stage = infinite === undefined && (text[0] === "{" || bare) ? "braces" : "words";
			const kept = stages[stage];
			if (kept === null || Dialect.stronger(n.ngspice, kept.ngspice))
				stages[stage] = { ...n, place };
			return [];
		});
		const met = [];
		const braces = stages.braces;
		if (undefinedAt >= 0) {
			const undefinedNames = { ...refusal(Words.wave.undefined(read.missing, dialect.ngspice), NG_STOPS),
				place: undefinedAt };
			if (braces !== null && braces.place < undefinedAt)
				met.push(braces, undefinedNames);
			else
				met.push(undefinedNames, ...(braces === null ? [] : [braces]));
		} else if (braces !== null) {
			met.push(braces);
		}
		if (stages.words !== null)
			met.push(stages.words);
		const problems = met.map((r) => r.refusal);
		const ngspice = met.reduce((claim, r) => (Dialect.stronger(r.ngspice, claim) ? r.ngspice : claim), NG_COMPUTES);
		if (problems.length > 0)
			return { numbers: new Float64Array(0), from: new Int32Array(0), problems, ngspice };
		let total = 0;
		for (let i = 0; i < list.at.length; i++)
			total += got[list.at[i]].length;
		const found = new Float64Array(total), from = new Int32Array(total);
		for (let i = 0, k = 0; i < list.at.length; i++) {
			const place = list.at[i], n = got[place];
			if (n.length === 1) {
				found[k] = n[0];
				from[k++] = place;
			} else {
				for (const v of n) {
					found[k] = v;
					from[k++] = place;
				}
			}
		}
		return { numbers: found, from, problems, ngspice };
	}

	// The points of the numbers, paired as time and value: { times, values },
	// two Float64Arrays, a point at each place; a time written
	// with a leading + is a step from the time before where the dialect
	// says so. from and list as numbers and values give them. A lone last
	// number, where the dialect holds it, is the value from the last
	// point's time on: a point at that time.
	function points(found, from, list, dialect) {
		const plus = list.texts.map((t) => dialect.plusIsStep && t[0] === "+");
		const n = (found.length + 1) >> 1;
		const times = new Float64Array(n), values = new Float64Array(n);
		let k = 0;
		for (let i = 0; i + 1 < found.length; i += 2, k++) {
			times[k] = plus[from[i]] && k > 0 ? times[k - 1] + found[i] : found[i];
			values[k] = found[i + 1];
		}
		if (found.length % 2 !== 0) {
			times[k] = k > 0 ? times[k - 1] : 0;
			values[k] = found[found.length - 1];
		}
		return { times, values };
	}

	// The lines that name the points, of the first n times, whose time does
	// not follow the one before; past a few, they are counted, not listed.
	function outOfOrder(times, n, dialect) {
		const problems = [];
		const late = [];
		for (let i = 1; i < n; i++)
			if (!(times[i] > times[i - 1]))
				late.push(i);
		const listed = late.length > OUT_OF_ORDER_LISTED ? OUT_OF_ORDER_LISTED - 1 : late.length;
		for (const i of late.slice(0, listed))
			problems.push(Words.wave.outOfOrder(i + 1, times[i], times[i - 1]));
		if (listed < late.length)
			problems.push(Words.wave.outOfOrderMore(late.length - listed, late[listed] + 1,
				late[late.length - 1] + 1));
		if (problems.length > 0 && dialect.warnsOfOrder)
			problems.push(Words.wave.ngspiceWarns);
		return problems;
	}

	// A value place that holds a time: a word with a leading +, as +1m, or
	// an expression of pst_rst_dly, the opening's time: the phrase gives its
	// time and value the wrong way round, most likely. list as values gives
	// it.
	function backwards(list) {
		const plus = list.texts.map((t) => t[0] === "+");
		const opening = list.texts.map((t) => t[0] === "{" && /pst_rst_dly/i.test(t));
		for (let i = 1; i < list.at.length; i += 2) {
			const place = list.at[i];
			if (plus[place] || (i > 2 && opening[place]))
				return [Words.wave.backwards((i + 1) / 2, list.texts[place])];
		}
		return [];
	}

	return { values, numbers, points, outOfOrder, backwards };
})(...(typeof module !== "undefined" ? ["./words.js", "./dialect.js", "./numbers.js", "./expression.js"].map(require) :
	[Words, Dialect, Numbers, Expression]));

if (typeof module !== "undefined")
	module.exports = Pwl;
