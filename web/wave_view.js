// The "Forme d'onde" section: the waveform of the file that the page shows,
// read with the parameters and the reading of times that the user chose,
// drawn by dygraphs, with its problems listed and its points offered as a
// file. Takes Dygraph (dygraphs), Waveform (waveform.js), Words
// (words.js), Dom (dom.js) and the file's name from Tool (tool.js);
// defines WaveView, which the fields' view (page.js) tells of each file.
"use strict";

const WaveView = ((Dygraph, Waveform, Words, Dom, Tool) => {
	const { $, say } = Dom;
	const PARAMS_DELAY_MS = 300;  // a redraw this long after the last key
	const STORE_KEY = "pwlgen.waveform";
	const POINTS_FILE_NAME = Tool.FILE_NAME.replace(/\.txt$/, "_points.txt");

	let fileText = null;  // the text of the file now shown, or null
	let chart = null;
	let points = null;    // the points drawn, for their file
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

	function drawChart(drawn) {
		$("chart").hidden = false;
		const time = (t) => Words.si(t, "s");
		const options = {
			labels: ["temps", "valeur"],
			ylabel: "valeur",
			dateWindow: steps === null ? undefined : steps,
			zoomCallback: sayView,
			labelsDiv: $("chart-legend"),
			drawPoints: true,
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
		chart = new Dygraph($("chart"), drawn, options);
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
		document.body.classList.remove("wave-stale");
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
		if (w.points.length > Waveform.CHART_MOST_POINTS) {
			hideChart();
			say("wave-info", Words.wave.tooMany(span, Waveform.CHART_MOST_POINTS));
			return;
		}
		say("wave-info", Words.wave.drawn(span));
		drawChart(w.points);
	}

	// The file that the page now answers for, or null while none does; the
	// drawing follows with draw or drawSoon.
	function setFile(text) {
		fileText = text;
	}

	// The waveform in a task of its own, after the file has been painted.
	function drawSoon() {
		document.body.classList.add("wave-stale");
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
		document.body.classList.add("wave-stale");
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

	return { setFile, draw, drawSoon, chart: () => chart };
})(Dygraph, Waveform, Words, Dom, Tool);
