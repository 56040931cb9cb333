// The two simulators the page reads a file as, each one object that the
// readings below take, as a number formatter takes a locale: ngspice 39's
// dialect and LTspice's with its default settings, each rule of theirs a
// field; what ngspice 39 does where the page draws nothing; and a
// refusal, the one shape in which every reading gives back what stops it.
// Pure. Takes nothing from the other scripts; defines Dialect.
"use strict";

const Dialect = (() => {
	// What ngspice 39 does where the page draws nothing: each refusal says
	// one of these, and the differential test holds it to it.
	const NG_STOPS = "stops";         // it stops with an error
	const NG_HANGS = "hangs";         // it never ends
	const NG_FAILS = "fails";         // it stops, or never ends
	const NG_COMPUTES = "computes";   // it simulates, where the page does not compute
	const NG_ODD = "odd";             // it computes another value than arithmetic, or stops
	const NG_WARNS = "warns";         // it warns of the times' order, then simulates or stops
	const NG_UNKNOWN = "unknown";     // the page does not say

	// What ngspice 39 does, from the weakest claim to the strongest: where
	// the page refuses for several reasons, the strongest says what it does.
	const STRENGTH = [NG_COMPUTES, NG_ODD, NG_WARNS, NG_UNKNOWN, NG_HANGS, NG_FAILS, NG_STOPS];
	const stronger = (a, b) => STRENGTH.indexOf(a) > STRENGTH.indexOf(b);
	// ngspice 39 ends there, with an error or never
	const stops = (claim) => claim === NG_STOPS || claim === NG_FAILS || claim === NG_HANGS;

	// A refusal: the sentence that names its cause, and what ngspice 39
	// does there.
	function refusal(message, ngspice = NG_UNKNOWN) {
		return { refusal: message, ngspice };
	}

	function refused(x) {
		return x !== null && typeof x === "object" && typeof x.refusal === "string";
	}

	// ngspice 39, as it reads and simulates a file, its oddities included.
	const NGSPICE = Object.freeze({
		reading: "absolute",       // the page's name for it
		ngspice: true,             // its words name ngspice 39 and what it does
		plusIsStep: false,         // +1m is the time 1 ms
		// a list word's digits, exponent (e, or d) and suffix formed into one
		// integer and a power of ten
		wholeDigits: true,
		bracesAsWritten: true,     // a brace's value goes into the line as %.15e text
		hexInBraces: true,         // 0x1f in an expression
		milInBraces: 1e-3,         // mil in an expression is m
		wordTail: "skipped",       // 5V: what follows a number, up to a sign, is passed over
		ltspiceSuffixAsPoint: false,
		greekMuKnown: true,        // the Greek mu is a letter it passes over
		eWithoutDigitsKnown: true, // 7en is 7e0n
		strictSigns: true,         // a sign after an operator, two signs in a row
		functions: true,           // its functions' names, which a parameter cannot take
		readsPastEnd: true,        // .param lines after .end
		semicolonEndsContinuation: true,
		stepStops: true,           // .step
		commasInParams: "ngspice", // a comma after a value, or after a blank, in a .param line
		unclosedBraceToEnd: true,  // p={3+a at the end of a line is p=3+a
		elementParameters: true,   // an R, C or L's name=value pair it does not have stops it
		sourceKeywords: ["ac"],    // names it reads otherwise in a source's line
		oddCountHeld: true,        // a lone last value is held from the last time on
		parenthesesInList: true,   // (0.2) in the list is 0.2
		bareNames: true,           // a defined parameter's name alone in the list is its value
		everyParameter: true,      // it computes every parameter, used or not
		warnsOfOrder: true,        // times that do not increase
		help: null,                // the help whose definitions its expressions follow
	});

	// LTspice with its default settings, as its documentation describes it.
	const LTSPICE = Object.freeze({
		reading: "step",
		ngspice: false,
		plusIsStep: true,          // +1m is a step of 1 ms after the time before
		wholeDigits: false,        // a number's decimal text, times its suffix's scale
		bracesAsWritten: false,
		hexInBraces: false,
		milInBraces: null,
		wordTail: "refused",
		ltspiceSuffixAsPoint: true,  // "Accept 3K4 as 3.4K"
		greekMuKnown: false,
		eWithoutDigitsKnown: false,
		strictSigns: false,
		functions: false,
		readsPastEnd: false,
		semicolonEndsContinuation: false,
		stepStops: false,
		commasInParams: "read",
		unclosedBraceToEnd: false,
		elementParameters: false,
		sourceKeywords: [],
		oddCountHeld: false,
		parenthesesInList: false,
		bareNames: false,
		everyParameter: false,
		warnsOfOrder: false,
		help: "LTspice XVII",      // its help's .PARAM page, which expression.js follows
	});

	return { NG_STOPS, NG_HANGS, NG_FAILS, NG_COMPUTES, NG_ODD, NG_WARNS, NG_UNKNOWN, NGSPICE, LTSPICE,
		stronger, stops, refusal, refused };
})();

if (typeof module !== "undefined")
	module.exports = Dialect;
