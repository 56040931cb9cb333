// The page's sentences and its French numbers, called in node: each row
// gives a call of words.js and the whole text it must give.
//   node [--test-name-pattern=PATTERN] words_test.js
"use strict";

const test = require("./case.js");
const assert = require("node:assert");
const words = require("../../web/words.js");
const { typography } = require("./typography.js");

const n = "\u202f";  // the narrow no-break space between digit groups
const s = "\u00a0";  // the no-break space inside quotes and before a unit

const REPORT = { read: 0, lines: 0, inSubcircuits: 0, leftAfterEnd: 0, commas: false, afterEnd: 0,
	notRead: [], cut: [], empty: false };

const rows = [
	// digit groups and plurals, in the sentences that write them
	["an integer under a thousand", () => words.field.copied(999), "texte copié, 999 lignes."],
	["an integer in groups of three", () => words.field.copiedOneLine(1234567),
		"texte copié sur une ligne, 1" + n + "234" + n + "567 caractères."],
	["a negative integer, on an axis past tera", () => words.scaleLabels([-2e16, 0], 1e16, "V").join(" | "),
		"-20" + n + "000" + s + "TV | 0" + s + "TV"],
	["the singular for one", () => words.wave.pointsCopied(1), "points copiés\u202f: 1 ligne, temps et valeur."],
	["the plural for zero", () => words.field.copied(0), "texte copié, 0 lignes."],
	["the plural with groups", () => words.wave.drawn(words.wave.span(24978, 0, 1)),
		"24" + n + "978 points, de 0" + s + "s à 1" + s + "s (1" + s + "s)."],
	["a quote", () => words.wave.notPair("douze"), "«" + s + "douze" + s + "» n'est pas de la forme nom=valeur."],
	// SI prefixes and the decimal comma
	["zero seconds", () => words.si(0, "s"), "0" + s + "s"],
	["a plain number", () => words.si(1.5, "s"), "1,5" + s + "s"],
	["milliseconds", () => words.si(0.0035, "s"), "3,5" + s + "ms"],
	["microseconds, six digits", () => words.si(1.23456789e-6, "s"), "1,23457" + s + "µs"],
	["nanoseconds from a rounding error", () => words.si(1.5000000000000002e-8, "s"), "15" + s + "ns"],
	["just under a unit, taken as the unit", () => words.si(0.99999999, "s"), "1" + s + "s"],
	["kilo", () => words.si(40013, "s"), "40,013" + s + "ks"],
	["tera", () => words.si(2e12, "V"), "2" + s + "TV"],
	["past tera, digits in groups", () => words.si(-2.5e16, "V"), "-25" + n + "000" + s + "TV"],
	["negative", () => words.si(-0.001, "s"), "-1" + s + "ms"],
	["below femto", () => words.si(1e-18, "s"), "1,000e-18" + s + "s"],
	["infinite", () => words.si(Infinity, "s"), "Infinity" + s + "s"],
	// an axis's labels: one prefix, that of the largest, and the step's decimals
	["a value axis of units", () => words.scaleLabels([0, 0.5, 1, 1.5], 0.5, "").join(" | "),
		"0,0 | 0,5 | 1,0 | 1,5"],
	["a time axis in milliseconds", () => words.scaleLabels([0, 0.005, 0.01], 0.005, "s").join(" | "),
		"0" + s + "ms | 5" + s + "ms | 10" + s + "ms"],
	["a zoomed time axis", () => words.scaleLabels([0.0079998, 0.008, 0.0080002], 2e-7, "s").join(" | "),
		"7,9998" + s + "ms | 8,0000" + s + "ms | 8,0002" + s + "ms"],
	["negative values, and no -0", () => words.scaleLabels([-0.002, -0.001, 0], 0.001, "").join(" | "),
		"-2" + s + "m | -1" + s + "m | 0" + s + "m"],
	["mega", () => words.scaleLabels([0, 2500000], 500000, "s").join(" | "),
		"0,0" + s + "Ms | 2,5" + s + "Ms"],
	["a chart value, with its prefix", () => words.chartValue(0.0045000000000000005, ""), "4,5" + s + "m"],
	["a chart value of units", () => words.chartValue(3, ""), "3"],
	// the values' unit: V, A, or both where the page cannot tell
	["a chart value in volts", () => words.chartValue(0.0045000000000000005, "V"), "4,5" + s + "mV"],
	["a chart value in amperes", () => words.chartValue(-2e-6, "A"), "-2" + s + "µA"],
	["a chart value in volts or amperes", () => words.chartValue(1.5, ["V", "A"]), "1,5" + s + "V ou A"],
	["a value axis in volts or amperes", () => words.scaleLabels([0, 0.001, 0.002], 0.001, ["V", "A"]).join(" | "),
		"0" + s + "mV|mA | 1" + s + "mV|mA | 2" + s + "mV|mA"],
	["a value axis of units in volts", () => words.scaleLabels([0, 0.5, 1], 0.5, "V").join(" | "),
		"0,0" + s + "V | 0,5" + s + "V | 1,0" + s + "V"],
	// the chart's legend, a narrow no-break space before each colon
	["the legend of a point", () => words.wave.point(0.00499, 1, ["V", "A"]),
		"4,99" + s + "ms" + n + ": valeur" + n + ": 1" + s + "V ou A"],
	["the legend of a point in millivolts", () => words.wave.point(0.006, 0.0015, "V"),
		"6" + s + "ms" + n + ": valeur" + n + ": 1,5" + s + "mV"],
	["the legend of a point at zero", () => words.wave.point(0, 0, "A"),
		"0" + s + "s" + n + ": valeur" + n + ": 0" + s + "A"],
	["the view", () => words.wave.view(0, 0.01365, 40.013),
		"Vue\u202f: de 0" + s + "s à 13,65" + s + "ms, sur 40,013" + s + "s."],
	["the view zoomed past six digits", () => words.wave.view(0.00790607, 0.007906074, 40.013),
		"Vue\u202f: de 7,90607000" + s + "ms à 7,90607400" + s + "ms, sur 40,013" + s + "s."],
	["the points saved", () => words.wave.pointsSaved("pwl_file1_points.txt"),
		"pwl_file1_points.txt\u202f: en minuscules, car ngspice 39 met la netlist en minuscules\u202f; ngspice le lit par " +
		"ces deux lignes, la tension du graphique sur le nœud in\u202f: «" + s + "a1 %v([in]) pts" + s + "» et «" + s +
		".model pts filesource (file=\"pwl_file1_points.txt\" amploffset=[0] amplscale=[1])" + s + "»\u202f; LTspice " +
		"par «" + s + "PWL file=pwl_file1_points.txt" + s + "»."],
	["the points copied", () => words.wave.pointsCopied(15), "points copiés\u202f: 15 lignes, temps et valeur."],
	["a long reading of the waveform", () => words.wave.longReading,
		"La forme d'onde est encore en lecture\u202f; la page reste à vous, et le graphique suivra."],
	["a long run", () => words.field.longRun,
		"pwlgen tourne encore\u202f; la page reste à vous, et le résultat s'affichera ici."],
	// names joined, families given by their ends, in the line that lists them
	["names joined", () => words.wave.undefined(["a", "b1", "c"]), "paramètres non définis\u202f: a, b1, c."],
	["a family of two is not gathered", () => words.wave.undefined(["U1", "U2"]),
		"paramètres non définis\u202f: U1, U2."],
	["a family of three is gathered", () => words.wave.undefined(["x", "U1", "U2", "U10"]),
		"paramètres non définis\u202f: x, U1 … U10 (3 noms)."],
	["a stem alone stays apart from its family, before it", () => words.wave.undefined(["U", "U1", "U2", "U3"]),
		"paramètres non définis\u202f: U, U1 … U3 (3 noms)."],
	["a stem alone stays apart from its family, after it", () => words.wave.undefined(["U1", "U2", "U3", "U"]),
		"paramètres non définis\u202f: U1 … U3 (3 noms), U."],
	["a family of a thousand", () => words.wave.undefined(Array.from({ length: 1000 }, (_, i) => "R" + i)),
		"paramètres non définis\u202f: R0 … R999 (1" + n + "000 noms)."],
	// the fields and the result
	["the file is ready", () => words.field.ready("PWL_File1.txt"), "PWL_File1.txt est prêt."],
	["the size line", () => words.field.size(999, 4995046),
		"999 lignes numérotées, 4" + n + "995" + n + "046 octets"],
	["the size line, one of each", () => words.field.size(1, 1), "1 ligne numérotée, 1 octet"],
	["the count's answer and its lines", () => words.field.countGave("douze", 1),
		"La réponse «" + s + "douze" + s + "» donne 1 ligne numérotée."],
	["no answer to the count, one line", () => words.field.noCount(1),
		"Sans réponse, le nombre vaut 0\u202f: 1 ligne numérotée."],
	["no answer to the count, lines in groups", () => words.field.noCount(24978),
		"Sans réponse, le nombre vaut 0\u202f: 24" + n + "978 lignes numérotées."],
	["one line pasted", () => words.field.pastedLine, "Texte collé\u202f: une ligne, sans sa fin de ligne."],
	["no file", () => words.field.noFile(1), "Aucun fichier écrit (statut de sortie 1)."],
	["the tool failed in the browser", () => words.field.toolFailed(new Error("out of memory")),
		"pwlgen n'a pas pu tourner dans ce navigateur\u202f: out of memory"],
	["a Worker that stopped", () => words.field.toolFailed(new Error(words.field.workerStopped)),
		"pwlgen n'a pas pu tourner dans ce navigateur\u202f: le Worker s'est arrêté"],
	["a Worker's answer unreadable", () => words.field.toolFailed(new Error(words.field.workerUnreadable)),
		"pwlgen n'a pas pu tourner dans ce navigateur\u202f: réponse illisible du Worker"],
	["a run with no exit status", () => words.field.toolFailed(new Error(words.field.noStatus)),
		"pwlgen n'a pas pu tourner dans ce navigateur\u202f: pwlgen a fini sans statut de sortie"],
	["what the preview leaves out", () => words.field.left(791, 4746),
		"791 lignes (4" + n + "746 caractères) non affichées ici\u202f; " +
		"Télécharger et les copies donnent le fichier entier."],
	["what the preview leaves out, one line", () => words.field.left(1, 37),
		"1 ligne (37 caractères) non affichée ici\u202f; " +
		"Télécharger et les copies donnent le fichier entier."],
	["copied on one line", () => words.field.copiedOneLine(1234), "texte copié sur une ligne, 1" + n + "234 caractères."],
	["copied on one line, one character", () => words.field.copiedOneLine(1), "texte copié sur une ligne, 1 caractère."],
	["copied", () => words.field.copied(14), "texte copié, 14 lignes."],
	["copied, one line", () => words.field.copied(1), "texte copié, 1 ligne."],
	["a copy that failed", () => words.field.copyFailed(new Error("denied")), "la copie a échoué\u202f: denied"],
	["pasted lines, the count left", () => words.field.pasted(null, false),
		"Texte collé sur plusieurs lignes\u202f: la première ligne est la phrase, le nombre est resté tel quel."],
	["pasted lines with a count", () => words.field.pasted("12", false),
		"Texte collé sur plusieurs lignes\u202f: la première ligne est la phrase, «" + s + "12" + s +
		"» est la réponse au nombre."],
	["pasted lines with more after the count", () => words.field.pasted("3 x", true),
		"Texte collé sur plusieurs lignes\u202f: la première ligne est la phrase, «" + s + "3 x" + s +
		"» est la réponse au nombre\u202f; la console ne lirait pas les lignes suivantes."],
	// the waveform
	["the span drawn", () => words.wave.drawn(words.wave.span(15, 0, 40.013)),
		"15 points, de 0" + s + "s à 40,013" + s + "s (40,013" + s + "s)."],
	["where the waveform is, on a phone", () => words.wave.below,
		"La forme d'onde est dessinée plus bas, après le contenu du fichier."],
	["where the waveform says why nothing is drawn", () => words.wave.belowNothing,
		"Plus bas, après le contenu du fichier, «\u00a0Forme d'onde\u00a0» dit pourquoi rien n'est dessiné."],
	["one undefined parameter", () => words.wave.undefined(["U1"]), "paramètre non défini\u202f: U1."],
	["undefined parameters, ngspice", () => words.wave.undefined(["U1", "U2"], true),
		"paramètres non définis\u202f: U1, U2\u202f; ngspice 39 s'arrête sur le premier («\u00a0Undefined parameter [u1]\u00a0»)."],
	["one undefined parameter, ngspice", () => words.wave.undefined(["Unom"], true),
		"paramètre non défini\u202f: Unom\u202f; ngspice 39 s'arrête sur lui («\u00a0Undefined parameter [unom]\u00a0»)."],
	["undefined parameters", () => words.wave.undefined(["pst_rst_dly", "U1", "U3"]),
		"paramètres non définis\u202f: pst_rst_dly, U1, U3."],
	["undefined parameters by families", () => words.wave.undefined(["a", "U1", "b", "U2", "U3", "V1", "V2",
		"c7", "U999"]), "paramètres non définis\u202f: a, U1 … U999 (4 noms), b, V1, V2, c7."],
	["a family of 2,997", () => words.wave.undefined(Array.from({ length: 2997 }, (_, i) => "UVW"[i % 3] +
		(1 + Math.floor(i / 3)))), "paramètres non définis\u202f: U1 … U999 (999 noms), V1 … V999 (999 noms), " +
		"W1 … W999 (999 noms)."],
	["a cycle", () => words.wave.cycle(["a", "b", "a"]), "les paramètres se définissent l'un par l'autre\u202f: a → b → a."],
	["a cycle, ngspice", () => words.wave.cycle(["u", "u"], true),
		"les paramètres se définissent l'un par l'autre\u202f: u → u\u202f; ngspice 39 s'arrête là, et compte aussi " +
		"le suffixe d'un nombre écrit 18.u comme le paramètre u."],
	["left to ngspice", () => words.wave.unsupported("**", true),
		"la page ne calcule pas «" + s + "**" + s + "»\u202f; ngspice 39 le calcule."],
	["left to LTspice", () => words.wave.unsupported("if(...)", false),
		"la page ne calcule pas «" + s + "if(...)" + s + "»\u202f: voyez ce qu'en fait LTspice."],
	["an unclosed parenthesis", () => words.wave.unclosedParenthesis("(1"),
		"l'expression «" + s + "(1" + s + "» n'a pas de «" + s + ")" + s + "» après «" + s + "(" + s + "»."],
	["an odd count of values, LTspice: its help does not say", () => words.wave.oddCount(9, "{Unom}", "LTspice XVII"),
		"un nombre impair de valeurs (9)\u202f: le dernier temps, «" + s + "{Unom}" + s + "», n'a pas de valeur\u202f; l'aide " +
		"de LTspice XVII ne dit pas ce qu'il en fait\u202f: la page ne peut pas le savoir, et ne dessine rien."],
	["an odd count of values, ngspice: drawn", () => words.wave.oddCountHeld(5, "5", 1),
		"un nombre impair de valeurs (5)\u202f: la dernière, «" + s + "5" + s + "», n'a pas de temps\u202f; ngspice 39 " +
		"l'accepte sans un mot et la tient dès le temps du point d'avant, 1" + s + "s\u202f: la page la dessine ainsi."],
	["an element's parameter it does not have, ngspice", () => words.wave.elementParameter("C4 y 0 1u ic=0 Ab=2", "Ab"),
		"«" + s + "C4 y 0 1u ic=0 Ab=2" + s + "»\u202f: un élément C n'a pas de paramètre Ab\u202f; ngspice 39 s'arrête là " +
		"(«\u00a0unknown parameter (ab)\u00a0»)."],
	["a long element's line, cut", () => words.wave.elementParameter("R1 a b " + "x".repeat(40) + " q=1", "q"),
		"«" + s + "R1 a b " + "x".repeat(32) + "…" + s + "»\u202f: un élément R n'a pas de paramètre q\u202f; ngspice 39 " +
		"s'arrête là («\u00a0unknown parameter (q)\u00a0»)."],
	["a name that is a source's keyword, ngspice", () => words.wave.sourceKeyword("ac"),
		"le paramètre ac porte le nom du mot-clé AC d'une source\u202f: dans la ligne de la source, ngspice 39 ne le lit " +
		"pas comme un paramètre et s'arrête là («\u00a0Misplaced operator\u00a0»)\u202f; donnez-lui un autre nom."],
	["a name that is a source's keyword, alone in the list, ngspice", () => words.wave.sourceKeywordAlone("ac"),
		"le paramètre ac, seul dans la liste, porte le nom du mot-clé AC d'une source\u202f: ngspice 39 le lit comme ce " +
		"mot-clé, et selon ce qui le suit lit une autre valeur ou s'arrête\u202f; donnez-lui un autre nom."],
	["a comma right after the keyword, ngspice", () => words.wave.ngspiceKeywordComma(",a=1"),
		"«" + s + ",a=1" + s + "»\u202f: ngspice 39 s'arrête ou ne termine jamais sur une ligne .param où une virgule suit " +
		"une valeur\u202f; séparez les paramètres par des blancs."],
	["a time out of order", () => words.wave.outOfOrder(3, -0.001, 0.001),
		"le point 3 est au temps -1" + s + "ms, qui ne suit pas celui du point 2 (1" + s + "ms)."],
	["more times out of order", () => words.wave.outOfOrderMore(997, 5, 1001),
		"et 997 autres points, entre le point 5 et le point 1" + n + "001, dont le temps ne suit pas celui du point " +
		"d'avant."],
	["nothing drawn", () => words.wave.nothingDrawn, "Rien n'est dessiné\u202f:"],
	["a time axis written backwards", () => words.wave.backwards(2, "5m"),
		"la valeur du point 2 est écrite «" + s + "5m" + s + "», comme un temps\u202f: une source PWL lit un temps, " +
		"puis une valeur, et la phrase les donne probablement dans l'ordre inverse."],
	["times that do not increase, ngspice", () => words.wave.ngspiceWarns,
		"ngspice en avertit («\u00a0non-increasing PWL time points\u00a0»), puis simule une autre forme d'onde, ou " +
		"s'arrête sur «\u00a0breakpoint in the past\u00a0»."],
	["no PWL in the file", () => words.wave.noPwl, "le fichier n'a pas de PWL( ... )."],
	["an unclosed brace", () => words.wave.unclosedBrace("{Unom*2 5m"),
		"l'accolade de «" + s + "{Unom*2 5m" + s + "» n'est pas fermée."],
	// what the page does not read, and what a simulator does with it
	["left to ngspice, in an expression", () => words.wave.leftToSimulator("?", true),
		"la page ne lit pas «" + s + "?" + s + "» dans une expression, et ne sait pas ce qu'en fait ngspice 39."],
	["left to LTspice, in an expression", () => words.wave.leftToSimulator("$", false),
		"la page ne lit pas «" + s + "$" + s + "» dans une expression, et ne sait pas ce qu'en fait LTspice."],
	["not a number", () => words.wave.notANumber("5x", false), "«" + s + "5x" + s + "» n'est pas un nombre."],
	["not a number, where ngspice stops", () => words.wave.notANumber("5x", true),
		"«" + s + "5x" + s + "» n'est pas un nombre\u202f: ngspice 39 s'arrête là («\u00a0unknown parameter\u00a0»)."],
	["an incomplete expression", () => words.wave.incomplete("2*"),
		"l'expression «" + s + "2*" + s + "» est incomplète."],
	["a decimal comma in a value", () => words.wave.decimalComma("Unom", "1,5", "1.5", false),
		"la valeur de Unom, «" + s + "1,5" + s + "», a une virgule décimale\u202f: SPICE écrit 1.5, car la " +
		"virgule sépare les valeurs."],
	["a decimal comma in a value, ngspice", () => words.wave.decimalComma("Unom", "1,5", "1.5", true),
		"la valeur de Unom, «" + s + "1,5" + s + "», a une virgule décimale\u202f: SPICE écrit 1.5, car la " +
		"virgule sépare les valeurs\u202f; ngspice 39 s'arrête ou ne termine jamais sur cette ligne."],
	["a decimal comma in braces", () => words.wave.decimalCommaInBraces("{2,5*a}", false),
		"l'expression «" + s + "{2,5*a}" + s + "» a une virgule décimale\u202f: SPICE écrit le point."],
	["a decimal comma in braces, ngspice", () => words.wave.decimalCommaInBraces("{2,5*a}", true),
		"l'expression «" + s + "{2,5*a}" + s + "» a une virgule décimale\u202f: SPICE écrit le point\u202f; ngspice 39 " +
		"s'arrête là («\u00a0Syntax error: letter [,]\u00a0»)."],
	["a comma in parentheses, ngspice", () => words.wave.ngspiceCommaInParentheses("(1,5)*2", ",5)*2"),
		"l'expression «" + s + "(1,5)*2" + s + "» met une virgule entre parenthèses, hors d'un appel de fonction " +
		"(«" + s + ",5)*2" + s + "»)\u202f: ngspice 39 n'y garde que ce qui suit la dernière virgule ({(1,5)*2} y " +
		"vaut 10)\u202f; écrivez le point décimal\u202f: 1.5."],
	["a decimal comma in a word of the list", () => words.wave.decimalCommaInWord("1,5m"),
		"«" + s + "1,5m" + s + "» a une virgule décimale\u202f: SPICE y lit deux valeurs, 1 et 5m\u202f; écrivez 1.5m."],
	["a letter ngspice stops on", () => words.wave.ngspiceLetter("a#b", "#"),
		"l'expression «" + s + "a#b" + s + "» contient «" + s + "#" + s + "»\u202f: ngspice 39 s'arrête là " +
		"(«\u00a0Syntax error: letter [#]\u00a0»)."],
	["parameters parted by commas", () => words.wave.commaBetween,
		"des paramètres sont séparés par une virgule (a=1,b=2)\u202f: la page les lit, mais ngspice 39 ne termine " +
		"jamais sur une telle ligne\u202f; séparez-les par des blancs."],
	["a comma after a value, ngspice", () => words.wave.ngspiceComma("a=1,b=2"),
		"«" + s + "a=1,b=2" + s + "»\u202f: ngspice 39 ne termine jamais sur une ligne .param de plusieurs paramètres " +
		"où une virgule suit une valeur\u202f; séparez les paramètres par des blancs."],
	["a comma after a blank, ngspice", () => words.wave.ngspiceBlankComma("b", "c"),
		"b est défini après une virgule qui suit un blanc\u202f: ngspice 39 le laisse de côté quand il ordonne les " +
		"paramètres, et pour c, qui l'utilise, il le calcule ou s'arrête («\u00a0Undefined parameter\u00a0»), selon leur " +
		"ordre\u202f; séparez les paramètres par des blancs seuls."],
	["a bare name in the list, ngspice", () => words.wave.ngspiceBareName("Unom"),
		"«" + s + "Unom" + s + "»\u202f: un nom seul dans la liste, que ngspice 39 ne lit pas toujours quand un " +
		"paramètre est défini deux fois\u202f; écrivez {Unom}."],
	["a comma in a parameter's braces, ngspice", () => words.wave.ngspiceCommaInBraces("a={1,5}"),
		"«" + s + "a={1,5}" + s + "»\u202f: une virgule hors parenthèses dans la valeur d'un paramètre arrête " +
		"ngspice 39, ou, dans une ligne +, le fait tourner sans fin\u202f; écrivez le point décimal, et séparez " +
		"les paramètres par des blancs."],
	["two operands side by side", () => words.wave.sideBySide("2 a", "a", false),
		"l'expression «" + s + "2 a" + s + "» met deux opérandes côte à côte, devant «" + s + "a" + s +
		"»\u202f: c'est une erreur de syntaxe."],
	["two operands side by side, ngspice", () => words.wave.sideBySide("2 a", "a", true),
		"l'expression «" + s + "2 a" + s + "» met deux opérandes côte à côte, devant «" + s + "a" + s +
		"»\u202f: c'est une erreur de syntaxe, que ngspice 39 refuse aussi."],
	["two signs in a row", () => words.wave.twoSigns("--a-2", "--a-2"),
		"l'expression «" + s + "--a-2" + s + "» met deux signes de suite («" + s + "--a-2" + s + "»)\u202f: " +
		"ngspice 39 ne les lit pas toujours comme l'arithmétique\u202f; selon ce qui les suit, il calcule la même " +
		"valeur, une autre (de {--a-2} avec a=3, -1 et non 1) ou s'arrête\u202f; écrivez un seul signe, ou des " +
		"parenthèses."],
	["a plus after an operator", () => words.wave.plusAfterOperator("2*+a", "+a"),
		"l'expression «" + s + "2*+a" + s + "» met un + après un opérateur («" + s + "+a" + s + "»)\u202f: " +
		"ngspice 39 s'arrête là («\u00a0Misplaced operator\u00a0»)\u202f; ôtez ce +."],
	["a minus after an operator", () => words.wave.minusAfterOperator("3*-a", "-a"),
		"l'expression «" + s + "3*-a" + s + "» met un - après un opérateur, devant un nom ou une parenthèse " +
		"(«" + s + "-a" + s + "»)\u202f: ngspice 39 s'arrête («\u00a0wrongly determined negation\u00a0») ou calcule une " +
		"autre valeur\u202f; mettez le - entre parenthèses\u202f: 3*(-a)."],
	["a function ngspice lacks", () => words.wave.ngspiceNoFunction("Fact"),
		"ngspice 39 n'a pas de fonction Fact\u202f: il s'arrête là («\u00a0Undefined parameter [fact]\u00a0»)."],
	["a parameter named as a function", () => words.wave.functionName("sin"),
		"le paramètre sin porte le nom d'une fonction de ngspice 39, qui le lit comme la fonction\u202f: il " +
		"calcule une autre valeur ou s'arrête\u202f; donnez-lui un autre nom."],
	["an infinite value", () => words.wave.notFinite("1e999", Infinity, false),
		"la valeur «" + s + "1e999" + s + "» est infinie, positive (un dépassement, une division par 0…)\u202f: la " +
		"page ne la dessine pas."],
	["a negative infinite value, ngspice", () => words.wave.notFinite("{log(0)}", -Infinity, true),
		"la valeur «" + s + "{log(0)}" + s + "» est infinie, négative (un dépassement, une division par 0…)\u202f: " +
		"ngspice 39 l'écrit telle quelle dans la ligne de la source, la refuse, puis s'arrête («\u00a0Simulation " +
		"interrupted due to error!\u00a0»)."],
	["a value that is not a number", () => words.wave.notFinite("{a}", NaN, false),
		"la valeur «" + s + "{a}" + s + "» n'est pas un nombre (une fonction hors de son domaine, 0/0…)\u202f: la " +
		"page ne la dessine pas."],
	["a value that is not a number, ngspice", () => words.wave.notFinite("{sqrt(-1)}", NaN, true),
		"la valeur «" + s + "{sqrt(-1)}" + s + "» n'est pas un nombre (une fonction hors de son domaine, " +
		"0/0…)\u202f: ngspice 39 l'écrit telle quelle dans la ligne de la source, la refuse, puis s'arrête " +
		"(«\u00a0Simulation interrupted due to error!\u00a0»)."],
	// the expression language
	["a ternary in a ternary's first branch, ngspice", () => words.wave.ngspiceNestedTernary("1 ? 0 ? 7 : 8 : 9"),
		"l'expression «" + s + "1 ? 0 ? 7 : 8 : 9" + s + "» met un «" + s + "? :" + s + "» dans la première branche d'un " +
		"autre, sans parenthèses\u202f: ngspice 39 en prend la première branche sans lire sa condition " +
		"({1 ? 0 ? 7 : 8 : 9} y vaut 7, non 8), et n'y calcule pas ici la valeur de l'arithmétique\u202f; mettez " +
		"cette branche entre parenthèses."],
	["a ? with no :, ngspice", () => words.wave.ngspiceTernaryAlone("a ? 1", "? 1"),
		"l'expression «" + s + "a ? 1" + s + "» a un «" + s + "?" + s + "» sans «" + s + ":" + s + "» après lui («" + s + "? 1" + s + "»)\u202f: ngspice " +
		"39 calcule alors une autre valeur ({1 ? 2} y vaut 1) ou s'arrête\u202f; écrivez «" + s + "condition ? valeur : " +
		"autre valeur" + s + "»."],
	["a lone = before a name, ngspice", () => words.wave.ngspiceLoneEquals("(2=a)+1", "=a)+1"),
		"l'expression «" + s + "(2=a)+1" + s + "» compare par un = seul devant autre chose qu'un nombre («" + s +
		"=a)+1" + s + "»)\u202f: ngspice 39 ne le lit pas toujours comme == ({(2=a)+1} y vaut 0 avec a=2)\u202f; écrivez ==."],
	["a sign after !, ngspice", () => words.wave.ngspiceMisplaced("!-2", "!-2"),
		"l'expression «" + s + "!-2" + s + "» met un signe après «" + s + "!" + s + "» («" + s + "!-2" + s + "»)\u202f: ngspice 39 " +
		"s'arrête là («\u00a0Misplaced operator\u00a0»)\u202f; mettez des parenthèses\u202f: {!(-a)}."],
	["time, ngspice", () => words.wave.ngspiceSimulationVariable("time"),
		"«" + s + "time" + s + "» est le temps de la simulation\u202f: ngspice 39 ne le connaît pas quand il " +
		"calcule les valeurs de la source, avant de simuler, et s'arrête là («\u00a0Undefined parameter [time]\u00a0»)."],
	["temper, ngspice", () => words.wave.ngspiceSimulationVariable("temper"),
		"«" + s + "temper" + s + "» est la température de la simulation\u202f: ngspice 39 ne le connaît pas quand " +
		"il calcule les valeurs de la source, avant de simuler, et s'arrête là («\u00a0Undefined parameter " +
		"[temper]\u00a0»)."],
	["hertz, ngspice", () => words.wave.ngspiceSimulationVariable("hertz"),
		"«" + s + "hertz" + s + "» est la fréquence de la simulation\u202f: ngspice 39 ne le connaît pas quand il " +
		"calcule les valeurs de la source, avant de simuler, et s'arrête là («\u00a0Undefined parameter [hertz]\u00a0»)."],
	["a random function, ngspice", () => words.wave.ngspiceRandom("agauss"),
		"agauss() tire une valeur au hasard, autre à chaque exécution de ngspice 39\u202f: la page ne dessine pas " +
		"ce tirage, ni sa valeur nominale, que ngspice ne prend pas."],
	["a lone = beside a random function, ngspice", () => words.wave.ngspiceRandomEquals("(a=1)+unif(1,0.1)"),
		"«" + s + "(a=1)+unif(1,0.1)" + s + "» compare par un = seul à côté d'une fonction tirée au hasard\u202f: " +
		"ngspice 39 s'arrête sur la ligne («\u00a0internal error on line\u00a0»)\u202f; écrivez ==."],
	["a lone = in what ngspice rewrites", () => words.wave.ngspiceRewritten("temper*(2=2)", ""),
		"«" + s + "temper*(2=2)" + s + "» compare par un = seul\u202f: ngspice 39 récrit avant tout la valeur qui nomme " +
		"une fonction tirée au hasard, limit() ou temper, et s'arrête sur la ligne («\u00a0internal error on line\u00a0»)\u202f; " +
		"écrivez ==."],
	["an open parenthesis in what ngspice rewrites, with the rest of its line",
		() => words.wave.ngspiceRewritten("agauss(1 6", "b=2"), "«" + s + "agauss(1 6" + s + "» laisse une " +
		"parenthèse ouverte, qui emporte avec elle la suite de sa ligne, «" + s + "b=2" + s + "»\u202f: ngspice 39 " +
		"récrit avant tout la valeur qui nomme une fonction tirée au hasard, limit() ou temper, et s'arrête sur la " +
		"ligne («\u00a0internal error on line\u00a0»)\u202f; fermez la parenthèse, ou mettez la suite sur une ligne .param à elle."],
	["a random function's parameter before an =", () => words.wave.ngspiceDrawnBeforeEquals("A"),
		"le paramètre A, d'une fonction tirée au hasard, de limit() ou de temper, est suivi d'un =\u202f: ngspice 39 ne l'y trouve " +
		"plus et s'arrête là («\u00a0Undefined parameter [a]\u00a0»)\u202f; mettez-le entre parenthèses\u202f: (A)==1."],
	["a word that starts as a source's keyword, ngspice", () => words.wave.sourceKeywordWord("AC-251", "ac"),
		"«" + s + "AC-251" + s + "» commence par le mot-clé AC d'une source\u202f: ngspice 39 y termine la liste et lit la " +
		"suite comme ce mot-clé, puis lit une autre forme d'onde ou s'arrête."],
	["a .func call that ngspice does not see", () => words.wave.ngspiceFuncUnseen("f", "!"),
		"ngspice 39 ne voit pas l'appel de la fonction f, définie par .func, après «" + s + "!" + s + "»\u202f: il " +
		"s'arrête là («\u00a0Undefined parameter [f]\u00a0»)\u202f; mettez l'appel entre parenthèses\u202f: (f(...))."],
	["a random function's parameter that names itself, ngspice", () => words.wave.ngspiceRandomSelf("U2"),
		"elle tire une valeur au hasard et nomme U2 lui-même\u202f: ngspice 39 la calcule, s'arrête («\u00a0Undefined " +
		"parameter [u2]\u00a0») ou s'interrompt, d'une netlist à l'autre\u202f; la page ne sait pas ce qu'il en fera."],
	["limit, ngspice", () => words.wave.ngspiceUnstable("limit"),
		"limit()\u202f: ngspice 39 ne la calcule pas de la même façon d'une exécution à l'autre ({limit(5,0,2)} y " +
		"vaut 3 ou 7, sur la même netlist)\u202f; la page ne la dessine pas."],
	["a function's count of arguments, ngspice", () => words.wave.arity("sqrt", 1, 2, true),
		"la fonction sqrt() prend 1 argument, et en reçoit 2\u202f: ngspice 39 calcule alors une autre valeur, ou " +
		"s'arrête."],
	["a function's count of arguments, LTspice", () => words.wave.arity("if", 3, 0, false),
		"la fonction if() prend 3 arguments, et en reçoit 0\u202f: la page ne sait pas ce qu'en fait LTspice."],
	["a .func's count of arguments, ngspice", () => words.wave.funcArity("g", 2, 1, true),
		"la fonction g, définie par .func avec 2 arguments, en reçoit 1\u202f: ngspice 39 s'arrête là («\u00a0parameter " +
		"mismatch for function call\u00a0»)."],
	["a .func's count of arguments, LTspice", () => words.wave.funcArity("g", 1, 3, false),
		"la fonction g, définie par .func avec 1 argument, en reçoit 3."],
	["a .func that calls itself", () => words.wave.funcDepth("f"),
		"la fonction f, définie par .func, s'appelle elle-même sans fin\u202f; la page ne la calcule pas."],
	["a .func line of another form", () => words.wave.funcForm(".func f(x) {}", false),
		"«" + s + ".func f(x) {}" + s + "» n'est pas de la forme .func nom(arguments) {expression}."],
	["a .func line with no parentheses, ngspice", () => words.wave.funcForm(".func f x", true),
		"«" + s + ".func f x" + s + "» n'est pas de la forme .func nom(arguments) {expression}\u202f: ngspice 39 " +
		"s'arrête là («\u00a0failed to parse .func\u00a0»)."],
	["what LTspice's help leaves open", () => words.wave.ltspiceOpen("2^3", "^", "LTspice XVII", "en fait un " +
		"OU exclusif"),
		"«" + s + "^" + s + "» dans «" + s + "2^3" + s + "»\u202f: l'aide de LTspice XVII en fait un OU exclusif\u202f; " +
		"la page ne peut pas savoir ce qu'en fait LTspice."],
	["what is computed by LTspice's help", () => words.wave.ltspiceHelp(["pi", "if()"], "LTspice XVII"),
		"calculé selon l'aide de LTspice XVII (.PARAM)\u202f: pi, if()."],
	["a problem in a parameter", () => words.wave.inParameter("b", "l'expression «" + s + "2*" + s +
		"» est incomplète."),
		"dans la valeur de b (ngspice 39 calcule chaque paramètre, utilisé ou non)\u202f: l'expression «" + s +
		"2*" + s + "» est incomplète."],
	["a .step line, ngspice", () => words.wave.ngspiceStep(".step param a 1 3 1"),
		"«" + s + ".step param a 1 3 1" + s + "»\u202f: ngspice 39 ne connaît pas .step et s'arrête là " +
		"(«\u00a0unimplemented control card\u00a0»)."],
	["a line cut by a semicolon", () => words.wave.semicolonCut("; tension", "+ b=2", false),
		"la ligne «" + s + "; tension" + s + "» termine la ligne .param qu'elle suit\u202f: la page lit «" + s +
		"+ b=2" + s + "» avec elle, mais ngspice 39 ne le lirait pas."],
	["a line cut by a semicolon, ngspice", () => words.wave.semicolonCut("; tension", "+ b=2", true),
		"la ligne «" + s + "; tension" + s + "» termine la ligne .param qu'elle suit\u202f: ngspice 39 ne lit pas " +
		"«" + s + "+ b=2" + s + "», et en avertit («\u00a0Unusual leading characters\u00a0»)."],
	["a Greek mu, LTspice", () => words.wave.ltspiceGreekMu("5μ"),
		"«" + s + "5μ" + s + "»\u202f: la documentation de LTspice nomme le signe micro µ, pas la lettre grecque μ\u202f; " +
		"la page ne peut pas savoir ce qu'il en lit."],
	["an e with no digits, LTspice", () => words.wave.ltspiceCannotKnow("5e"),
		"«" + s + "5e" + s + "»\u202f: la documentation de LTspice ne dit pas comment il lit un e sans chiffres " +
		"après lui\u202f; la page ne peut pas le savoir."],
	["a suffix as the decimal point", () => words.wave.suffixAsPoint("3k4"),
		"«" + s + "3k4" + s + "» est lu comme LTspice le lit par défaut («\u00a0Accept 3K4 as 3.4K\u00a0»)\u202f; ngspice 39 " +
		"y lit le nombre avant le suffixe dans la liste, et s'arrête dans une expression\u202f; PSpice et HSPICE " +
		"ne documentent pas cette écriture."],
	["an unclosed quote", () => words.wave.unclosedQuote("'1+a 1m"), "l'apostrophe de «" + s + "'1+a 1m" + s +
		"» n'est pas fermée."],
	// the .param lines
	["not a name=value pair", () => words.wave.notPair("=5"), "«" + s + "=5" + s + "» n'est pas de la forme nom=valeur."],
	["an unclosed value", () => words.wave.unclosedValue("Unom"), "la valeur de Unom n'est pas fermée."],
	["a parameter with no value", () => words.wave.noValue("Unom", false), "le paramètre Unom n'a pas de valeur."],
	["a parameter with no value, ngspice", () => words.wave.noValue("Unom", true),
		"le paramètre Unom n'a pas de valeur\u202f: ngspice 39 s'arrête là."],
	["what the parameters gave", () => words.wave.paramsRead({ ...REPORT, read: 14, lines: 2 }),
		"14 paramètres lus dans 2 lignes .param."],
	["what the parameters gave, one of each", () => words.wave.paramsRead({ ...REPORT, read: 1, lines: 1,
		inSubcircuits: 1, afterEnd: 1, notRead: [".include models.lib", ".csparam c=1"] }),
		"1 paramètre lu dans 1 ligne .param (dont 1 après .end, que ngspice 39 lit aussi)\u202f; 1 ligne .param " +
		"d'un sous-circuit laissée de côté\u202f; «" + s + ".include models.lib" + s + "» n'est pas lu\u202f; «" + s +
		".csparam c=1" + s + "» n'est pas lu."],
	["what LTspice leaves after .end", () => words.wave.paramsRead({ ...REPORT, read: 1, lines: 1, leftAfterEnd: 2 }),
		"1 paramètre lu dans 1 ligne .param\u202f; 2 lignes .param après .end laissées de côté, comme LTspice le fait."],
	["subcircuits' lines", () => words.wave.paramsRead({ ...REPORT, inSubcircuits: 3 }),
		"0 paramètres lus dans 0 lignes .param\u202f; 3 lignes .param de sous-circuits laissées de côté."],
	["a netlist with no .param line", () => words.wave.paramsRead(REPORT), "Aucune ligne .param."],
	["an empty parameters field says nothing", () => words.wave.paramsRead({ ...REPORT, empty: true }), ""],
];

