// Every sentence that the page builds from data, and the French way of
// writing its numbers: digit groups, SI prefixes, plurals. Pure functions
// that take nothing from the other scripts; tests/web/words_test.js calls
// them in node. A new message of the page goes here.
"use strict";

const Words = (() => {
	const NBSP = "\u00a0";
	const NARROW_NBSP = "\u202f";

	// Digits grouped by threes, with the narrow no-break space of French.
	function frenchInteger(n) {
		return String(n).replace(/\B(?=(\d{3})+(?!\d))/g, NARROW_NBSP);
	}

	function plural(n, one, many) {
		return frenchInteger(n) + " " + (n === 1 ? one : many);
	}

	// A text quoted the French way, «\u00a0text\u00a0».
	function quote(text) {
		return "«" + NBSP + text + NBSP + "»";
	}

	const PREFIXES = [[1e12, "T"], [1e9, "G"], [1e6, "M"], [1e3, "k"], [1, ""], [1e-3, "m"],
		[1e-6, "µ"], [1e-9, "n"], [1e-12, "p"], [1e-15, "f"]];

	// A unit after its prefix; unit may be a list of the units a value may
	// be in, where the page cannot tell which, joined by or: "mV ou mA", or
	// on an axis, where a label takes the chart's width, "mV|mA".
	function prefixed(prefix, unit, or = " ou ") {
		return [].concat(unit).map((u) => prefix + u).join(or);
	}

	// A number with SI prefixes and a decimal comma, for the chart and the
	// messages.
	function si(x, unit) {
		const french = (v) => String(v).replace(".", ",").replace(/^-?\d{4,}/, frenchInteger);
		if (x === 0 || !isFinite(x))
			return french(x) + NBSP + prefixed("", unit);
		for (const [scale, prefix] of PREFIXES)
			if (Math.abs(x) >= scale * 0.9999999)
				return french(Number((x / scale).toPrecision(6))) + NBSP + prefixed(prefix, unit);
		return french(x.toExponential(3)) + NBSP + prefixed("", unit);
	}

	// The labels of an axis's ticks, values a step apart, as a scope writes
	// them: one SI prefix for all, that of the largest, and as many
	// decimals as the step needs, the same for all; then the unit.
	function scaleLabels(values, step, unit) {
		const largest = Math.max(...values.map(Math.abs));
		let [scale, prefix] = PREFIXES[PREFIXES.length - 1];
		for (const [s, p] of PREFIXES)
			if (largest >= s * 0.9999999) {
				[scale, prefix] = [s, p];
				break;
			}
		if (largest === 0)
			[scale, prefix] = [1, ""];
		const decimals = Math.min(20, Math.max(0, -Math.floor(Math.log10(step / scale) + 1e-9)));
		const after = prefixed(prefix, unit) === "" ? "" : NBSP + prefixed(prefix, unit, "|");
		return values.map((v) => {
			const text = Math.abs(v / scale).toFixed(decimals);
			const [whole, part] = text.split(".");
			const sign = v < 0 && /[1-9]/.test(text) ? "-" : "";
			return sign + frenchInteger(whole) + (part === undefined ? "" : "," + part) + after;
		});
	}

	// A value on the chart's value axis and in its legend, as the times
	// are: the decimal comma, an SI prefix and the unit (Scale.valueUnit).
	function chartValue(v, unit) {
		return si(v, unit).trimEnd();
	}

	const lines = (n) => plural(n, "ligne numérotée", "lignes numérotées");

	// Names joined by commas, those of a family (one stem, then digits)
	// given as its first, its last and how many when it has three or more,
	// where its first one stands: "U1 … U999 (999 noms)".
	const FAMILY_LEAST = 3;
	function nameList(names) {
		const stem = (name) => name.replace(/\d+$/, "");
		const families = new Map();
		// a name with no digits at its end, U, is no member of U's family
		const numbered = names.filter((name) => stem(name) !== name);
		for (const name of numbered) {
			const key = stem(name);
			if (!families.has(key))
				families.set(key, []);
			families.get(key).push(name);
		}
		const out = [];
		for (const name of names) {
			const family = families.get(stem(name));
			if (stem(name) === name || family.length < FAMILY_LEAST)
				out.push(name);
			else if (family[0] === name)
				out.push(name + " … " + family[family.length - 1] + " (" + plural(family.length, "nom", "noms") + ")");
		}
		return out.join(", ");
	}

	// The fields and the result.
	const field = {
		pasted(count, more) {
			const start = "Texte collé sur plusieurs lignes\u202f: la première ligne est la phrase, ";
			if (count === null)
				return start + "le nombre est resté tel quel.";
			return start + quote(count) + " est la réponse au nombre" +
				(more ? "\u202f; la console ne lirait pas les lignes suivantes." : ".");
		},
		ready: (fileName) => fileName + " est prêt.",
		size: (numbered, bytes) => lines(numbered) + ", " + plural(bytes, "octet", "octets"),
		countGave: (shown, numbered) => "La réponse " + quote(shown) + " donne " + lines(numbered) + ".",
		noCount: (numbered) => "Sans réponse, le nombre vaut 0\u202f: " + lines(numbered) + ".",
		pastedLine: "Texte collé\u202f: une ligne, sans sa fin de ligne.",
		noFile: (status) => "Aucun fichier écrit (statut de sortie " + status + ").",
		toolFailed: (failure) => "pwlgen n'a pas pu tourner dans ce navigateur\u202f: " +
			(failure && failure.message ? failure.message : failure),
		workerStopped: "le Worker s'est arrêté",
		workerUnreadable: "réponse illisible du Worker",
		noStatus: "pwlgen a fini sans statut de sortie",
		longRun: "pwlgen tourne encore\u202f; la page reste à vous, et le résultat s'affichera ici.",
		left: (numbered, chars) => plural(numbered, "ligne", "lignes") + " (" +
			plural(chars, "caractère", "caractères") + ") non " +
			(numbered === 1 ? "affichée" : "affichées") + " ici\u202f; " +
			"Télécharger et les copies donnent le fichier entier.",
		copiedOneLine: (chars) => "texte copié sur une ligne, " + plural(chars, "caractère", "caractères") + ".",
		copied: (fileLines) => "texte copié, " + plural(fileLines, "ligne", "lignes") + ".",
		copyFailed: (e) => "la copie a échoué\u202f: " + (e && e.message ? e.message : e),
	};

	// The waveform: what is drawn, and what stops the drawing.
	const wave = {
		nothingDrawn: "Rien n'est dessiné\u202f:",
		span(points, first, last) {
			return plural(points, "point", "points") + ", de " + si(first, "s") + " à " + si(last, "s") +
				" (" + si(last - first, "s") + ")";
		},
		drawn: (span) => span + ".",
		// the legend of a point of the chart, in French typography
		point: (t, v, unit) => si(t, "s") + NARROW_NBSP + ": valeur" + NARROW_NBSP + ": " + chartValue(v, unit),
		below: "La forme d'onde est dessinée plus bas, après le contenu du fichier.",
		belowNothing: "Plus bas, après le contenu du fichier, «\u00a0Forme d'onde\u00a0» dit pourquoi rien n'est dessiné.",
		// zoomed so far that six digits read the same, the digits of a
		// hundredth of the view
		view(from, to, total) {
			let [a, b] = [si(from, "s"), si(to, "s")];
			if (a === b && to > from)
				[a, b] = scaleLabels([from, to], (to - from) / 100, "s");
			return "Vue\u202f: de " + a + " à " + b + ", sur " + si(total, "s") + ".";
		},
		longReading: "La forme d'onde est encore en lecture\u202f; la page reste à vous, et le graphique suivra.",
		// the recipe whole: each netlist line in its own « », as the tests read it
		pointsSaved: (name) => name + "\u202f: en minuscules, car ngspice 39 met la netlist en minuscules\u202f; " +
			"ngspice le lit par ces deux lignes, la tension du graphique sur le nœud in\u202f: " + quote("a1 %v([in]) pts") +
			" et " + quote(".model pts filesource (file=\"" + name + "\" amploffset=[0] amplscale=[1])") +
			"\u202f; LTspice par " + quote("PWL file=" + name) + ".",
		pointsCopied: (points) => "points copiés\u202f: " + plural(points, "ligne", "lignes") + ", temps et valeur.",
		unsupported: (what, ng) => "la page ne calcule pas " + quote(what) +
			(ng ? "\u202f; ngspice 39 le calcule." : "\u202f: voyez ce qu'en fait LTspice."),
		leftToSimulator: (what, ng) => "la page ne lit pas " + quote(what) + " dans une expression, et ne " +
			"sait pas ce qu'en fait " + (ng ? "ngspice 39." : "LTspice."),
		notANumber: (word, ngStops) => quote(word) + " n'est pas un nombre" +
			(ngStops ? "\u202f: ngspice 39 s'arrête là («\u00a0unknown parameter\u00a0»)." : "."),
		incomplete: (text) => "l'expression " + quote(text) + " est incomplète.",
		unclosedParenthesis: (text) => "l'expression " + quote(text) + " n'a pas de " + quote(")") +
			" après " + quote("(") + ".",
		decimalComma: (name, written, spice, ng) => "la valeur de " + name + ", " + quote(written) +
			", a une virgule décimale\u202f: SPICE écrit " + spice + ", car la virgule sépare les valeurs" +
			(ng ? "\u202f; ngspice 39 s'arrête ou ne termine jamais sur cette ligne." : "."),
		decimalCommaInBraces: (text, ng) => "l'expression " + quote(text) + " a une virgule décimale\u202f: SPICE " +
			"écrit le point" + (ng ? "\u202f; ngspice 39 s'arrête là («\u00a0Syntax error: letter [,]\u00a0»)." : "."),
		ngspiceCommaInParentheses: (text, at) => "l'expression " + quote(text) + " met une virgule entre " +
			"parenthèses, hors d'un appel de fonction (" + quote(at) + ")\u202f: ngspice 39 n'y garde que ce qui suit " +
			"la dernière virgule ({(1,5)*2} y vaut 10)\u202f; écrivez le point décimal\u202f: 1.5.",
		decimalCommaInWord: (word) => quote(word) + " a une virgule décimale\u202f: SPICE y lit deux valeurs, " +
			word.replace(",", " et ") + "\u202f; écrivez " + word.replace(",", ".") + ".",
		ngspiceLetter: (text, c) => "l'expression " + quote(text) + " contient " + quote(c) +
			"\u202f: ngspice 39 s'arrête là («\u00a0Syntax error: letter [" + c + "]\u00a0»).",
		commaBetween: "des paramètres sont séparés par une virgule (a=1,b=2)\u202f: la page les lit, mais " +
			"ngspice 39 ne termine jamais sur une telle ligne\u202f; séparez-les par des blancs.",
		ngspiceComma: (text) => quote(text) + "\u202f: ngspice 39 ne termine jamais sur une ligne .param de " +
			"plusieurs paramètres où une virgule suit une valeur\u202f; séparez les paramètres par des blancs.",
		ngspiceKeywordComma: (text) => quote(text) + "\u202f: ngspice 39 s'arrête ou ne termine jamais sur une ligne " +
			".param où une virgule suit une valeur\u202f; séparez les paramètres par des blancs.",
		ngspiceBlankComma: (name, user) => name + " est défini après une virgule qui suit un blanc\u202f: ngspice 39 " +
			"le laisse de côté quand il ordonne les paramètres, et pour " + user + ", qui l'utilise, il le calcule " +
			"ou s'arrête («\u00a0Undefined parameter\u00a0»), selon leur ordre\u202f; séparez les paramètres par des blancs seuls.",
		elementParameter: (line, name) => quote(line.length > 40 ? line.slice(0, 39) + "…" : line) +
			"\u202f: un élément " + line[0].toUpperCase() + " n'a pas de paramètre " + name + "\u202f; ngspice 39 s'arrête " +
			"là («\u00a0unknown parameter (" + name.toLowerCase() + ")\u00a0»).",
		sourceKeywordAlone: (name) => "le paramètre " + name + ", seul dans la liste, porte le nom du mot-clé " +
			name.toUpperCase() + " d'une source\u202f: ngspice 39 le lit comme ce mot-clé, et selon ce qui le suit lit " +
			"une autre valeur ou s'arrête\u202f; donnez-lui un autre nom.",
		sourceKeywordWord: (word, name) => quote(word) + " commence par le mot-clé " + name.toUpperCase() + " d'une " +
			"source\u202f: ngspice 39 y termine la liste et lit la suite comme ce mot-clé, puis lit une autre forme d'onde " +
			"ou s'arrête.",
		sourceKeyword: (name) => "le paramètre " + name + " porte le nom du mot-clé " + name.toUpperCase() +
			" d'une source\u202f: dans la ligne de la source, ngspice 39 ne le lit pas comme un paramètre et s'arrête là " +
			"(«\u00a0Misplaced operator\u00a0»)\u202f; donnez-lui un autre nom.",
		ngspiceBareName: (name) => quote(name) + "\u202f: un nom seul dans la liste, que ngspice 39 ne lit pas toujours " +
			"quand un paramètre est défini deux fois\u202f; écrivez {" + name + "}.",
		ngspiceCommaInBraces: (text) => quote(text) + "\u202f: une virgule hors parenthèses dans la valeur d'un " +
			"paramètre arrête ngspice 39, ou, dans une ligne +, le fait tourner sans fin\u202f; écrivez le point " +
			"décimal, et séparez les paramètres par des blancs.",
		sideBySide: (text, rest, ng) => "l'expression " + quote(text) + " met deux opérandes côte à côte, " +
			"devant " + quote(rest) + "\u202f: c'est une erreur de syntaxe" + (ng ? ", que ngspice 39 refuse aussi." : "."),
		twoSigns: (text, at) => "l'expression " + quote(text) + " met deux signes de suite (" + quote(at) +
			")\u202f: ngspice 39 ne les lit pas toujours comme l'arithmétique\u202f; selon ce qui les suit, il calcule " +
			"la même valeur, une autre (de {--a-2} avec a=3, -1 et non 1) ou s'arrête\u202f; écrivez un seul signe, " +
			"ou des parenthèses.",
		plusAfterOperator: (text, at) => "l'expression " + quote(text) + " met un + après un opérateur (" +
			quote(at) + ")\u202f: ngspice 39 s'arrête là («\u00a0Misplaced operator\u00a0»)\u202f; ôtez ce +.",
		minusAfterOperator: (text, at) => "l'expression " + quote(text) + " met un - après un opérateur, " +
			"devant un nom ou une parenthèse (" + quote(at) + ")\u202f: ngspice 39 s'arrête («\u00a0wrongly " +
			"determined negation\u00a0») ou calcule une autre valeur\u202f; mettez le - entre parenthèses\u202f: 3*(-a).",
		ngspiceNoFunction: (name) => "ngspice 39 n'a pas de fonction " + name + "\u202f: il s'arrête là " +
			"(«\u00a0Undefined parameter [" + name.toLowerCase() + "]\u00a0»).",
		ngspiceFuncUnseen: (name, before) => "ngspice 39 ne voit pas l'appel de la fonction " + name + ", définie " +
			"par .func, après " + quote(before) + "\u202f: il s'arrête là («\u00a0Undefined parameter [" + name.toLowerCase() +
			"]\u00a0»)\u202f; mettez l'appel entre parenthèses\u202f: (" + name + "(...)).",
		functionName: (name) => "le paramètre " + name + " porte le nom d'une fonction de ngspice 39, qui " +
			"le lit comme la fonction\u202f: il calcule une autre valeur ou s'arrête\u202f; donnez-lui un autre nom.",
		notFinite: (text, v, ng) => "la valeur " + quote(text) + (Number.isNaN(v) ?
			" n'est pas un nombre (une fonction hors de son domaine, 0/0…)" : " est infinie, " +
			(v > 0 ? "positive" : "négative") + " (un dépassement, une division par 0…)") +
			(ng ? "\u202f: ngspice 39 l'écrit telle quelle dans la ligne de la source, la refuse, puis s'arrête " +
				"(«\u00a0Simulation interrupted due to error!\u00a0»)." : "\u202f: la page ne la dessine pas."),
		// the expression language's own cases
		ngspiceNestedTernary: (text) => "l'expression " + quote(text) + " met un " + quote("? :") + " dans la première " +
			"branche d'un autre, sans parenthèses\u202f: ngspice 39 en prend la première branche sans lire sa " +
			"condition ({1 ? 0 ? 7 : 8 : 9} y vaut 7, non 8), et n'y calcule pas ici la valeur de l'arithmétique\u202f; " +
			"mettez cette branche entre parenthèses.",
		ngspiceTernaryAlone: (text, rest) => "l'expression " + quote(text) + " a un " + quote("?") + " sans " +
			quote(":") + " après lui (" + quote(rest) + ")\u202f: ngspice 39 calcule alors une autre valeur " +
			"({1 ? 2} y vaut 1) ou s'arrête\u202f; écrivez " + quote("condition ? valeur : autre valeur") + ".",
		ngspiceLoneEquals: (text, at) => "l'expression " + quote(text) + " compare par un = seul devant autre " +
			"chose qu'un nombre (" + quote(at) + ")\u202f: ngspice 39 ne le lit pas toujours comme == ({(2=a)+1} y vaut 0 avec " +
			"a=2)\u202f; écrivez ==.",
		ngspiceMisplaced: (text, at) => "l'expression " + quote(text) + " met un signe après " + quote("!") + " (" +
			quote(at) + ")\u202f: ngspice 39 s'arrête là («\u00a0Misplaced operator\u00a0»)\u202f; mettez des " +
			"parenthèses\u202f: {!(-a)}.",
		ngspiceSimulationVariable: (name) => quote(name) + " est " + ({ time: "le temps", temper: "la " +
			"température", hertz: "la fréquence" }[name] || "une grandeur") + " de la simulation\u202f: ngspice 39 " +
			"ne le connaît pas quand il calcule les valeurs de la source, avant de simuler, et s'arrête là " +
			"(«\u00a0Undefined parameter [" + name + "]\u00a0»).",
		ngspiceRandom: (name) => name + "() tire une valeur au hasard, autre à chaque exécution de ngspice 39" +
			"\u202f: la page ne dessine pas ce tirage, ni sa valeur nominale, que ngspice ne prend pas.",
		ngspiceRandomEquals: (text) => quote(text) + " compare par un = seul à côté d'une fonction tirée au " +
			"hasard\u202f: ngspice 39 s'arrête sur la ligne («\u00a0internal error on line\u00a0»)\u202f; écrivez ==.",
		ngspiceRewritten: (text, carried) => quote(text) + (carried === "" ? " compare par un = seul" :
			" laisse une parenthèse ouverte, qui emporte avec elle la suite de sa ligne, " + quote(carried)) +
			"\u202f: ngspice 39 récrit avant tout la valeur qui nomme une fonction tirée au hasard, limit() ou temper, et " +
			"s'arrête sur la ligne («\u00a0internal error on line\u00a0»)\u202f; " + (carried === "" ? "écrivez ==." :
			"fermez la parenthèse, ou mettez la suite sur une ligne .param à elle."),
		ngspiceDrawnBeforeEquals: (name) => "le paramètre " + name + ", d'une fonction tirée au hasard, de limit() ou de temper, " +
			"est suivi d'un =\u202f: ngspice 39 ne l'y trouve plus et s'arrête là («\u00a0Undefined parameter [" +
			name.toLowerCase() + "]\u00a0»)\u202f; mettez-le entre parenthèses\u202f: (" + name + ")==1.",
		ngspiceRandomSelf: (name) => "elle tire une valeur au hasard et nomme " + name + " lui-même\u202f: ngspice 39 " +
			"la calcule, s'arrête («\u00a0Undefined parameter [" + name.toLowerCase() + "]\u00a0») ou s'interrompt, d'une " +
			"netlist à l'autre\u202f; la page ne sait pas ce qu'il en fera.",
		ngspiceUnstable: (name) => name + "()\u202f: ngspice 39 ne la calcule pas de la même façon d'une exécution " +
			"à l'autre ({limit(5,0,2)} y vaut 3 ou 7, sur la même netlist)\u202f; la page ne la dessine pas.",
		arity: (name, want, got, ng) => "la fonction " + name + "() prend " + plural(want, "argument",
			"arguments") + ", et en reçoit " + frenchInteger(got) + (ng ? "\u202f: ngspice 39 calcule alors une " +
			"autre valeur, ou s'arrête." : "\u202f: la page ne sait pas ce qu'en fait LTspice."),
		funcArity: (name, want, got, ng) => "la fonction " + name + ", définie par .func avec " +
			plural(want, "argument", "arguments") + ", en reçoit " + frenchInteger(got) +
			(ng ? "\u202f: ngspice 39 s'arrête là («\u00a0parameter mismatch for function call\u00a0»)." : "."),
		funcDepth: (name) => "la fonction " + name + ", définie par .func, s'appelle elle-même sans fin\u202f; " +
			"la page ne la calcule pas.",
		funcForm: (text, ng) => quote(text) + " n'est pas de la forme .func nom(arguments) {expression}" +
			(ng ? "\u202f: ngspice 39 s'arrête là («\u00a0failed to parse .func\u00a0»)." : "."),
		ltspiceOpen: (text, what, version, why) => quote(what) + " dans " + quote(text) + "\u202f: l'aide de " +
			version + " " + why + "\u202f; la page ne peut pas savoir ce qu'en fait LTspice.",
		ltspiceHelp: (names, version) => "calculé selon l'aide de " + version + " (.PARAM)\u202f: " +
			names.join(", ") + ".",
		inParameter: (name, message) => "dans la valeur de " + name + " (ngspice 39 calcule chaque paramètre, " +
			"utilisé ou non)\u202f: " + message,
		ngspiceStep: (line) => quote(line) + "\u202f: ngspice 39 ne connaît pas .step et s'arrête là " +
			"(«\u00a0unimplemented control card\u00a0»).",
		semicolonCut: (comment, line, ng) => "la ligne " + quote(comment) + " termine la ligne .param qu'elle " +
			"suit\u202f: " + (ng ? "ngspice 39 ne lit pas " + quote(line) + ", et en avertit («\u00a0Unusual leading " +
			"characters\u00a0»)." : "la page lit " + quote(line) + " avec elle, mais ngspice 39 ne le lirait pas."),
		ltspiceGreekMu: (text) => quote(text) + "\u202f: la documentation de LTspice nomme le signe micro µ, " +
			"pas la lettre grecque μ\u202f; la page ne peut pas savoir ce qu'il en lit.",
		ltspiceCannotKnow: (text) => quote(text) + "\u202f: la documentation de LTspice ne dit pas comment il lit " +
			"un e sans chiffres après lui\u202f; la page ne peut pas le savoir.",
		suffixAsPoint: (text) => quote(text) + " est lu comme LTspice le lit par défaut («\u00a0Accept 3K4 as 3.4K\u00a0»)\u202f; " +
			"ngspice 39 y lit le nombre avant le suffixe dans la liste, et s'arrête dans une expression\u202f; " +
			"PSpice et HSPICE ne documentent pas cette écriture.",
		backwards: (point, value) => "la valeur du point " + frenchInteger(point) + " est écrite " + quote(value) +
			", comme un temps\u202f: une source PWL lit un temps, puis une valeur, et la phrase les " +
			"donne probablement dans l'ordre inverse.",
		paramsRead(report) {
			if (report.empty)
				return "";
			let line = report.lines === 0 && report.inSubcircuits === 0 ? "Aucune ligne .param" :
				plural(report.read, "paramètre lu", "paramètres lus") + " dans " +
				plural(report.lines, "ligne .param", "lignes .param");
			if (report.afterEnd > 0)
				line += " (dont " + frenchInteger(report.afterEnd) + " après .end, que ngspice 39 lit aussi)";
			if (report.inSubcircuits > 0)
				line += "\u202f; " + plural(report.inSubcircuits, "ligne .param d'un sous-circuit laissée",
					"lignes .param de sous-circuits laissées") + " de côté";
			if (report.leftAfterEnd > 0)
				line += "\u202f; " + plural(report.leftAfterEnd, "ligne .param après .end laissée",
					"lignes .param après .end laissées") + " de côté, comme LTspice le fait";
			for (const n of report.notRead)
				line += "\u202f; " + quote(n) + " n'est pas lu";
			return line + ".";
		},
		notPair: (rest) => quote(rest) + " n'est pas de la forme nom=valeur.",
		unclosedValue: (name) => "la valeur de " + name + " n'est pas fermée.",
		noValue: (name, ng) => "le paramètre " + name + " n'a pas de valeur" + (ng ? "\u202f: ngspice 39 s'arrête là." : "."),
		cycle: (names, ng) => "les paramètres se définissent l'un par l'autre\u202f: " + names.join(" → ") +
			(ng ? "\u202f; ngspice 39 s'arrête là, et compte aussi le suffixe d'un nombre écrit 18.u comme le " +
				"paramètre u." : "."),
		noPwl: "le fichier n'a pas de PWL( ... ).",
		unclosedQuote: (start) => "l'apostrophe de " + quote(start) + " n'est pas fermée.",
		unclosedBrace: (start) => "l'accolade de " + quote(start) + " n'est pas fermée.",
		undefined: (names, ng) => (names.length === 1 ? "paramètre non défini\u202f: " : "paramètres non définis\u202f: ") +
			nameList(names) + (ng ? "\u202f; ngspice 39 s'arrête sur " + (names.length === 1 ? "lui" : "le premier") +
				" («\u00a0Undefined parameter [" + names[0].toLowerCase() + "]\u00a0»)." : "."),
		oddCount: (count, last, version) => "un nombre impair de valeurs (" + frenchInteger(count) + ")\u202f: le dernier temps, " +
			quote(last) + ", n'a pas de valeur\u202f; l'aide de " + version + " ne dit pas ce qu'il en fait\u202f: la page ne " +
			"peut pas le savoir, et ne dessine rien.",
		oddCountHeld: (count, last, t) => "un nombre impair de valeurs (" + frenchInteger(count) +
			")\u202f: la dernière, " + quote(last) + ", n'a pas de temps\u202f; ngspice 39 l'accepte sans un mot et la tient dès le temps du " +
			"point d'avant, " + si(t, "s") + "\u202f: la page la dessine ainsi.",
		outOfOrder: (point, t, before) => "le point " + frenchInteger(point) + " est au temps " + si(t, "s") +
			", qui ne suit pas celui du point " + frenchInteger(point - 1) + " (" + si(before, "s") + ").",
		outOfOrderMore: (count, first, last) => "et " + plural(count, "autre point", "autres points") +
			", entre le point " + frenchInteger(first) + " et le point " + frenchInteger(last) +
			", dont le temps ne suit pas celui du point d'avant.",
		ngspiceWarns: "ngspice en avertit («\u00a0non-increasing PWL time points\u00a0»), puis simule une autre " +
			"forme d'onde, ou s'arrête sur «\u00a0breakpoint in the past\u00a0».",
	};

	return { si, scaleLabels, chartValue, field, wave };
})();

if (typeof module !== "undefined")
	module.exports = Words;
