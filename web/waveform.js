// What a simulator reads in PWL_File1.txt: the values between "PWL(" and
// the last ")", paired as time, value, each a SPICE number or a brace
// expression over the user's .param lines. Two readings, each a dialect
// of Dialect: ngspice 39's, as ngspice 39 reads and simulates it, its
// oddities included, and LTspice's with its default settings. The page
// computes only what it knows for sure and names everything else; each
// refusal says what ngspice 39 does there. This script puts the grammar's
// parts together: numbers (numbers.js), expressions (expression.js), the
// netlist's lines (netlist.js), the parameters (params.js), the PWL list
// (pwl.js) and the points (points.js). Pure; tests/web/waveform_rules_test.js
// reads it and its parts by table in node, tests/waveform_test.sh judges it
// against ngspice through the page, and tests/waveform_differential.sh
// against ngspice on random inputs. Takes its messages from Words
// (words.js); defines Waveform.
"use strict";

const Waveform = ((Words, Dialect, Numbers, Params, Pwl, Points) => {
	const { refused } = Dialect;
	// The two readings, as the page names them.
	const READING_STEP = Dialect.LTSPICE.reading;        // LTspice: + is a step from the previous time
	const READING_ABSOLUTE = Dialect.NGSPICE.reading;    // ngspice 39: + is an absolute time

	function dialectOf(reading) {
		return reading === READING_ABSOLUTE ? Dialect.NGSPICE : Dialect.LTSPICE;
	}

	// The notes on the parameters' text that go with any result.
	function paramsWarnings(report, texts, dialect) {
		const warnings = [];
		if (dialect.ltspiceSuffixAsPoint)
			for (const t of texts) {
				const m = Numbers.suffixAsPoint(t);
				if (m !== null) {
					warnings.push(Words.wave.suffixAsPoint(m));
					break;
				}
			}
		if (report.commas)
			warnings.push(Words.wave.commaBetween);
		for (const c of report.cut)
			warnings.push(Words.wave.semicolonCut(c.comment, c.line, dialect.ngspice));
		return warnings;
	}

	// What the parameters' text gives in a reading, with no file: the
	// report of its reading, also when it stops on a line.
	function paramsReport(paramsText, reading) {
		return Params.read(paramsText, dialectOf(reading)).report;
	}

	// The points the file describes in a reading, from the parameters' text:
	// { times, values, problems: [], warnings, report, ngspice }, a point at
	// each place of the two Float64Arrays, or
	// no points and every problem that forbids them, each a line that names
	// its place, and in ngspice's reading what ngspice 39 does there. The
	// warnings go with a drawing; the report says what the parameters' text
	// gave.
	function arrays(fileText, paramsText, reading) {
		const dialect = dialectOf(reading);
		// with nothing drawn, the notes on the parameters go with the problems
		const refusedWith = (problems, ngspice, warnings, report) => ({ times: new Float64Array(0),
			values: new Float64Array(0), problems: problems.concat(warnings), warnings: [], report,
			ngspice: dialect.ngspice ? ngspice : undefined });
		const read = Params.read(paramsText, dialect);
		const { report, functions } = read;
		if (read.refused !== null)
			return refusedWith([read.refused.refusal], read.refused.ngspice, [], report);
		let warnings = paramsWarnings(report, [], dialect);
		const values = Pwl.values(fileText);
		if (refused(values))
			return refusedWith([values.refusal], values.ngspice, warnings, report);
		warnings = paramsWarnings(report, [...read.params.values()].map((p) => p.text).concat(values.texts), dialect);
		if (dialect.everyParameter) {
			const r = Params.everyParameter(read.params, dialect, functions);
			if (r !== null)
				return refusedWith([r.refusal], r.ngspice, warnings, report);
		}
		// what LTspice's help defined, said with the drawing
		const help = new Set();
		const { numbers, from, problems, ngspice } = Pwl.numbers(values,
			{ params: read.params, functions, help, ...Params.lookup(read.params, dialect, functions, help) },
			dialect);
		// what ngspice 39 may stop on after the values: a name it leaves out
		// when it orders the parameters, an element's line
		const late = [dialect.everyParameter ? Params.unorderedUse(read.params) : null, read.late]
			.filter((r) => r !== null);
		const all = problems.concat(late.map((r) => r.refusal));
		const claim = late.reduce((c, r) => (Dialect.stronger(r.ngspice, c) ? r.ngspice : c),
			problems.length > 0 ? ngspice : late.length > 0 ? late[0].ngspice : ngspice);
		if (all.length > 0)
			return refusedWith(all, claim, warnings, report);
		const odd = numbers.length % 2 !== 0;
		const last = odd ? values.texts[from[from.length - 1]] : null;
		if (odd && !dialect.oddCountHeld)
			return refusedWith([Words.wave.oddCount(numbers.length, last, dialect.help)], Dialect.NG_COMPUTES, warnings, report);
		const { times, values: levels } = Pwl.points(numbers, from, values, dialect);
		const unordered = Pwl.outOfOrder(times, odd ? times.length - 1 : times.length, dialect);
		if (unordered.length > 0)
			return refusedWith(unordered, Dialect.NG_WARNS, warnings, report);
		if (odd)
			warnings.push(Words.wave.oddCountHeld(numbers.length, last, times[times.length - 1]));
		if (help.size > 0)
			warnings.push(Words.wave.ltspiceHelp([...help], dialect.help));
		return { times, values: levels, problems: [], warnings: warnings.concat(Pwl.backwards(values)), report,
			ngspice: undefined };
	}

	// The same, its points as [[t, v], ...]: { points, problems, warnings,
	// report, ngspice }.
	function waveform(fileText, paramsText, reading) {
		const { times, values, ...rest } = arrays(fileText, paramsText, reading);
		return { points: Points.pairs(times, values), ...rest };
	}

	return { READING_STEP, READING_ABSOLUTE, arrays, waveform, paramsReport, stepsView: Points.stepsView,
		stepsViewOf: Points.stepsViewOf, pointsFile: Points.pointsFile, pointsFileOf: Points.pointsFileOf };
})(...(typeof module !== "undefined" ?
	["./words.js", "./dialect.js", "./numbers.js", "./params.js", "./pwl.js", "./points.js"].map(require) :
	[Words, Dialect, Numbers, Params, Pwl, Points]));

if (typeof module !== "undefined")
	module.exports = Waveform;
