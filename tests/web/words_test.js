// The page's sentences and its French numbers, called in node: each row
// gives a call of words.js and the whole text it must give.
//   node [--test-name-pattern=PATTERN] words_test.js
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const words = require("../../web/words.js");

const n = "\u202f";  // the narrow no-break space between digit groups
const s = "\u00a0";  // the no-break space inside quotes and before a unit

const REPORT = { read: 0, lines: 0, inSubcircuits: 0, leftAfterEnd: 0, commas: false, afterEnd: 0,
	notRead: [], cut: [], empty: false };

const rows = [
	// digit groups and plurals
	["an integer under a thousand", () => words.frenchInteger(999), "999"],
	["an integer in groups of three", () => words.frenchInteger(1234567), "1" + n + "234" + n + "567"],
	["a negative integer", () => words.frenchInteger(-20000), "-20" + n + "000"],
	["the singular for one", () => words.plural(1, "point", "points"), "1 point"],
	["the plural for zero", () => words.plural(0, "point", "points"), "0 points"],
	["the plural with groups", () => words.plural(24978, "point", "points"), "24" + n + "978 points"],
	["a quote", () => words.quote("douze"), "«" + s + "douze" + s + "»"],
	// SI prefixes and the decimal comma
	["zero seconds", () => words.si(0, "s"), "0" + s + "s"],
	["a plain number", () => words.si(1.5, "s"), "1,5" + s + "s"],
	["milliseconds", () => words.si(0.0035, "s"), "3,5" + s + "ms"],
	["microseconds, six digits", () => words.si(1.23456789e-6, "s"), "1,23457" + s + "µs"],
	["nanoseconds from a rounding error", () => words.si(1.5000000000000002e-8, "s"), "15" + s + "ns"],
	["just under a unit, taken as the unit", () => words.si(0.99999999, "s"), "1" + s + "s"],
	["kilo", () => words.si(40013, "s"), "40,013" + s + "ks"],
	["tera", () => words.si(2e12, "V"), "2" + s + "TV"],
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
		"Vue : de 0" + s + "s à 13,65" + s + "ms, sur 40,013" + s + "s."],
	["the view zoomed past six digits", () => words.wave.view(0.00790607, 0.007906074, 40.013),
		"Vue : de 7,90607000" + s + "ms à 7,90607400" + s + "ms, sur 40,013" + s + "s."],
	["the points saved", () => words.wave.pointsSaved("pwl_file1_points.txt"),
		"pwl_file1_points.txt : en minuscules, car ngspice 39 met la netlist en minuscules ; ngspice le lit par " +
		"ces deux lignes, la tension du graphique sur le nœud in : «" + s + "a1 %v([in]) pts" + s + "» et «" + s +
		".model pts filesource (file=\"pwl_file1_points.txt\" amploffset=[0] amplscale=[1])" + s + "» ; LTspice " +
		"par «" + s + "PWL file=pwl_file1_points.txt" + s + "»."],
	["the points copied", () => words.wave.pointsCopied(15), "points copiés : 15 lignes, temps et valeur."],
	["a long reading of the waveform", () => words.wave.longReading,
		"La forme d'onde est encore en lecture ; la page reste à vous, et le graphique suivra."],
	["a long run", () => words.field.longRun,
		"pwlgen tourne encore ; la page reste à vous, et le résultat s'affichera ici."],
	// names joined, families given by their ends
	["names joined", () => words.nameList(["a", "b1", "c"]), "a, b1, c"],
	["a family of two is not gathered", () => words.nameList(["U1", "U2"]), "U1, U2"],
	["a family of three is gathered", () => words.nameList(["x", "U1", "U2", "U10"]), "x, U1 … U10 (3 noms)"],
	["a stem alone stays apart from its family, before it", () => words.nameList(["U", "U1", "U2", "U3"]),
		"U, U1 … U3 (3 noms)"],
	["a stem alone stays apart from its family, after it", () => words.nameList(["U1", "U2", "U3", "U"]),
		"U1 … U3 (3 noms), U"],
	["a family of a thousand", () => words.nameList(Array.from({ length: 1000 }, (_, i) => "R" + i)),
		"R0 … R999 (1" + n + "000 noms)"],
	// the fields and the result
	["the file is ready", () => words.field.ready("PWL_File1.txt"), "PWL_File1.txt est prêt."],
	["the size line", () => words.field.size(999, 4995046),
		"999 lignes numérotées, 4" + n + "995" + n + "046 octets"],
	["the size line, one of each", () => words.field.size(1, 1), "1 ligne numérotée, 1 octet"],
	["the count's answer and its lines", () => words.field.countGave("douze", 1),
		"La réponse «" + s + "douze" + s + "» donne 1 ligne numérotée."],
	["no answer to the count, one line", () => words.field.noCount(1),
		"Sans réponse, le nombre vaut 0 : 1 ligne numérotée."],
	["no answer to the count, lines in groups", () => words.field.noCount(24978),
		"Sans réponse, le nombre vaut 0 : 24" + n + "978 lignes numérotées."],
	["one line pasted", () => words.field.pastedLine, "Texte collé : une ligne, sans sa fin de ligne."],
	["no file", () => words.field.noFile(1), "Aucun fichier écrit (statut de sortie 1)."],
	["the tool failed in the browser", () => words.field.toolFailed(new Error("out of memory")),
		"pwlgen n'a pas pu tourner dans ce navigateur : Error: out of memory"],
	["a Worker that stopped", () => words.field.toolFailed(new Error(words.field.workerStopped)),
		"pwlgen n'a pas pu tourner dans ce navigateur : Error: le Worker s'est arrêté"],
	["a Worker's answer unreadable", () => words.field.toolFailed(new Error(words.field.workerUnreadable)),
		"pwlgen n'a pas pu tourner dans ce navigateur : Error: réponse illisible du Worker"],
	["a run with no exit status", () => words.field.toolFailed(new Error(words.field.noStatus)),
		"pwlgen n'a pas pu tourner dans ce navigateur : Error: pwlgen a fini sans statut de sortie"],
	["what the preview leaves out", () => words.field.left(791, 4746),
		"791 lignes (4" + n + "746 caractères) non affichées ici ; " +
		"Télécharger et les copies donnent le fichier entier."],
	["what the preview leaves out, one line", () => words.field.left(1, 37),
		"1 ligne (37 caractères) non affichée ici ; " +
		"Télécharger et les copies donnent le fichier entier."],
	["copied on one line", () => words.field.copiedOneLine(1234), "texte copié sur une ligne, 1" + n + "234 caractères."],
	["copied on one line, one character", () => words.field.copiedOneLine(1), "texte copié sur une ligne, 1 caractère."],
	["copied", () => words.field.copied(14), "texte copié, 14 lignes."],
	["copied, one line", () => words.field.copied(1), "texte copié, 1 ligne."],
	["a copy that failed", () => words.field.copyFailed(new Error("denied")), "la copie a échoué : denied"],
	["pasted lines, the count left", () => words.field.pasted(null, false),
		"Texte collé sur plusieurs lignes : la première ligne est la phrase, le nombre est resté tel quel."],
	["pasted lines with a count", () => words.field.pasted("12", false),
		"Texte collé sur plusieurs lignes : la première ligne est la phrase, «" + s + "12" + s +
		"» est la réponse au nombre."],
	["pasted lines with more after the count", () => words.field.pasted("3 x", true),
		"Texte collé sur plusieurs lignes : la première ligne est la phrase, «" + s + "3 x" + s +
		"» est la réponse au nombre ; la console ne lirait pas les lignes suivantes."],
	// the waveform
	["the span drawn", () => words.wave.drawn(words.wave.span(15, 0, 40.013)),
		"15 points, de 0" + s + "s à 40,013" + s + "s (40,013" + s + "s)."],
	["where the waveform is, on a phone", () => words.wave.below,
		"La forme d'onde est dessinée plus bas, après le contenu du fichier."],
	["where the waveform says why nothing is drawn", () => words.wave.belowNothing,
		"Plus bas, après le contenu du fichier, « Forme d'onde » dit pourquoi rien n'est dessiné."],
	["one undefined parameter", () => words.wave.undefined(["U1"]), "paramètre non défini : U1."],
	["undefined parameters, ngspice", () => words.wave.undefined(["U1", "U2"], true),
		"paramètres non définis : U1, U2 ; ngspice 39 s'arrête sur le premier (« Undefined parameter [u1] »)."],
	["one undefined parameter, ngspice", () => words.wave.undefined(["Unom"], true),
		"paramètre non défini : Unom ; ngspice 39 s'arrête sur lui (« Undefined parameter [unom] »)."],
	["undefined parameters", () => words.wave.undefined(["pst_rst_dly", "U1", "U3"]),
		"paramètres non définis : pst_rst_dly, U1, U3."],
	["undefined parameters by families", () => words.wave.undefined(["a", "U1", "b", "U2", "U3", "V1", "V2",
		"c7", "U999"]), "paramètres non définis : a, U1 … U999 (4 noms), b, V1, V2, c7."],
	["a family of 2,997", () => words.wave.undefined(Array.from({ length: 2997 }, (_, i) => "UVW"[i % 3] +
		(1 + Math.floor(i / 3)))), "paramètres non définis : U1 … U999 (999 noms), V1 … V999 (999 noms), " +
		"W1 … W999 (999 noms)."],
	["a cycle", () => words.wave.cycle(["a", "b", "a"]), "les paramètres se définissent l'un par l'autre : a → b → a."],
	["a cycle, ngspice", () => words.wave.cycle(["u", "u"], true),
		"les paramètres se définissent l'un par l'autre : u → u ; ngspice 39 s'arrête là, et compte aussi " +
		"le suffixe d'un nombre écrit 18.u comme le paramètre u."],
	["left to ngspice", () => words.wave.unsupported("**", true),
		"la page ne calcule pas «" + s + "**" + s + "» ; ngspice 39 le calcule."],
	["left to LTspice", () => words.wave.unsupported("if(...)", false),
		"la page ne calcule pas «" + s + "if(...)" + s + "» : voyez ce qu'en fait LTspice."],
	["an unclosed parenthesis", () => words.wave.unclosedParenthesis("(1"),
		"l'expression «" + s + "(1" + s + "» n'a pas de «" + s + ")" + s + "» après «" + s + "(" + s + "»."],
	["an odd count of values, LTspice: its help does not say", () => words.wave.oddCount(9, "{Unom}", "LTspice XVII"),
		"un nombre impair de valeurs (9) : le dernier temps, «" + s + "{Unom}" + s + "», n'a pas de valeur ; l'aide " +
		"de LTspice XVII ne dit pas ce qu'il en fait : la page ne peut pas le savoir, et ne dessine rien."],
	["an odd count of values, ngspice: drawn", () => words.wave.oddCountHeld(5, "5", 1),
		"un nombre impair de valeurs (5) : la dernière, «" + s + "5" + s + "», n'a pas de temps ; ngspice 39 " +
		"l'accepte sans un mot et la tient dès le temps du point d'avant, 1" + s + "s : la page la dessine ainsi."],
	["an element's parameter it does not have, ngspice", () => words.wave.elementParameter("C4 y 0 1u ic=0 Ab=2", "Ab"),
		"«" + s + "C4 y 0 1u ic=0 Ab=2" + s + "» : un élément C n'a pas de paramètre Ab ; ngspice 39 s'arrête là " +
		"(« unknown parameter (ab) »)."],
	["a long element's line, cut", () => words.wave.elementParameter("R1 a b " + "x".repeat(40) + " q=1", "q"),
		"«" + s + "R1 a b " + "x".repeat(32) + "…" + s + "» : un élément R n'a pas de paramètre q ; ngspice 39 " +
		"s'arrête là (« unknown parameter (q) »)."],
	["a name that is a source's keyword, ngspice", () => words.wave.sourceKeyword("ac"),
		"le paramètre ac porte le nom du mot-clé AC d'une source : dans la ligne de la source, ngspice 39 ne le lit " +
		"pas comme un paramètre et s'arrête là (« Misplaced operator ») ; donnez-lui un autre nom."],
	["a name that is a source's keyword, alone in the list, ngspice", () => words.wave.sourceKeywordAlone("ac"),
		"le paramètre ac, seul dans la liste, porte le nom du mot-clé AC d'une source : ngspice 39 le lit comme ce " +
		"mot-clé, et selon ce qui le suit lit une autre valeur ou s'arrête ; donnez-lui un autre nom."],
	["a comma right after the keyword, ngspice", () => words.wave.ngspiceKeywordComma(",a=1"),
		"«" + s + ",a=1" + s + "» : ngspice 39 s'arrête ou ne termine jamais sur une ligne .param où une virgule suit " +
		"une valeur ; séparez les paramètres par des blancs."],
	["a time out of order", () => words.wave.outOfOrder(3, -0.001, 0.001),
		"le point 3 est au temps -1" + s + "ms, qui ne suit pas celui du point 2 (1" + s + "ms)."],
	["more times out of order", () => words.wave.outOfOrderMore(997, 5, 1001),
		"et 997 autres points, entre le point 5 et le point 1001, dont le temps ne suit pas celui du point " +
		"d'avant."],
	["nothing drawn", () => words.wave.nothingDrawn, "Rien n'est dessiné :"],
	["a time axis written backwards", () => words.wave.backwards(2, "5m"),
		"la valeur du point 2 est écrite «" + s + "5m" + s + "», comme un temps : une source PWL lit un temps, " +
		"puis une valeur, et la phrase les donne probablement dans l'ordre inverse."],
	["times that do not increase, ngspice", () => words.wave.ngspiceWarns,
		"ngspice en avertit (« non-increasing PWL time points »), puis simule une autre forme d'onde, ou " +
		"s'arrête sur « breakpoint in the past »."],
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
		"«" + s + "5x" + s + "» n'est pas un nombre : ngspice 39 s'arrête là (« unknown parameter »)."],
	["an incomplete expression", () => words.wave.incomplete("2*"),
		"l'expression «" + s + "2*" + s + "» est incomplète."],
	["a decimal comma in a value", () => words.wave.decimalComma("Unom", "1,5", "1.5", false),
		"la valeur de Unom, «" + s + "1,5" + s + "», a une virgule décimale : SPICE écrit 1.5, car la " +
		"virgule sépare les valeurs."],
	["a decimal comma in a value, ngspice", () => words.wave.decimalComma("Unom", "1,5", "1.5", true),
		"la valeur de Unom, «" + s + "1,5" + s + "», a une virgule décimale : SPICE écrit 1.5, car la " +
		"virgule sépare les valeurs ; ngspice 39 s'arrête ou ne termine jamais sur cette ligne."],
	["a decimal comma in braces", () => words.wave.decimalCommaInBraces("{2,5*a}", false),
		"l'expression «" + s + "{2,5*a}" + s + "» a une virgule décimale : SPICE écrit le point."],
	["a decimal comma in braces, ngspice", () => words.wave.decimalCommaInBraces("{2,5*a}", true),
		"l'expression «" + s + "{2,5*a}" + s + "» a une virgule décimale : SPICE écrit le point ; ngspice 39 " +
		"s'arrête là (« Syntax error: letter [,] »)."],
	["a comma in parentheses, ngspice", () => words.wave.ngspiceCommaInParentheses("(1,5)*2", ",5)*2"),
		"l'expression «" + s + "(1,5)*2" + s + "» met une virgule entre parenthèses, hors d'un appel de fonction " +
		"(«" + s + ",5)*2" + s + "») : ngspice 39 n'y garde que ce qui suit la dernière virgule ({(1,5)*2} y " +
		"vaut 10) ; écrivez le point décimal : 1.5."],
	["a decimal comma in a word of the list", () => words.wave.decimalCommaInWord("1,5m"),
		"«" + s + "1,5m" + s + "» a une virgule décimale : SPICE y lit deux valeurs, 1 et 5m ; écrivez 1.5m."],
	["a letter ngspice stops on", () => words.wave.ngspiceLetter("a#b", "#"),
		"l'expression «" + s + "a#b" + s + "» contient «" + s + "#" + s + "» : ngspice 39 s'arrête là " +
		"(« Syntax error: letter [#] »)."],
	["parameters parted by commas", () => words.wave.commaBetween,
		"des paramètres sont séparés par une virgule (a=1,b=2) : la page les lit, mais ngspice 39 ne termine " +
		"jamais sur une telle ligne ; séparez-les par des blancs."],
	["a comma after a value, ngspice", () => words.wave.ngspiceComma("a=1,b=2"),
		"«" + s + "a=1,b=2" + s + "» : ngspice 39 ne termine jamais sur une ligne .param de plusieurs paramètres " +
		"où une virgule suit une valeur ; séparez les paramètres par des blancs."],
	["a comma after a blank, ngspice", () => words.wave.ngspiceBlankComma("b", "c"),
		"b est défini après une virgule qui suit un blanc : ngspice 39 le laisse de côté quand il ordonne les " +
		"paramètres, et pour c, qui l'utilise, il le calcule ou s'arrête (« Undefined parameter »), selon leur " +
		"ordre ; séparez les paramètres par des blancs seuls."],
	["a bare name in the list, ngspice", () => words.wave.ngspiceBareName("Unom"),
		"«" + s + "Unom" + s + "» : un nom seul dans la liste, que ngspice 39 ne lit pas toujours quand un " +
		"paramètre est défini deux fois ; écrivez {Unom}."],
	["a comma in a parameter's braces, ngspice", () => words.wave.ngspiceCommaInBraces("a={1,5}"),
		"«" + s + "a={1,5}" + s + "» : une virgule hors parenthèses dans la valeur d'un paramètre arrête " +
		"ngspice 39, ou, dans une ligne +, le fait tourner sans fin ; écrivez le point décimal, et séparez " +
		"les paramètres par des blancs."],
	["two operands side by side", () => words.wave.sideBySide("2 a", "a", false),
		"l'expression «" + s + "2 a" + s + "» met deux opérandes côte à côte, devant «" + s + "a" + s +
		"» : c'est une erreur de syntaxe."],
	["two operands side by side, ngspice", () => words.wave.sideBySide("2 a", "a", true),
		"l'expression «" + s + "2 a" + s + "» met deux opérandes côte à côte, devant «" + s + "a" + s +
		"» : c'est une erreur de syntaxe, que ngspice 39 refuse aussi."],
	["two signs in a row", () => words.wave.twoSigns("--a-2", "--a-2"),
		"l'expression «" + s + "--a-2" + s + "» met deux signes de suite («" + s + "--a-2" + s + "») : " +
		"ngspice 39 ne les lit pas toujours comme l'arithmétique ; selon ce qui les suit, il calcule la même " +
		"valeur, une autre (de {--a-2} avec a=3, -1 et non 1) ou s'arrête ; écrivez un seul signe, ou des " +
		"parenthèses."],
	["a plus after an operator", () => words.wave.plusAfterOperator("2*+a", "+a"),
		"l'expression «" + s + "2*+a" + s + "» met un + après un opérateur («" + s + "+a" + s + "») : " +
		"ngspice 39 s'arrête là (« Misplaced operator ») ; ôtez ce +."],
	["a minus after an operator", () => words.wave.minusAfterOperator("3*-a", "-a"),
		"l'expression «" + s + "3*-a" + s + "» met un - après un opérateur, devant un nom ou une parenthèse " +
		"(«" + s + "-a" + s + "») : ngspice 39 s'arrête (« wrongly determined negation ») ou calcule une " +
		"autre valeur ; mettez le - entre parenthèses : 3*(-a)."],
	["a function ngspice lacks", () => words.wave.ngspiceNoFunction("Fact"),
		"ngspice 39 n'a pas de fonction Fact : il s'arrête là (« Undefined parameter [fact] »)."],
	["a parameter named as a function", () => words.wave.functionName("sin"),
		"le paramètre sin porte le nom d'une fonction de ngspice 39, qui le lit comme la fonction : il " +
		"calcule une autre valeur ou s'arrête ; donnez-lui un autre nom."],
	["an infinite value", () => words.wave.notFinite("1e999", Infinity, false),
		"la valeur «" + s + "1e999" + s + "» est infinie, positive (un dépassement, une division par 0…) : la " +
		"page ne la dessine pas."],
	["a negative infinite value, ngspice", () => words.wave.notFinite("{log(0)}", -Infinity, true),
		"la valeur «" + s + "{log(0)}" + s + "» est infinie, négative (un dépassement, une division par 0…) : " +
		"ngspice 39 l'écrit telle quelle dans la ligne de la source, la refuse, puis s'arrête (« Simulation " +
		"interrupted due to error! »)."],
	["a value that is not a number", () => words.wave.notFinite("{a}", NaN, false),
		"la valeur «" + s + "{a}" + s + "» n'est pas un nombre (une fonction hors de son domaine, 0/0…) : la " +
		"page ne la dessine pas."],
	["a value that is not a number, ngspice", () => words.wave.notFinite("{sqrt(-1)}", NaN, true),
		"la valeur «" + s + "{sqrt(-1)}" + s + "» n'est pas un nombre (une fonction hors de son domaine, " +
		"0/0…) : ngspice 39 l'écrit telle quelle dans la ligne de la source, la refuse, puis s'arrête " +
		"(« Simulation interrupted due to error! »)."],
	// the expression language
	["a ternary in a ternary's first branch, ngspice", () => words.wave.ngspiceNestedTernary("1 ? 0 ? 7 : 8 : 9"),
		"l'expression «" + s + "1 ? 0 ? 7 : 8 : 9" + s + "» met un «" + s + "? :" + s + "» dans la première branche d'un " +
		"autre, sans parenthèses : ngspice 39 en prend la première branche sans lire sa condition " +
		"({1 ? 0 ? 7 : 8 : 9} y vaut 7, non 8), et n'y calcule pas ici la valeur de l'arithmétique ; mettez " +
		"cette branche entre parenthèses."],
	["a ? with no :, ngspice", () => words.wave.ngspiceTernaryAlone("a ? 1", "? 1"),
		"l'expression «" + s + "a ? 1" + s + "» a un ? sans : après lui («" + s + "? 1" + s + "») : ngspice " +
		"39 calcule alors une autre valeur ({1 ? 2} y vaut 1) ou s'arrête ; écrivez condition ? valeur : " +
		"autre valeur."],
	["a lone = before a name, ngspice", () => words.wave.ngspiceLoneEquals("(2=a)+1", "=a)+1"),
		"l'expression «" + s + "(2=a)+1" + s + "» compare par un = seul devant autre chose qu'un nombre («" + s +
		"=a)+1" + s + "») : ngspice 39 ne le lit pas comme == ({(2=a)+1} y vaut 0 avec a=2) ; écrivez ==."],
	["a sign after !, ngspice", () => words.wave.ngspiceMisplaced("!-2", "!-2"),
		"l'expression «" + s + "!-2" + s + "» met un signe après ! («" + s + "!-2" + s + "») : ngspice 39 " +
		"s'arrête là (« Misplaced operator ») ; mettez des parenthèses : !(-a)."],
	["time, ngspice", () => words.wave.ngspiceSimulationVariable("time"),
		"«" + s + "time" + s + "» est le temps de la simulation : ngspice 39 ne le connaît pas quand il " +
		"calcule les valeurs de la source, avant de simuler, et s'arrête là (« Undefined parameter [time] »)."],
	["temper, ngspice", () => words.wave.ngspiceSimulationVariable("temper"),
		"«" + s + "temper" + s + "» est la température de la simulation : ngspice 39 ne le connaît pas quand " +
		"il calcule les valeurs de la source, avant de simuler, et s'arrête là (« Undefined parameter " +
		"[temper] »)."],
	["hertz, ngspice", () => words.wave.ngspiceSimulationVariable("hertz"),
		"«" + s + "hertz" + s + "» est la fréquence de la simulation : ngspice 39 ne le connaît pas quand il " +
		"calcule les valeurs de la source, avant de simuler, et s'arrête là (« Undefined parameter [hertz] »)."],
	["a random function, ngspice", () => words.wave.ngspiceRandom("agauss"),
		"agauss() tire une valeur au hasard, autre à chaque exécution de ngspice 39 : la page ne dessine pas " +
		"ce tirage, ni sa valeur nominale, que ngspice ne prend pas."],
	["a lone = beside a random function, ngspice", () => words.wave.ngspiceRandomEquals("(a=1)+unif(1,0.1)"),
		"«" + s + "(a=1)+unif(1,0.1)" + s + "» compare par un = seul à côté d'une fonction tirée au hasard : " +
		"ngspice 39 s'arrête sur la ligne (« internal error on line ») ; écrivez ==."],
	["a lone = in what ngspice rewrites", () => words.wave.ngspiceRewritten("temper*(2=2)", ""),
		"«" + s + "temper*(2=2)" + s + "» compare par un = seul : ngspice 39 récrit avant tout la valeur qui nomme " +
		"une fonction tirée au hasard, limit() ou temper, et s'arrête sur la ligne (« internal error on line ») ; " +
		"écrivez ==."],
	["an open parenthesis in what ngspice rewrites, with the rest of its line",
		() => words.wave.ngspiceRewritten("agauss(1 6", "b=2"), "«" + s + "agauss(1 6" + s + "» laisse une " +
		"parenthèse ouverte, qui emporte avec elle la suite de sa ligne, «" + s + "b=2" + s + "» : ngspice 39 " +
		"récrit avant tout la valeur qui nomme une fonction tirée au hasard, limit() ou temper, et s'arrête sur la " +
		"ligne (« internal error on line ») ; fermez la parenthèse, ou mettez la suite sur une ligne .param à elle."],
	["a random function's parameter before an =", () => words.wave.ngspiceDrawnBeforeEquals("A"),
		"le paramètre A, d'une fonction tirée au hasard, de limit() ou de temper, est suivi d'un = : ngspice 39 ne l'y trouve " +
		"plus et s'arrête là (« Undefined parameter [a] ») ; mettez-le entre parenthèses : (A)==1."],
	["a word that starts as a source's keyword, ngspice", () => words.wave.sourceKeywordWord("AC-251", "ac"),
		"«" + s + "AC-251" + s + "» commence par le mot-clé AC d'une source : ngspice 39 y termine la liste et lit la " +
		"suite comme ce mot-clé, puis lit une autre forme d'onde ou s'arrête."],
	["a .func call that ngspice does not see", () => words.wave.ngspiceFuncUnseen("f", "!"),
		"ngspice 39 ne voit pas l'appel de la fonction f, définie par .func, après «" + s + "!" + s + "» : il " +
		"s'arrête là (« Undefined parameter [f] ») ; mettez l'appel entre parenthèses : (f(...))."],
	["a random function's parameter that names itself, ngspice", () => words.wave.ngspiceRandomSelf("U2"),
		"elle tire une valeur au hasard et nomme U2 lui-même : ngspice 39 la calcule, s'arrête (« Undefined " +
		"parameter [u2] ») ou s'interrompt, d'une netlist à l'autre ; la page ne sait pas ce qu'il en fera."],
	["limit, ngspice", () => words.wave.ngspiceUnstable("limit"),
		"limit() : ngspice 39 ne la calcule pas de la même façon d'une exécution à l'autre ({limit(5,0,2)} y " +
		"vaut 3 ou 7, sur la même netlist) ; la page ne la dessine pas."],
	["a function's count of arguments, ngspice", () => words.wave.arity("sqrt", 1, 2, true),
		"la fonction sqrt() prend 1 argument, et en reçoit 2 : ngspice 39 calcule alors une autre valeur, ou " +
		"s'arrête."],
	["a function's count of arguments, LTspice", () => words.wave.arity("if", 3, 0, false),
		"la fonction if() prend 3 arguments, et en reçoit 0 : la page ne sait pas ce qu'en fait LTspice."],
	["a .func's count of arguments, ngspice", () => words.wave.funcArity("g", 2, 1, true),
		"la fonction g, définie par .func avec 2 arguments, en reçoit 1 : ngspice 39 s'arrête là (« parameter " +
		"mismatch for function call »)."],
	["a .func's count of arguments, LTspice", () => words.wave.funcArity("g", 1, 3, false),
		"la fonction g, définie par .func avec 1 argument, en reçoit 3."],
	["a .func that calls itself", () => words.wave.funcDepth("f"),
		"la fonction f, définie par .func, s'appelle elle-même sans fin ; la page ne la calcule pas."],
	["a .func line of another form", () => words.wave.funcForm(".func f(x) {}", false),
		"«" + s + ".func f(x) {}" + s + "» n'est pas de la forme .func nom(arguments) {expression}."],
	["a .func line with no parentheses, ngspice", () => words.wave.funcForm(".func f x", true),
		"«" + s + ".func f x" + s + "» n'est pas de la forme .func nom(arguments) {expression} : ngspice 39 " +
		"s'arrête là (« failed to parse .func »)."],
	["what LTspice's help leaves open", () => words.wave.ltspiceOpen("2^3", "^", "LTspice XVII", "en fait un " +
		"OU exclusif"),
		"«" + s + "^" + s + "» dans «" + s + "2^3" + s + "» : l'aide de LTspice XVII en fait un OU exclusif ; " +
		"la page ne peut pas savoir ce qu'en fait LTspice."],
	["what is computed by LTspice's help", () => words.wave.ltspiceHelp(["pi", "if()"], "LTspice XVII"),
		"calculé selon l'aide de LTspice XVII (.PARAM) : pi, if()."],
	["a problem in a parameter", () => words.wave.inParameter("b", "l'expression «" + s + "2*" + s +
		"» est incomplète."),
		"dans la valeur de b (ngspice 39 calcule chaque paramètre, utilisé ou non) : l'expression «" + s +
		"2*" + s + "» est incomplète."],
	["a .step line, ngspice", () => words.wave.ngspiceStep(".step param a 1 3 1"),
		"«" + s + ".step param a 1 3 1" + s + "» : ngspice 39 ne connaît pas .step et s'arrête là " +
		"(« unimplemented control card »)."],
	["a line cut by a semicolon", () => words.wave.semicolonCut("; tension", "+ b=2", false),
		"la ligne «" + s + "; tension" + s + "» termine la ligne .param qu'elle suit : la page lit «" + s +
		"+ b=2" + s + "» avec elle, mais ngspice 39 ne le lirait pas."],
	["a line cut by a semicolon, ngspice", () => words.wave.semicolonCut("; tension", "+ b=2", true),
		"la ligne «" + s + "; tension" + s + "» termine la ligne .param qu'elle suit : ngspice 39 ne lit pas " +
		"«" + s + "+ b=2" + s + "», et en avertit (« Unusual leading characters »)."],
	["a Greek mu, LTspice", () => words.wave.ltspiceGreekMu("5μ"),
		"«" + s + "5μ" + s + "» : la documentation de LTspice nomme le signe micro µ, pas la lettre grecque μ ; " +
		"la page ne peut pas savoir ce qu'il en lit."],
	["an e with no digits, LTspice", () => words.wave.ltspiceCannotKnow("5e"),
		"«" + s + "5e" + s + "» : la documentation de LTspice ne dit pas comment il lit un e sans chiffres " +
		"après lui ; la page ne peut pas le savoir."],
	["a suffix as the decimal point", () => words.wave.suffixAsPoint("3k4"),
		"«" + s + "3k4" + s + "» est lu comme LTspice le lit par défaut (« Accept 3K4 as 3.4K ») ; ngspice 39 " +
		"y lit le nombre avant le suffixe dans la liste, et s'arrête dans une expression ; PSpice et HSPICE " +
		"ne documentent pas cette écriture."],
	["an unclosed quote", () => words.wave.unclosedQuote("'1+a 1m"), "l'apostrophe de «" + s + "'1+a 1m" + s +
		"» n'est pas fermée."],
	// the .param lines
	["not a name=value pair", () => words.wave.notPair("=5"), "«" + s + "=5" + s + "» n'est pas de la forme nom=valeur."],
	["an unclosed value", () => words.wave.unclosedValue("Unom"), "la valeur de Unom n'est pas fermée."],
	["a parameter with no value", () => words.wave.noValue("Unom", false), "le paramètre Unom n'a pas de valeur."],
	["a parameter with no value, ngspice", () => words.wave.noValue("Unom", true),
		"le paramètre Unom n'a pas de valeur : ngspice 39 s'arrête là."],
	["what the parameters gave", () => words.wave.paramsRead({ ...REPORT, read: 14, lines: 2 }),
		"14 paramètres lus dans 2 lignes .param."],
	["what the parameters gave, one of each", () => words.wave.paramsRead({ ...REPORT, read: 1, lines: 1,
		inSubcircuits: 1, afterEnd: 1, notRead: [".include models.lib", ".csparam c=1"] }),
		"1 paramètre lu dans 1 ligne .param (dont 1 après .end, que ngspice 39 lit aussi) ; 1 ligne .param " +
		"d'un sous-circuit laissée de côté ; «" + s + ".include models.lib" + s + "» n'est pas lu ; «" + s +
		".csparam c=1" + s + "» n'est pas lu."],
	["what LTspice leaves after .end", () => words.wave.paramsRead({ ...REPORT, read: 1, lines: 1, leftAfterEnd: 2 }),
		"1 paramètre lu dans 1 ligne .param ; 2 lignes .param après .end laissées de côté, comme LTspice le fait."],
	["subcircuits' lines", () => words.wave.paramsRead({ ...REPORT, inSubcircuits: 3 }),
		"0 paramètres lus dans 0 lignes .param ; 3 lignes .param de sous-circuits laissées de côté."],
	["a netlist with no .param line", () => words.wave.paramsRead(REPORT), "Aucune ligne .param."],
	["an empty parameters field says nothing", () => words.wave.paramsRead({ ...REPORT, empty: true }), ""],
];

for (const [name, call, want] of rows)
	test(name, () => assert.strictEqual(call(), want));

// A name that is a family's stem alone (U beside U1, U2, U3) is taken into
// the family, and the family's names are then left out of the list.

