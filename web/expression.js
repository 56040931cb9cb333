// The expression language of a value that a simulator computes before it
// simulates: in braces, in a .param value, in a quoted value. Two
// languages, chosen by the dialect: ngspice 39's, each rule as ngspice 39
// computes it where it differs from arithmetic ((-2)**3 is 8, nint rounds
// half to even, a random function is drawn at each run), and LTspice's,
// by its help (LTspice XVII, .PARAM): pi, if(), table(), & | as Booleans
// of x > .5, ** by its real part; what that help does not settle is
// named, not computed. An expression is read whole into a tree, then
// computed: a syntax error anywhere wins over what its values give.
// tests/web/expression_test.js reads it by table in node, each row the
// fact ngspice 39 gave or the help's words. Pure. Takes its messages from
// Words (words.js), the dialect and the refusal's shape from Dialect
// (dialect.js), and numbers from Numbers (numbers.js); defines Expression.
"use strict";

const Expression = ((Words, Dialect, Numbers) => {
	const { NG_STOPS, NG_COMPUTES, NG_ODD, NG_UNKNOWN, refusal, refused } = Dialect;
	const STRENGTH = [NG_COMPUTES, NG_ODD, NG_UNKNOWN, NG_STOPS];

	// The reading of one expression's text ends on the first refusal,
	// thrown as this and given back by parse.
	function Stop(r) {
		this.refused = r;
	}

	function stop(message, ngspice) {
		throw new Stop(refusal(message, ngspice));
	}

	// C's pow, which JavaScript's Math.pow is but for 1 and -1 to an
	// infinite or NaN power: 1 in C, and in ngspice 39 ({1**(10**400)} is 1).
	function cPow(x, y) {
		if (x === 1 || y === 0 || ((x === -1) && !Number.isFinite(y) && !Number.isNaN(y)))
			return 1;
		return Math.pow(x, y);
	}

	// Rounding half to even, as C's rint does: ngspice 39's nint(2.5) is 2.
	function halfEven(x) {
		const r = Math.round(x);
		return Math.abs(x % 1) === 0.5 && r % 2 !== 0 ? r - 1 : r;
	}

	// ngspice 39's functions, by the number of arguments each takes. Each
	// computes as ngspice 39 does, checked against it in the test's rows:
	// log is natural, int truncates, pwr and ** take the base's magnitude.
	const NG_FUNCTIONS = {
		abs: [1, Math.abs], acos: [1, Math.acos], acosh: [1, Math.acosh], asin: [1, Math.asin],
		asinh: [1, Math.asinh], atan: [1, Math.atan], arctan: [1, Math.atan], atanh: [1, Math.atanh],
		ceil: [1, Math.ceil], cos: [1, Math.cos], cosh: [1, Math.cosh], exp: [1, Math.exp],
		floor: [1, Math.floor], int: [1, Math.trunc], ln: [1, Math.log], log: [1, Math.log],
		log10: [1, Math.log10], max: [2, Math.max], min: [2, Math.min], nint: [1, halfEven],
		pow: [2, cPow], pwr: [2, (x, y) => cPow(Math.abs(x), y)], sgn: [1, Math.sign],
		sin: [1, Math.sin], sinh: [1, Math.sinh], sqr: [1, (x) => x * x], sqrt: [1, Math.sqrt],
		tan: [1, Math.tan], tanh: [1, Math.tanh], ternary_fcn: [3, (c, a, b) => (c !== 0 ? a : b)],
	};
	// drawn at random at each run: nominal value first
	const NG_RANDOM = { agauss: 3, aunif: 2, gauss: 3, unif: 2 };
	// computed otherwise from one run to the next
	const NG_UNSTABLE = new Set(["limit"]);
	// what, right before a .func line's name, hides its call from ngspice 39
	const FUNC_UNSEEN_AFTER = /^[!&?%]$/;
	// what ngspice 39 knows while it simulates, not when it computes a value
	const NG_SIMULATION = new Set(["time", "temper", "hertz"]);

	// LTspice's by its help (LTspice XVII, .PARAM), where the help defines
	// the value; the Boolean of x is x > .5, as if() and buf() say.
	const truth = (x) => x > 0.5;
	const LT_HELP = Dialect.LTSPICE.help;
	const LT_FUNCTIONS = {
		abs: [1, Math.abs],
		// "Real part of the arc cosine of x, e.g., acos(-5) returns 3.14159"
		acos: [1, (x) => (x > 1 ? 0 : x < -1 ? Math.PI : Math.acos(x))],
		arccos: [1, (x) => LT_FUNCTIONS.acos[1](x)],
		// "acosh(.5) returns 0"
		acosh: [1, (x) => (x >= 1 ? Math.acosh(x) : x >= -1 ? 0 : NaN)],
		// "asin(-5) returns -1.57080"
		asin: [1, (x) => (x > 1 ? Math.PI / 2 : x < -1 ? -Math.PI / 2 : Math.asin(x))],
		arcsin: [1, (x) => LT_FUNCTIONS.asin[1](x)],
		asinh: [1, Math.asinh], atan: [1, Math.atan], arctan: [1, Math.atan],
		atan2: [2, Math.atan2], atanh: [1, Math.atanh],
		buf: [1, (x) => (truth(x) ? 1 : 0)], inv: [1, (x) => (truth(x) ? 0 : 1)],
		cbrt: [1, Math.cbrt], int: [1, Math.trunc], ceil: [1, Math.ceil], cos: [1, Math.cos], cosh: [1, Math.cosh],
		exp: [1, Math.exp], floor: [1, Math.floor], hypot: [2, Math.hypot],
		if: [3, (x, y, z) => (truth(x) ? y : z)],
		// "Intermediate value of x, y, and z"
		limit: [3, (x, y, z) => x + y + z - Math.max(x, y, z) - Math.min(x, y, z)],
		ln: [1, Math.log], log: [1, Math.log], log10: [1, Math.log10], max: [2, Math.max],
		min: [2, Math.min], sin: [1, Math.sin], sinh: [1, Math.sinh], sqrt: [1, Math.sqrt],
		tan: [1, Math.tan], tanh: [1, Math.tanh],
	};
	// the help's words where it leaves a case open: not computed
	const LT_OPEN = {
		int: "dit «\u00a0Convert x to integer\u00a0», sans dire s'il tronque ou arrondit",
		sqrt: "ne dit pas ce que vaut la racine d'un nombre négatif",
		ln: "ne dit pas ce que vaut le logarithme de 0 ou d'un négatif",
		log: "ne dit pas ce que vaut le logarithme de 0 ou d'un négatif",
		log10: "ne dit pas ce que vaut le logarithme de 0 ou d'un négatif",
		table: "ne dit pas ce que donne table() hors de ses points, ni avec des points dans le désordre",
		"^": "en fait un OU exclusif de deux booléens, et les versions suivantes de LTspice le liraient " +
			"autrement",
	};
	const LT_CONSTANTS = { pi: Math.PI };

	// The real part of x**y, as the help defines it: "-2**1.5 returns zero".
	function realPower(x, y) {
		if (x >= 0 || Number.isInteger(y) || !Number.isFinite(y))
			return cPow(x, y);
		// (2y) odd: a purely imaginary power
		return Number.isInteger(2 * y) ? 0 : Math.pow(-x, y) * Math.cos(Math.PI * y);
	}

	// table(x, a, b, c, d, ...): the line through the pairs (a, b), (c, d)
	// ... at x, within their span, in their order.
	function table(x, pairs) {
		for (let i = 2; i < pairs.length; i += 2)
			if (!(pairs[i] > pairs[i - 2]))
				return NaN;
		if (!(x >= pairs[0] && x <= pairs[pairs.length - 2]))
			return NaN;
		for (let i = 2; i < pairs.length; i += 2)
			if (x <= pairs[i])
				return pairs[i - 1] + (pairs[i + 1] - pairs[i - 1]) * (x - pairs[i - 2]) / (pairs[i] - pairs[i - 2]);
		return pairs[1];
	}

	// The binary operators of each dialect, loosest first, each level a map
	// from the operator's text to its value. ngspice 39: the ternary, ||,
	// &&, the comparisons at one level (= is ==, <> is !=), + -, * / %, **
	// and ^ (the base's magnitude to the power, left to right: 2**3**2 is
	// 64). LTspice: & | ^ at one level, the comparisons, + -, * / %, **.
	const arithmetic = [
		{ "+": (a, b) => a + b, "-": (a, b) => a - b },
		{ "*": (a, b) => a * b, "/": (a, b) => a / b, "%": (a, b) => a % b },
	];
	const NG_LEVELS = [
		{ "||": (a, b) => (a !== 0 || b !== 0 ? 1 : 0) },
		{ "&&": (a, b) => (a !== 0 && b !== 0 ? 1 : 0) },
		{ "==": (a, b) => +(a === b), "!=": (a, b) => +(a !== b), "<>": (a, b) => +(a !== b),
			"<=": (a, b) => +(a <= b), ">=": (a, b) => +(a >= b), "<": (a, b) => +(a < b), ">": (a, b) => +(a > b),
			"=": (a, b) => +(a === b) },
		// % as a - b*trunc(a/b), not C's fmod: {1%0.1} is 0
		arithmetic[0], { ...arithmetic[1], "%": (a, b) => a - b * Math.trunc(a / b) },
		{ "**": (a, b) => cPow(Math.abs(a), b), "^": (a, b) => cPow(Math.abs(a), b) },
	];
	const LT_LEVELS = [
		{ "&": (a, b) => +(truth(a) && truth(b)), "|": (a, b) => +(truth(a) || truth(b)), "^": null },
		{ "<=": (a, b) => +(a <= b), ">=": (a, b) => +(a >= b), "<": (a, b) => +(a < b), ">": (a, b) => +(a > b) },
		...arithmetic,
		{ "**": realPower },
	];

	// The two languages; a dialect names its own by its field ngspice.
	const NGSPICE = { ng: true, levels: NG_LEVELS, functions: NG_FUNCTIONS, constants: {}, ternary: true,
		unary: "-+!" };
	const LTSPICE = { ng: false, levels: LT_LEVELS, functions: LT_FUNCTIONS, constants: LT_CONSTANTS,
		ternary: false, unary: "-+", signFirst: true };
	const languageOf = (dialect) => (dialect.ngspice ? NGSPICE : LTSPICE);

	// Every operator's text, longest first, so that ** is read before *,
	// listed under its first character; made once, not at each expression.
	for (const language of [NGSPICE, LTSPICE]) {
		language.operators = new Map();
		for (const op of language.levels.flatMap((level) => Object.keys(level))
			.concat(language.ternary ? ["?", ":"] : []).sort((a, b) => b.length - a.length)) {
			const code = op.charCodeAt(0);
			language.operators.set(code, (language.operators.get(code) || []).concat([op]));
		}
	}

	const NAME_AT = /[a-z_][a-z0-9_]*/iy;
	const BLANK = /\s/;

	// The reader: r = { text, at, dialect, language, depth, operators,
	// opAt, op }: the operator found last and the place it was looked for.
	function skipBlanks(r) {
		for (let c; r.at < r.text.length; r.at++) {
			c = r.text.charCodeAt(r.at);
			// the ASCII blanks of \s told apart without it
			if (c !== 0x20 && !(c >= 0x09 && c <= 0x0d) && (c < 0x80 || !BLANK.test(r.text[r.at])))
				break;
		}
	}

	function peek(r) {
		skipBlanks(r);
		return r.text[r.at];
	}

	// The binary operator at the position, of one level, or null. Each
	// level asks in turn at the same place: the operator is found once.
	function operatorAt(r, level) {
		skipBlanks(r);
		if (r.opAt !== r.at) {
			const listed = r.operators.get(r.text.charCodeAt(r.at));
			const op = listed === undefined ? undefined : listed.find((o) => r.text.startsWith(o, r.at));
			r.opAt = r.at;
			r.op = op === undefined ? null : op;
		}
		return r.op !== null && Object.prototype.hasOwnProperty.call(level, r.op) ? r.op : null;
	}

	// What stands at the position is outside the grammar: a second operand
	// right after one is a syntax error, which ngspice 39 refuses too; a
	// decimal comma is named, and a comma in parentheses, where ngspice 39
	// keeps what follows the last ({(1,5)*2} is 10); anything else, the
	// page leaves to the simulator.
	function outside(r) {
		const c = r.text[r.at];
		const ng = r.language.ng;
		if (/[\w.(]/.test(c))
			stop(Words.wave.sideBySide(r.text, r.text.slice(r.at), ng), NG_STOPS);
		if (ng && c === "," && r.depth > 0)
			stop(Words.wave.ngspiceCommaInParentheses(r.text, r.text.slice(r.at)), NG_ODD);
		if (c === "," && /\d$/.test(r.text.slice(0, r.at)) && /^\d/.test(r.text.slice(r.at + 1)))
			stop(Words.wave.decimalCommaInBraces(r.text, ng), r.depth === 0 ? NG_STOPS : NG_UNKNOWN);
		if (ng && ((c === "," && r.depth === 0) || c === "$" || c === "&" || c === "|"))
			stop(Words.wave.ngspiceLetter(r.text, c), NG_STOPS);
		if (!ng && (c === "?" || c === "=" || c === "!" || c === "&" || c === "|"))
			stop(Words.wave.ltspiceOpen(r.text, c, LT_HELP, "ne le définit pas pour .param"));
		stop(Words.wave.leftToSimulator(c, ng));
	}

	// The ternary, ngspice's loosest rule: cond ? a : b, right to left. A ?
	// with no : is not read by ngspice 39 as arithmetic reads it; a ? in
	// the branch before : with no parentheses, ngspice 39 reads as its own
	// first branch, whatever its condition: {1 ? 0 ? 7 : 8 : 9} is 7.
	function ternary(r, afterOperator = false) {
		const c = binary(r, 0, afterOperator);
		if (!r.language.ternary || peek(r) !== "?")
			return c;
		const at = r.at;
		r.at++;
		const a = ternary(r, true);
		if (peek(r) !== ":")
			stop(Words.wave.ngspiceTernaryAlone(r.text, r.text.slice(at)), NG_ODD);
		r.at++;
		const b = ternary(r, true);
		return { k: "?", c, a, b, nested: a.k === "?" && !a.closed };
	}

	// What ngspice 39 takes of a first branch that is a ternary with no
	// parentheses: its own first branch, down to one that is not.
	const firstBranch = (node) => (node.k === "?" && !node.closed ? firstBranch(node.a) : node);
	const same = (x, y) => x === y || (Number.isNaN(x) && Number.isNaN(y));

	// One level of binary operators, left to right; below the last but
	// one, the signs, then **. afterOperator: the operand follows an
	// operator, where ngspice 39 reads a sign otherwise.
	function binary(r, level, afterOperator) {
		if (level === r.language.levels.length - 1)
			return r.language.signFirst ? power(r, afterOperator) : unary(r, afterOperator);
		let left = binary(r, level + 1, afterOperator);
		for (let op; (op = operatorAt(r, r.language.levels[level])) !== null;) {
			const at = r.at;
			r.at += op.length;
			// ngspice 39 reads a lone = as == only before a number: {(2=a)+1} is 0
			if (op === "=" && !/[\d.]/.test(peek(r) || ""))
				stop(Words.wave.ngspiceLoneEquals(r.text, r.text.slice(at)), NG_ODD);
			left = { k: "op", op, f: r.language.levels[level][op], a: left, b: binary(r, level + 1, true) };
		}
		return left;
	}

	// A sign, and ngspice's !. ngspice 39 reads a sign at the start or
	// after "(", and a minus before a number anywhere; a plus after an
	// operator stops it, and two signs in a row, or a minus after an
	// operator before a name or "(", give another value than arithmetic,
	// or stop it; so does a sign after !. A sign binds less tightly than
	// **: -2**2 is -4, but for the minus of a negative number.
	function unary(r, afterOperator, exponent = false) {
		const c = peek(r);
		if (c === undefined || !r.language.unary.includes(c) || r.text.startsWith("!=", r.at))
			return exponent || r.language.signFirst ? primary(r) : power(r);
		const at = r.at;
		r.at++;
		if (r.language.ng) {
			const next = peek(r);
			if (c === "!" && (next === "+" || next === "-"))
				stop(Words.wave.ngspiceMisplaced(r.text, r.text.slice(at)), NG_STOPS);
			if (c !== "!" && (next === "+" || next === "-"))
				stop(Words.wave.twoSigns(r.text, r.text.slice(at)), NG_ODD);
			if (c === "+" && afterOperator)
				stop(Words.wave.plusAfterOperator(r.text, r.text.slice(at)), NG_STOPS);
			// which ngspice 39 meets as it computes: a syntax error after it wins
			if (c === "-" && afterOperator && !/[\d.]/.test(next === undefined ? "" : next) && r.later === null) {
				r.later = refusal(Words.wave.minusAfterOperator(r.text, r.text.slice(at)), NG_ODD);
				r.seenBefore = r.seen.length;
			}
		}
		// after an operator, a minus before a number makes a negative number,
		// tighter than **: {2*-3**2} is 18
		if (r.language.ng && c === "-" && afterOperator && !exponent)
			return power(r, false, { k: "neg", x: primary(r) });
		const x = unary(r, false, exponent);
		return c === "-" ? { k: "neg", x } : c === "!" ? { k: "not", x } : x;
	}

	// The tightest level, **, left to right, whose right operand may carry
	// a sign. In LTspice's reading the sign binds more tightly: its help's
	// "-2**1.5 returns zero" is (-2)**1.5.
	function power(r, afterOperator, first = null) {
		const levels = r.language.levels;
		const top = levels[levels.length - 1];
		let left = first !== null ? first : r.language.signFirst ? unary(r, afterOperator) : primary(r);
		for (let op; (op = operatorAt(r, top)) !== null;) {
			r.at += op.length;
			left = { k: "op", op, f: top[op], a: left, b: unary(r, true, true) };
		}
		return left;
	}

	function primary(r) {
		const c = peek(r);
		if (c === undefined)
			stop(Words.wave.incomplete(r.text), NG_STOPS);
		if (c === "(") {
			r.at++;
			r.depth++;
			const x = ternary(r);
			closing(r);
			r.depth--;
			return { ...x, closed: true };
		}
		const n = Numbers.numberAt(r.text, r.dialect, true, r.at);
		if (refused(n))
			throw new Stop(n);
		if (n !== null) {
			const mu = Numbers.greekMu(n, r.text, r.dialect);
			if (mu !== null)
				throw new Stop(mu);
			r.at += n.length;
			return { k: "num", v: n.value };
		}
		NAME_AT.lastIndex = r.at;
		const name = NAME_AT.exec(r.text);
		if (name === null)
			outside(r);
		const start = r.at;
		r.at += name[0].length;
		if (peek(r) !== "(") {
			r.seen.push(name[0]);
			return { k: "name", name: name[0] };
		}
		const after = r.text.slice(0, start).trimEnd().slice(-1);
		r.at++;
		r.depth++;
		const args = [];
		if (peek(r) !== ")")
			for (;;) {
				if (peek(r) === "," || peek(r) === ")")
					args.push(null);
				else
					args.push(ternary(r));
				if (peek(r) !== ",")
					break;
				r.at++;
			}
		closing(r);
		r.depth--;
		return { k: "call", name: name[0], args, after };
	}

	function closing(r) {
		if (peek(r) !== undefined && peek(r) !== ")")
			outside(r);
		if (peek(r) !== ")")
			stop(Words.wave.unclosedParenthesis(r.text), NG_STOPS);
		r.at++;
	}

	// The tree of an expression's text in a dialect, or its refusal with
	// the names read before it (seen), which ngspice 39 looks up first.
	function parse(text, dialect) {
		const language = languageOf(dialect);
		const r = { text, at: 0, dialect, language, depth: 0, operators: language.operators, seen: [], later: null,
			opAt: -1, op: null };
		try {
			const tree = ternary(r);
			if (peek(r) !== undefined)
				outside(r);
			// the names that ngspice 39 looks up before it meets it
			if (r.later !== null) {
				r.seen = r.seen.slice(0, r.seenBefore);
				throw new Stop(r.later);
			}
			return { tree };
		} catch (e) {
			if (!(e instanceof Stop))
				throw e;
			// a syntax error after that minus wins; what ngspice reads otherwise does not
			if (r.later !== null && e.refused !== r.later && e.refused.ngspice !== NG_STOPS)
				return { ...r.later, seen: r.seen.slice(0, r.seenBefore) };
			return { ...e.refused, seen: r.seen };
		}
	}

	// The value of a tree in c = { language, lookup, functions, text,
	// worst, help, calls }: lookup(name) gives a parameter's value or a
	// refusal, and lookup.has(name), where given, whether it is defined;
	// functions maps each lowercase name of a .func to { name, params,
	// tree }, or to the refusal of its line. The strongest refusal met is
	// kept in c.worst, and the computation goes on with NaN, so that a
	// stronger one further on is found.
	function refuse(c, r) {
		if (c.worst === null || STRENGTH.indexOf(r.ngspice) > STRENGTH.indexOf(c.worst.ngspice))
			c.worst = r;
		return NaN;
	}

	function compute(node, c, bound) {
		const dialect = c.language;
		switch (node.k) {
		case "num":
			return node.v;
		case "neg":
			return -compute(node.x, c, bound);
		case "not":
			return compute(node.x, c, bound) === 0 ? 1 : 0;
		case "?": {
			const cond = compute(node.c, c, bound);
			const a = compute(node.a, c, bound), b = compute(node.b, c, bound);
			// drawn where ngspice's reading gives arithmetic's value
			if (node.nested && cond !== 0 && !same(compute(firstBranch(node.a), c, bound), a))
				return refuse(c, refusal(Words.wave.ngspiceNestedTernary(c.text), NG_ODD));
			return cond !== 0 ? a : b;
		}
		case "op": {
			// ngspice 39 no longer finds a random function's parameter right
			// before an =: {(a==1)} stops it
			const last = node.op === "==" || node.op === "=" ? lastName(node.a) : null;
			if (last !== null && (bound === null || !bound.has(last.toLowerCase())) &&
				typeof c.lookup.drawn === "function" && c.lookup.drawn(last))
				return refuse(c, refusal(Words.wave.ngspiceDrawnBeforeEquals(last), NG_STOPS));
			const a = compute(node.a, c, bound), b = compute(node.b, c, bound);
			if (node.f === null)
				return refuse(c, refusal(Words.wave.ltspiceOpen(c.text, node.op, LT_HELP, LT_OPEN[node.op])));
			if (!dialect.ng && node.op !== "+" && node.op !== "-" && node.op !== "*" && node.op !== "/")
				c.help.add(node.op);
			return node.f(a, b);
		}
		case "name":
			return name(node.name, c, bound);
		default:
			return call(node, c, bound);
		}
	}

	// The name an expression's tree ends on, outside parentheses, or null.
	function lastName(node) {
		if (node.closed)
			return null;
		return node.k === "name" ? node.name : node.k === "op" ? lastName(node.b) :
			node.k === "neg" || node.k === "not" ? lastName(node.x) : null;
	}

	function name(written, c, bound) {
		const key = written.toLowerCase();
		const dialect = c.language;
		if (bound !== null && bound.has(key))
			return bound.get(key);
		if (dialect.ng && (Object.prototype.hasOwnProperty.call(NG_FUNCTIONS, key) ||
			Object.prototype.hasOwnProperty.call(NG_RANDOM, key) || NG_UNSTABLE.has(key)))
			return refuse(c, refusal(Words.wave.functionName(written), NG_ODD));
		const defined = typeof c.lookup.has === "function" ? c.lookup.has(written) : null;
		if (dialect.ng && NG_SIMULATION.has(key) && defined === false)
			return refuse(c, refusal(Words.wave.ngspiceSimulationVariable(key), NG_STOPS));
		if (defined !== true && Object.prototype.hasOwnProperty.call(dialect.constants, key)) {
			c.help.add(key);
			return dialect.constants[key];
		}
		const v = c.lookup(written);
		// a parameter drawn at random, or a draw near 0 or no number, whose sign
		// the page does not know
		c.drawnParameter = c.drawnParameter || (refused(v) && v.ngspice === NG_COMPUTES);
		return refused(v) ? refuse(c, v) : v;
	}

	function call(node, c, bound) {
		const key = node.name.toLowerCase();
		const dialect = c.language;
		const args = node.args.map((a) => (a === null ? NaN : compute(a, c, bound)));
		// what it draws is near its first argument, c.draw times it, where given
		if (dialect.ng && (Object.prototype.hasOwnProperty.call(NG_RANDOM, key) || NG_UNSTABLE.has(key))) {
			refuse(c, refusal(NG_UNSTABLE.has(key) ? Words.wave.ngspiceUnstable(node.name) :
				Words.wave.ngspiceRandom(node.name), NG_COMPUTES));
			c.drawnParameter = c.drawnParameter || !(args[0] !== 0 && Number.isFinite(args[0]));
			return args[0] * c.draw;
		}
		const own = c.functions.get(key);
		const builtin = Object.prototype.hasOwnProperty.call(dialect.functions, key) ? dialect.functions[key] : null;
		if (builtin !== null) {
			if (args.length !== builtin[0] || node.args.includes(null))
				return refuse(c, refusal(Words.wave.arity(node.name, builtin[0], node.args.length, dialect.ng),
					dialect.ng ? NG_ODD : NG_UNKNOWN));
			if (!dialect.ng && Object.prototype.hasOwnProperty.call(LT_OPEN, key) && !openDomain(key, args))
				return refuse(c, refusal(Words.wave.ltspiceOpen(c.text, key + "()", LT_HELP, LT_OPEN[key])));
			if (!dialect.ng)
				c.help.add(key + "()");
			return builtin[1](...args);
		}
		if (!dialect.ng && key === "table") {
			if (args.length < 3 || args.length % 2 === 0)
				return refuse(c, refusal(Words.wave.arity(node.name, 3, args.length, false)));
			const v = table(args[0], args.slice(1));
			if (Number.isNaN(v) && !args.some(Number.isNaN))
				return refuse(c, refusal(Words.wave.ltspiceOpen(c.text, "table()", LT_HELP, LT_OPEN.table)));
			c.help.add("table()");
			return v;
		}
		if (own !== undefined) {
			if (refused(own))
				return refuse(c, own);
			// ngspice 39 does not see a call of a .func line there
			if (dialect.ng && FUNC_UNSEEN_AFTER.test(node.after))
				return refuse(c, refusal(Words.wave.ngspiceFuncUnseen(own.name, node.after), NG_STOPS));
			if (own.params.length !== args.length)
				return refuse(c, refusal(Words.wave.funcArity(own.name, own.params.length, args.length, dialect.ng),
					NG_STOPS));
			if (c.calls > 100)
				return refuse(c, refusal(Words.wave.funcDepth(own.name), NG_UNKNOWN));
			c.calls++;
			const inner = new Map(own.params.map((p, i) => [p.toLowerCase(), args[i]]));
			const v = compute(own.tree, c, inner);
			c.calls--;
			return v;
		}
		if (dialect.ng)
			return refuse(c, refusal(Words.wave.ngspiceNoFunction(node.name), NG_STOPS));
		return refuse(c, refusal(Words.wave.unsupported(node.name + "(...)", false), NG_UNKNOWN));
	}

	// Whether the help's definition covers the arguments of a function
	// whose help leaves some of them open.
	function openDomain(key, args) {
		const [x] = args;
		if (key === "sqrt")
			return !(x < 0);
		if (key === "ln" || key === "log" || key === "log10")
			return !(x <= 0);
		return Number.isInteger(x) || Number.isNaN(x);
	}

	// The value of an expression's text in a dialect, or a refusal.
	// lookup(name) gives a parameter's value or a refusal; functions maps
	// the .func lines' names to their definitions, from funcDefinition;
	// help, a Set where given, receives the names of what was computed by
	// LTspice's help (pi, if(), **...). A value may be infinite or NaN: the
	// caller says what ngspice does with it where it is drawn.
	function evaluate(text, lookup, dialect, functions = new Map(), help = null) {
		const parsed = parse(text, dialect);
		if (refused(parsed)) {
			// left to right: a name before the syntax error that is not
			// defined, or whose value stops it, is what ngspice 39 stops on;
			// one it computes, however, leaves the syntax error
			for (const name of parsed.seen)
				if (!isFunction(name, dialect)) {
					const v = lookup(name);
					if (refused(v) && v.ngspice === NG_STOPS)
						return v;
				}
			return refusal(parsed.refusal, parsed.ngspice);
		}
		const c = { language: languageOf(dialect), lookup, functions, text, worst: null, help: new Set(), calls: 0,
			draw: NaN, drawnParameter: false };
		const value = compute(parsed.tree, c, null);
		// not finite whatever ngspice 39 draws, as {agauss(1,0.1,3)/0}: the
		// value it writes into the line
		if (c.worst !== null && c.worst.ngspice === NG_COMPUTES && !c.drawnParameter) {
			const drawn = [0.999, 1.001].map((draw) => compute(parsed.tree, { ...c, draw, calls: 0 }, null));
			if (drawn.every((v) => !Number.isFinite(v)))
				return drawn[0];
		}
		if (c.worst !== null)
			return c.worst;
		if (help !== null)
			for (const h of c.help)
				help.add(h);
		return value;
	}

	// A .func line's definition, after the keyword: "name(a, b) {body}",
	// "name(a,b) = body" or "name(a) body": { name, params, tree }, or a
	// refusal: with no parentheses ngspice 39 stops on the line; with a body
	// that is not an expression, the page does not say what it does.
	function funcDefinition(rest, dialect) {
		const m = /^\s*([a-z_][a-z0-9_]*)\s*\(([^)]*)\)\s*=?\s*(.*)$/i.exec(rest);
		if (m === null)
			return refusal(Words.wave.funcForm((".func " + rest.trim()).trim(), dialect.ngspice), NG_STOPS);
		const params = m[2].trim() === "" ? [] : m[2].split(",").map((p) => p.trim());
		let body = m[3].trim();
		if (/^\{.*\}$/.test(body) || /^'.*'$/.test(body))
			body = body.slice(1, -1);
		if (params.some((p) => !/^[a-z_][a-z0-9_]*$/i.test(p)) || body === "")
			return refusal(Words.wave.funcForm(".func " + rest.trim(), false), NG_UNKNOWN);
		const parsed = parse(body, dialect);
		return refused(parsed) ? refusal(parsed.refusal, parsed.ngspice) : { name: m[1], params, tree: parsed.tree };
	}

	// Whether ngspice 39 computes a parameter of this value only where it is
	// used: one that names a function it draws at random, or limit(), even
	// without its arguments.
	const RANDOM_NAMED = new RegExp("(?<![a-z0-9_])(" + Object.keys(NG_RANDOM).concat([...NG_UNSTABLE]).join("|") +
		")(?![a-z0-9_])", "i");
	function computedWhenUsed(text, dialect) {
		return languageOf(dialect).ng && RANDOM_NAMED.test(text);
	}

	// Whether a dialect reads the name before "(" as one of its functions.
	function isFunction(name, dialect) {
		const key = name.toLowerCase();
		const language = languageOf(dialect);
		return Object.prototype.hasOwnProperty.call(language.functions, key) || (language.ng ?
			Object.prototype.hasOwnProperty.call(NG_RANDOM, key) || NG_UNSTABLE.has(key) : key === "table");
	}

	return { evaluate, funcDefinition, isFunction, computedWhenUsed };
})(...(typeof module !== "undefined" ? ["./words.js", "./dialect.js", "./numbers.js"].map(require) :
	[Words, Dialect, Numbers]));

if (typeof module !== "undefined")
	module.exports = Expression;