for (const [name, call, want] of rows)
	test(name, () => assert.strictEqual(call(), want));

// A name that is a family's stem alone (U beside U1, U2, U3) is taken into
// the family, and the family's names are then left out of the list.

// Every sentence that the page can show, in French typography
// (typography.js): each builder of Words, with arguments that take each
// of its branches; a builder with none here fails, so that a new sentence
// gets its row.
const BIG = 12345;
const SAMPLES = {
	field: {
		pasted: [[null, false], ["12", false], ["3 x", true]],
		ready: [["PWL_File1.txt"]],
		size: [[BIG, BIG], [1, 1]],
		countGave: [["douze", BIG], ["0", 1]],
		noCount: [[BIG], [1]],
		noFile: [[1]],
		toolFailed: [[new Error(words.field.workerStopped)], [words.field.noStatus]],
		left: [[BIG, BIG], [1, 1]],
		copiedOneLine: [[BIG], [1]],
		copied: [[BIG], [1]],
		copyFailed: [[new Error("refus")], ["refus"]],
	},
	wave: {
		span: [[BIG, 0, 40.013], [2, -0.001, 1e-9]],
		drawn: [[words.wave.span(BIG, 0, 40.013)]],
		point: [[0.00499, 1, ["V", "A"]], [1234.5, -0.0015, "V"]],
		view: [[0, 0.01365, 40.013], [0.00790607, 0.007906074, 40.013]],
		pointsSaved: [["pwl_file1_points.txt"]],
		pointsCopied: [[BIG], [1]],
		unsupported: [["**", true], ["if(...)", false]],
		leftToSimulator: [["?", true], ["$", false]],
		notANumber: [["5x", true], ["5x", false]],
		incomplete: [["2*"]],
		unclosedParenthesis: [["(1"]],
		decimalComma: [["Unom", "1,5", "1.5", true], ["Unom", "1,5", "1.5", false]],
		decimalCommaInBraces: [["{2,5*a}", true], ["{2,5*a}", false]],
		ngspiceCommaInParentheses: [["(1,5)*2", ",5)*2"]],
		decimalCommaInWord: [["1,5m"]],
		ngspiceLetter: [["a#b", "#"]],
		ngspiceComma: [["a=1,b=2"]],
		ngspiceKeywordComma: [[",a=1"]],
		ngspiceBlankComma: [["b", "c"]],
		elementParameter: [["C4 y 0 1u ic=0 Ab=2", "Ab"], ["R1 a b " + "x".repeat(40) + " q=1", "q"]],
		sourceKeywordAlone: [["ac"]],
		sourceKeywordWord: [["AC-251", "ac"]],
		sourceKeyword: [["ac"]],
		ngspiceBareName: [["Unom"]],
		ngspiceCommaInBraces: [["a={1,5}"]],
		sideBySide: [["2 a", "a", true], ["2 a", "a", false]],
		twoSigns: [["--a-2", "--a-2"]],
		plusAfterOperator: [["2*+a", "+a"]],
		minusAfterOperator: [["3*-a", "-a"]],
		ngspiceNoFunction: [["Fact"]],
		ngspiceFuncUnseen: [["f", "!"]],
		functionName: [["sin"]],
		notFinite: [["1e999", Infinity, false], ["{log(0)}", -Infinity, true], ["{a}", NaN, false],
			["{sqrt(-1)}", NaN, true]],
		ngspiceNestedTernary: [["1 ? 0 ? 7 : 8 : 9"]],
		ngspiceTernaryAlone: [["a ? 1", "? 1"]],
		ngspiceLoneEquals: [["(2=a)+1", "=a)+1"]],
		ngspiceMisplaced: [["!-2", "!-2"]],
		ngspiceSimulationVariable: [["time"], ["temper"], ["hertz"], ["freq"]],
		ngspiceRandom: [["agauss"]],
		ngspiceRandomEquals: [["(a=1)+unif(1,0.1)"]],
		ngspiceRewritten: [["temper*(2=2)", ""], ["agauss(1 6", "b=2"]],
		ngspiceDrawnBeforeEquals: [["A"]],
		ngspiceRandomSelf: [["U2"]],
		ngspiceUnstable: [["limit"]],
		arity: [["sqrt", 1, BIG, true], ["if", 3, 0, false]],
		funcArity: [["g", 2, BIG, true], ["g", 1, 3, false]],
		funcDepth: [["f"]],
		funcForm: [[".func f(x) {}", false], [".func f x", true]],
		ltspiceOpen: [["a>1 ? 2 : 3", "?", "LTspice XVII", "ne le définit pas pour .param"]],
		ltspiceHelp: [[["pi", "if()"], "LTspice XVII"]],
		inParameter: [["b", words.wave.incomplete("2*")]],
		ngspiceStep: [[".step param a 1 3 1"]],
		semicolonCut: [["; tension", "+ b=2", true], ["; tension", "+ b=2", false]],
		ltspiceGreekMu: [["5μ"]],
		ltspiceCannotKnow: [["5e"]],
		suffixAsPoint: [["3k4"]],
		backwards: [[BIG, "5m"]],
		paramsRead: [[{ ...REPORT, read: BIG, lines: BIG, afterEnd: BIG, inSubcircuits: BIG, leftAfterEnd: BIG,
			notRead: [".include a.lib"] }], [{ ...REPORT, read: 1, lines: 1, inSubcircuits: 1, leftAfterEnd: 1 }],
			[REPORT]],
		notPair: [["=5"]],
		unclosedValue: [["Unom"]],
		noValue: [["Unom", true], ["Unom", false]],
		cycle: [[["a", "b", "a"], true], [["a", "b", "a"], false]],
		unclosedQuote: [["'1+a 1m"]],
		unclosedBrace: [["{Unom*2 5m"]],
		undefined: [[["U1"], true], [["a", "U1", "U2", "U3"], true], [["U1"], false]],
		oddCount: [[BIG, "{Unom}", "LTspice XVII"]],
		oddCountHeld: [[BIG, "5", 1]],
		outOfOrder: [[BIG, -0.001, 0.001]],
		outOfOrderMore: [[BIG, BIG, BIG]],
	},
};

const sentences = [];
for (const group of ["field", "wave"])
	for (const [name, builder] of Object.entries(words[group])) {
		if (typeof builder !== "function") {
			sentences.push([group + "." + name, builder]);
			continue;
		}
		const samples = SAMPLES[group][name];
		test("typography: " + group + "." + name + " has sample arguments", { timeout: 5000 },
			() => assert.ok(samples !== undefined && samples.length > 0, "no samples for " + group + "." + name));
		for (const args of samples || [])
			sentences.push([group + "." + name + "(" + args.map((a) => (a instanceof Error ? "Error(" + JSON.stringify(a.message) + ")" : JSON.stringify(a))).join(", ") + ")",
				builder(...args)]);
	}
for (const [name, text] of sentences)
	test("typography: " + name, { timeout: 5000 }, () => assert.strictEqual(typography(text), null, text));
