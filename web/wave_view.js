// The "Forme d'onde" section: the waveform of the file that the page shows,
// read with the parameters and the reading of times that the user chose,
// drawn by dygraphs, every file, its points reduced to the chart's pixel
// columns for the view shown, with its problems listed and its points
// offered as a file. Takes Dygraph (dygraphs), Waveform (waveform.js),
// Columns (columns.js), Words (words.js), Dom (dom.js) and the file's name
// from Tool (tool.js); defines WaveView, which the fields' view (page.js)
// tells of each file.
"use strict";

const WaveView = ((Dygraph, Waveform, Columns, Words, Dom, Tool) => {
	const { $, say } = Dom;
	const PARAMS_DELAY_MS = 300;  // a redraw this long after the last key
	const STORE_KEY = "pwlgen.waveform";
	const POINTS_FILE_NAME = Tool.FILE_NAME.replace(/\.txt$/, "_points.txt");

	let fileText = null;  // the text of the file now shown, or null
	let chart = null;
	let points = null;    // the points drawn, for their file
	let times = null, values = null;  // the same points, for the reduction
	let reducedFor = null;  // the view [from, to] that the chart's data were made for
	let exactFor = false;   // and whether they hold all of its points
	let steps = null;     // the view of the steps alone, [from, to], or null
	const later = Dom.deferred(draw);

	function reading() {
		return $("reading-absolute").checked ? Waveform.READING_ABSOLUTE : Waveform.READING_STEP;
	}

	// The lines of the list id, the problems that stop the drawing or the
	// warnings that go with it.
	function showList(id, lines) {
		const list = $(id);
		const text = lines.join("\n");
		if (list.dataset.shown === text)
			return;
		list.dataset.shown = text;
		list.replaceChildren(...lines.map((p) => {
			const li = document.createElement("li");
			li.textContent = p;
			return li;
		}));
	}

	// The line that says what the chart shows, on every change of view.
	function sayView(from, to) {
		say("wave-view", Words.wave.view(from, to, points[points.length - 1][0] - points[0][0]));
	}

	const sayChartView = () => sayView(...chart.xAxisRange());

	function setView(range) {
		chart.updateOptions({ dateWindow: range });
		sayChartView();
	}

	// The chart's data for the view range: the points reduced to its pixel
	// columns, with the first and the last point of all, so that the whole
	// stays the chart's range for a double click and "Tout voir".
	function chartData(range) {
		const columns = Math.max(1, Math.round($("chart").clientWidth));
		const r = Columns.reduce(times, values, range[0], range[1], columns);
		reducedFor = range;
		exactFor = r.exact;
		const data = r.points;
		if (data[0][0] !== times[0])
			data.unshift([times[0], values[0]]);
		const last = times.length - 1;
		if (data[data.length - 1][0] !== times[last])
			data.push([times[last], values[last]]);
		return { data, exact: r.exact };
	}

	// After every drawing: a view that moved (a zoom, a pan, a button) gets
	// its own reduction, drawn in the next frame, unless the chart holds
	// every point of it already.
	let refine = 0;
	function drawn(g) {
		const [from, to] = g.xAxisRange();
		const same = from === reducedFor[0] && to === reducedFor[1];
		const within = exactFor && from >= reducedFor[0] && to <= reducedFor[1];
		if (refine !== 0 || same || within)
			return;
		refine = requestAnimationFrame(() => {
			refine = 0;
			if (chart !== g)
				return;
			const { data, exact } = chartData(g.xAxisRange());
			g.updateOptions({ file: data, drawPoints: exact });
		});
	}

	function drawChart() {
		$("chart").hidden = false;
		times = Float64Array.from(points, (p) => p[0]);
		values = Float64Array.from(points, (p) => p[1]);
		const { data, exact } = chartData(steps === null ? [times[0], times[times.length - 1]] : steps);
		const time = (t) => Words.si(t, "s");
		const options = {
			labels: ["temps", "valeur"],
			ylabel: "valeur",
			dateWindow: steps === null ? undefined : steps,
			zoomCallback: sayView,
			drawCallback: drawn,
			labelsDiv: $("chart-legend"),
			drawPoints: exact,
			pointSize: 2.5,
			strokeWidth: 1.5,
			colors: [getComputedStyle(document.documentElement).getPropertyValue("--focus").trim()],
			xAxisLabelWidth: 70,
			axes: {
				x: { valueFormatter: time, axisLabelFormatter: time },
				y: { valueFormatter: Words.chartValue, axisLabelFormatter: Words.chartValue },
			},
		};
		if (chart !== null)
			chart.destroy();
		chart = new Dygraph($("chart"), data, options);
		sayChartView();
		$("view-steps").hidden = steps === null;
		$("view-all").hidden = false;
	}

	function hideChart() {
		if (chart !== null) {
			chart.destroy();
			chart = null;
		}
		$("chart").hidden = true;
		$("chart-legend").textContent = "";
		say("wave-view", "");
		$("view-steps").hidden = true;
		$("view-all").hidden = true;
	}

	const showProblems = (problems) => showList("wave-problems", problems);

	// Nothing drawn: the line above the list, and the list.
	function showNothing(info, problems) {
		hideChart();
		say("wave-info", info);
		showProblems(problems);
		showList("wave-warnings", []);
		$("points-download").hidden = true;
		$("points-copy").hidden = true;
	}

	function draw() {
		later.cancel();
		Dom.underWay("wave-stale", false);
		points = null;
		steps = null;
		say("points-copied", "");
		if (fileText === null) {
			say("params-note", "");
			showNothing("", []);
			return;
		}
		const w = Waveform.waveform(fileText, $("params").value, reading());
		say("params-note", w.report === null ? "" : Words.wave.paramsRead(w.report));
		if (w.problems.length > 0) {
			showNothing(Words.wave.nothingDrawn, w.problems);
			return;
		}
		points = w.points;
		steps = Waveform.stepsView(points);
		showProblems([]);
		showList("wave-warnings", w.warnings);
		$("points-download").hidden = false;
		$("points-copy").hidden = false;
		const span = Words.wave.span(w.points.length, w.points[0][0], w.points[w.points.length - 1][0]);
		say("wave-info", Words.wave.drawn(span));
		drawChart();
	}

	// The file that the page now answers for, or null while none does; the
	// drawing follows with draw or drawSoon.
	function setFile(text) {
		fileText = text;
	}

	// The waveform in a task of its own, after the file has been painted.
	function drawSoon() {
		Dom.underWay("wave-stale", true);
		later.schedule(0);
	}

	function remember() {
		Dom.store(STORE_KEY, { params: $("params").value, reading: reading() });
	}

	$("points-download").addEventListener("click", () => {
		if (points !== null)
			Dom.downloadBytes(Waveform.pointsFile(points), POINTS_FILE_NAME);
	});
	$("points-copy").addEventListener("click", async () => {
		if (points === null)
			return;
		const copied = points.length;
		try {
			await navigator.clipboard.writeText(Waveform.pointsFile(points));
			say("points-copied", Words.wave.pointsCopied(copied));
		} catch (e) {
			say("points-copied", Words.field.copyFailed(e));
		}
	});
	$("view-steps").addEventListener("click", () => {
		if (chart !== null && steps !== null)
			setView(steps);
	});
	$("view-all").addEventListener("click", () => {
		if (chart !== null)
			setView(null);
	});
	$("params").addEventListener("input", () => {
		remember();
		points = null;
		Dom.underWay("wave-stale", true);
		later.schedule(PARAMS_DELAY_MS);
	});
	for (const id of ["reading-step", "reading-absolute"])
		$(id).addEventListener("change", () => {
			remember();
			draw();
		});

	// the parameters and the reading of the last visit
	const kept = Dom.recall(STORE_KEY);
	if (kept && typeof kept.params === "string") {
		$("params").value = kept.params;
		$(kept.reading === Waveform.READING_ABSOLUTE ? "reading-absolute" : "reading-step").checked = true;
	}

	return { setFile, draw, drawSoon };
})(Dygraph, Waveform, Columns, Words, Dom, Tool);
