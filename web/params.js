// The parameters of a netlist's .param lines as a simulator reads them:
// each line's name=value pairs, what the other cards mean for them, and
// their values, each computed once in any order, a cycle named. Pure.
// Takes its messages from Words (words.js), the dialect and the refusal's
// shape from Dialect (dialect.js), the cards from Netlist (netlist.js) and
// each value from Expression (expression.js); defines Params.
"use strict";

const Params = ((Words, Dialect, Netlist, Expression) => {
	const { NG_STOPS, NG_HANGS, NG_FAILS, NG_COMPUTES, NG_ODD, NG_UNKNOWN, refusal, refused } = Dialect;

	// ngspice 39 computes a parameter that names temper only where it is
	// used (one that names time or hertz, it computes, and stops on).
	const DEFERRED = new Set(["temper"]);

	// A parameter's name before the = of a .param pair.
	const PAIR_AT_START = /^([a-z_][a-z0-9_]*)\s*=\s*/i;

	// A comma outside parentheses: ngspice 39 reads those inside as a
	// function's arguments.
	function commaAtTop(text) {
		let depth = 0;
		for (const c of text) {
			depth += c === "(" ? 1 : c === ")" ? -1 : 0;
			if (c === "," && depth <= 0)
				return true;
		}
		return false;
	}

	// An unbraced value, up to a blank or a comma; ngspice 39 reads on
	// through parentheses, max(1, 3) whole, where they close.
	function unbraced(rest, ng) {
		let depth = 0;
		for (let i = 0; ng && i < rest.length; i++) {
			depth += rest[i] === "(" ? 1 : rest[i] === ")" ? -1 : 0;
			if (depth <= 0 && /[\s,]/.test(rest[i]))
				return rest.slice(0, i);
		}
		return ng && depth === 0 ? rest : /^[^\s,]*/.exec(rest)[0];
	}

	// The pairs of one .param line, after its keyword, into params: null, or
	// the refusal that ends the reading there. In ngspice's way with commas,
	// a comma right after a value never ends a line of two pairs or more,
	// and is read on a line of one; a comma after a blank is read, but the
	// name right after it, with no blank between, is marked unordered, since
	// ngspice 39 leaves it out when it orders the parameters (a=2 ,b={a}, not
	// a=2 , b={a}). Elsewhere a comma between pairs is read and goes into
	// report.commas.
	function readPairs(rest, params, report, dialect) {
		const ng = dialect.ngspice;
		const ngspiceCommas = dialect.commasInParams === "ngspice";
		let pairs = 0, commaAfterValue = null;
		for (;;) {
			const separator = /^[\s,]*/.exec(rest)[0];
			const unordered = ngspiceCommas && /\s,/.test(separator) && /,$/.test(separator);
			// the name right after such a comma, with no blank between
			const glued = ngspiceCommas && /\s,$/.test(separator);
			rest = rest.slice(separator.length);
			if (rest === "")
				break;
			const pair = PAIR_AT_START.exec(rest);
			if (pair === null)
				return refusal(Words.wave.notPair(rest), NG_UNKNOWN);
			rest = rest.slice(pair[0].length);
			let value;
			if (rest[0] === "{" || rest[0] === "'") {
				let end = rest.indexOf(rest[0] === "{" ? "}" : "'", 1);
				// ngspice 39 reads an unclosed brace to the end of the line, where
				// no other pair follows
				if (end === -1 && rest[0] === "{" && dialect.unclosedBraceToEnd && !rest.includes("="))
					end = rest.length;
				if (end === -1)
					return refusal(Words.wave.unclosedValue(pair[1]), NG_UNKNOWN);
				value = rest.slice(1, end);
				rest = rest.slice(end + 1);
				// ngspice 39 stops on it, or never ends after a + line
				if (ngspiceCommas && commaAtTop(value))
					return refusal(Words.wave.ngspiceCommaInBraces(pair[0] + "{" + value + "}"), NG_FAILS);
			} else {
				value = unbraced(rest, ng);
				rest = rest.slice(value.length);
				// 1,5 as a French engineer writes 1.5
				const decimals = /^,(\d+)(?=[\s,]|$)/.exec(rest);
				if (/^[+-]?\d+$/.test(value) && decimals !== null)
					return refusal(Words.wave.decimalComma(pair[1], value + "," + decimals[1], value + "." +
						decimals[1], ng), NG_FAILS);
			}
			if (value.trim() === "")
				return refusal(Words.wave.noValue(pair[1], ng), rest[0] === "," ? NG_FAILS : NG_STOPS);
			if (rest[0] === "," && ngspiceCommas && commaAfterValue === null)
				commaAfterValue = pair[0] + value + ",";
			if (rest[0] === "," && !ngspiceCommas)
				report.commas = true;
			if (params.has(pair[1].toLowerCase()))
				params.redefined = true;
			// ngspice 39 splits the line into one pair a line, but where a
			// parenthesis is left open, which carries the rest of the line
			const opened = [...value].reduce((d, c) => d + (c === "(" ? 1 : c === ")" ? -1 : 0), 0) > 0;
			params.order.push(pair[1].toLowerCase());
			const entry = { name: pair[1], text: value, unordered, glued, at: report.read,
				carried: opened ? rest.trim() : "" };
			params.set(pair[1].toLowerCase(), entry);
			params.definitions.push(entry);
			report.read++;
			pairs++;
		}
		if (commaAfterValue !== null && pairs > 1)
			return refusal(Words.wave.ngspiceComma(commaAfterValue), NG_HANGS);
		return null;
	}

	// Where ngspice 39 leaves a name out when it orders the parameters (see
	// readPairs), a value that uses it before it is defined, or where its
	// own value uses names: the refusal that names the first, or null.
	function unorderedUse(params) {
		for (const p of params.values())
			for (const n of namesSeen(p.text)) {
				const used = params.get(n);
				if (used !== undefined && used.unordered && n !== p.name.toLowerCase() &&
					(used.at > p.at || namesSeen(used.text).length > 0))
					return refusal(Words.wave.ngspiceBlankComma(used.name, p.name), NG_ODD);
			}
		return null;
	}

	// The elements whose parameters the page knows, by their first letter,
	// each with the names ngspice 39 takes on its line: any other name=value
	// there stops it (« unknown parameter »).
	const ELEMENT_PARAMETERS = {
		r: "r resistance ac m scale temp dtemp tc tc1 tc2 tce l w noisy bv_max",
		c: "c capacitance cap ic m scale temp dtemp tc1 tc2 l w bv_max",
		l: "l inductance ic m scale temp dtemp tc1 tc2 nt",
	};
	const KNOWN = Object.fromEntries(Object.entries(ELEMENT_PARAMETERS).map(([k, v]) => [k, new Set(v.split(" "))]));

	// The refusal of an element's line that holds a name=value pair its
	// element does not have, after its two nodes and its value, or null.
	function elementParameter(line, word, dialect) {
		const known = KNOWN[word[0]];
		if (!dialect.elementParameters || known === undefined || !/^\S+\s+\S+\s+\S+\s+[^\s=]+\s/.test(line))
			return null;
		for (const m of line.matchAll(/(?:^|[\s,])([a-z_][a-z0-9_]*)\s*=/gi))
			if (!known.has(m[1].toLowerCase()))
				return refusal(Words.wave.elementParameter(line.replace(/\s+/g, " "), m[1]), NG_STOPS);
		return null;
	}

	// The .param lines of a netlist, or of any part of one, in a dialect:
	// { params, functions, report, refused, late }: a map from each
	// lowercase name to its value's text, one from the name of each .func
	// line to its definition (Expression.funcDefinition), what was read, the
	// refusal that stopped the reading, or null, and the first element's
	// line that stops ngspice 39 once it has put the parameters' values into
	// the lines (or a .func line whose form the page cannot read), or null.
	// A paste is read as the
	// lines after a netlist's title. Every other card is left aside; so are
	// the .param lines of a subcircuit, and those after .end where the
	// dialect ends the netlist there, counted. An .include or a .lib,
	// .global_param and .csparam are named as not read; .step stops
	// ngspice 39, and so does an element's parameter it does not have.
	function read(text, dialect) {
		// order: each pair's name, as they come, a name defined twice twice;
		// definitions: every pair, those that a later one of the same name
		// replaces too
		const params = Object.assign(new Map(), { order: [], definitions: [] });
		const functions = new Map();
		const { cards, cut, paramsLeftAfterEnd } = Netlist.cards(text, dialect);
		const report = { read: 0, lines: 0, inSubcircuits: 0, commas: false, afterEnd: 0, leftAfterEnd: paramsLeftAfterEnd,
			notRead: [], cut, empty: text.trim() === "", reading: dialect.reading };
		let late = null;
		const result = (r) => ({ params, functions, report, refused: r, late });
		for (const { line, token, word, inSubcircuit, afterEnd } of cards) {
			late = late !== null ? late : elementParameter(line, word, dialect);
			if (word === ".include" || word === ".inc" || word === ".lib") {
				report.notRead.push(line);
			} else if (word === ".step") {
				if (dialect.stepStops)
					return result(refusal(Words.wave.ngspiceStep(line), NG_STOPS));
				report.notRead.push(line);
			} else if (word === ".func") {
				const f = Expression.funcDefinition(line.slice(word.length), dialect);
				const name = /^\.func\s+([a-z_][a-z0-9_]*)\s*\(/i.exec(line);
				// with no ) either, ngspice 39 fails to parse it, used or not
				if (name === null || !line.includes(")"))
					return result(f);
				functions.set(name[1].toLowerCase(), f);
				// one whose form the page cannot read, named even where unused:
				// ngspice 39 rewrites every call of it before it computes
				if (refused(f) && f.ngspice === NG_UNKNOWN && late === null)
					late = f;
			} else if (word === ".global_param" || word === ".csparam") {
				report.notRead.push(line);
			} else if (word === ".param" && inSubcircuit) {
				report.inSubcircuits++;
			} else if (word === ".param") {
				// ngspice 39 reads ".param," as .param, and passes over what
				// follows it up to a blank, which still hangs it on a comma where
				// another pair follows
				const after = token.slice(word.length + 1);
				if (dialect.commasInParams === "ngspice" && after.includes(",") &&
					line.slice(token.length).trim() !== "")
					return result(refusal(Words.wave.ngspiceKeywordComma(after), NG_FAILS));
				report.lines++;
				if (afterEnd)
					report.afterEnd++;
				const r = readPairs(line.slice(dialect.ngspice ? token.length : word.length), params, report, dialect);
				if (r !== null)
					return result(r);
			}
		}
		return result(null);
	}

	// The names that ngspice 39 sees in a value's text when it orders the
	// parameters: a name with no letter or digit before it, so the u of
	// 18.u too, which it then reads as a suffix.
	function namesSeen(text) {
		return [...text.matchAll(/(?<![a-z0-9_])[a-z_][a-z0-9_]*/gi)].map((m) => m[0].toLowerCase());
	}

	// ngspice 39 stops on parameters that it finds depend on each other, the
	// suffix that is a parameter's name included: the first such cycle, or
	// null.
	function orderCycle(params) {
		const state = new Map();
		const path = [];
		function visit(key) {
			if (state.get(key) === "done")
				return null;
			if (state.get(key) === "on")
				return path.slice(path.indexOf(key)).concat(key);
			state.set(key, "on");
			path.push(key);
			// a value that names itself stops ngspice 39 when read, not when ordered
			for (const n of namesSeen(params.get(key).text))
				if (params.has(n) && n !== key) {
					const c = visit(n);
					if (c !== null)
						return c;
				}
			path.pop();
			state.set(key, "done");
			return null;
		}
		for (const key of params.keys()) {
			const c = visit(key);
			if (c !== null)
				return c.map((k) => params.get(k).name);
		}
		return null;
	}

	// ngspice 39 puts a pair that names a random function, limit() or
	// temper in place of its name, a later pair of the name notwithstanding:
	// the last such pair of the name, or undefined.
	function drawnPair(params, key, dialect) {
		return (params.definitions || []).filter((d) => d.name.toLowerCase() === key &&
			rewritten(d.text, dialect)).pop();
	}

	// A lookup of parameter values in a dialect, { lookup, missing,
	// touched }: lookup(name) reads each once, in any order, gives a value
	// or a refusal (a cycle, or what stops its value), and records in
	// missing the names that are not defined (their value is NaN so that the
	// reading goes on and lists them all); touched() counts the lookups that
	// met one, directly or through the parameters that use it; help, a Set
	// where given, receives what the values computed by LTspice's help.
	function lookup(params, dialect, functions = new Map(), help = null) {
		const known = new Map();
		const tainted = new Set();
		const visiting = [];
		const missing = [];
		let touched = 0;
		function get(name) {
			const key = name.toLowerCase();
			if (known.has(key)) {
				touched += tainted.has(key) ? 1 : 0;
				return known.get(key);
			}
			const drawn = drawnPair(params, key, dialect);
			const p = drawn !== undefined ? drawn : params.get(key);
			if (p === undefined) {
				if (!missing.includes(name))
					missing.push(name);
				touched++;
				return NaN;
			}
			if (visiting.includes(key)) {
				const cycle = visiting.slice(visiting.indexOf(key)).map((k) => params.get(k).name);
				return refusal(Words.wave.cycle(cycle.concat(p.name), dialect.ngspice), NG_STOPS);
			}
			visiting.push(key);
			const before = touched;
			// ngspice 39 leaves out of its order a pair right after a blank and
			// a comma, and one of a random function or limit(): its own name in
			// such a pair is the value of the last ordered one before it, and in
			// an ordered one, that of the last pair left out before it
			const outside = (d) => d.glued || Expression.computedWhenUsed(d.text, dialect);
			const earlier = (params.definitions || []).filter((d) => d.name.toLowerCase() === key && d.at < p.at &&
				outside(d) !== outside(p)).pop();
			const self = earlier === undefined ? get : Object.assign((n) => (n.toLowerCase() !== key ? get(n) :
				Expression.evaluate(earlier.text, get, dialect, functions, help)), { has: get.has });
			const v = Expression.evaluate(p.text, self, dialect, functions, help);
			if (touched > before)
				tainted.add(key);
			// a value that stops the reading is no cycle for the next one
			visiting.pop();
			known.set(key, v);
			return v;
		}
		// whether a parameter of the name is defined: ngspice 39 reads time,
		// temper and hertz as parameters only then
		get.has = (name) => params.has(name.toLowerCase());
		get.drawn = (name) => dialect.ngspice && drawnPair(params, name.toLowerCase(), dialect) !== undefined;
		return { lookup: get, missing, touched: () => touched };
	}

	// what ngspice 39 rewrites before it reads the lines, and a lone = in it
	const rewritten = (text, dialect) => Expression.computedWhenUsed(text, dialect) ||
		namesSeen(text).some((n) => DEFERRED.has(n));
	const LONE_EQUALS = /(?<![=<>!])=(?!=)/;

	// Whether a parameter names temper, or one that does, at any depth.
	function deferred(key, params, seen = new Set()) {
		if (seen.has(key))
			return false;
		seen.add(key);
		return namesSeen(params.get(key).text).some((n) => DEFERRED.has(n) || (params.has(n) && deferred(n, params, seen)));
	}

	// ngspice 39 computes every parameter, used or not, in its last
	// definition, but for those that name a function it draws at random
	// or temper, and stops on the first it cannot compute: the refusal
	// that names that one, or null.
	function everyParameter(params, dialect, functions) {
		// ngspice 39 rewrites each pair whose value names a random function,
		// limit() or temper, as its line carries it, the ones a later pair
		// replaces too, before anything else; a lone = there stops it
		for (const d of params.definitions || []) {
			const own = LONE_EQUALS.test(d.text);
			if (rewritten(d.text + " " + d.carried, dialect) && (own || LONE_EQUALS.test(d.carried)))
				return refusal(Words.wave.inParameter(d.name, own && Expression.computedWhenUsed(d.text, dialect) ?
					Words.wave.ngspiceRandomEquals(d.text) : Words.wave.ngspiceRewritten(d.text, own ? "" : d.carried)),
				NG_STOPS);
		}
		const cycle = orderCycle(params);
		if (cycle !== null)
			return refusal(Words.wave.cycle(cycle, true), NG_STOPS);
		for (const [key, p] of params) {
			// which ngspice 39 computes, stops on, or crashes on, when it names itself
			if (Expression.computedWhenUsed(p.text, dialect) && namesSeen(p.text).includes(key))
				return refusal(Words.wave.inParameter(p.name, Words.wave.ngspiceRandomSelf(p.name)), NG_UNKNOWN);
			if (drawnPair(params, key, dialect) !== undefined)
				continue;
			// nor one that names temper, or a parameter that does, at any depth
			if (deferred(key, params))
				continue;
			const { lookup: get, missing } = lookup(params, dialect, functions);
			const v = get(p.name);
			// a name it does not know, before what it would meet further on
			if (missing.length > 0)
				return refusal(Words.wave.inParameter(p.name, Words.wave.undefined(missing, true)), NG_STOPS);
			// what ngspice computes and the page does not matters only where it is used
			if (refused(v) && v.ngspice !== NG_COMPUTES)
				return refusal(Words.wave.inParameter(p.name, v.refusal), v.ngspice);
		}
		// and, after those, a pair right after a blank and a comma that a later
		// pair of its name replaces, and the last ordered one of a name that
		// only such pairs replace
		for (const d of params.definitions || []) {
			const key = d.name.toLowerCase();
			const lastOrdered = params.definitions.filter((e) => e.name.toLowerCase() === key && !e.glued).pop();
			if ((!d.glued && d !== lastOrdered) || params.get(key) === d || rewritten(d.text, dialect))
				continue;
			const { lookup: get, missing } = lookup(params, dialect, functions);
			const v = Expression.evaluate(d.text, get, dialect, functions);
			if (missing.length > 0)
				return refusal(Words.wave.inParameter(d.name, Words.wave.undefined(missing, true)), NG_STOPS);
			if (refused(v) && v.ngspice !== NG_COMPUTES)
				return refusal(Words.wave.inParameter(d.name, v.refusal), v.ngspice);
		}
		return null;
	}

	return { read, lookup, everyParameter, unorderedUse };
})(...(typeof module !== "undefined" ? ["./words.js", "./dialect.js", "./netlist.js", "./expression.js"].map(require) :
	[Words, Dialect, Netlist, Expression]));

if (typeof module !== "undefined")
	module.exports = Params;
