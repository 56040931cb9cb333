// The "Forme d'onde" section: the waveform of the file shown, read in the
// Worker with the user's parameters and reading of times, drawn by
// dygraphs with its points reduced to the pixel columns of each view and
// its axes read as a scope's; its problems, and its points as a file.
// Takes Dygraph (dygraphs), the readings' names from Waveform
// (waveform.js), Columns (columns.js), Words (words.js), Scale (scale.js),
// Dom (dom.js) and Tool (tool.js); defines WaveView, which page.js tells
// of each file.
"use strict";

const WaveView = ((Dygraph, Waveform, Columns, Words, Scale, Dom, Tool) => {
	const { $, say } = Dom;
	const PARAMS_DELAY_MS = 300;  // a redraw this long after the last key
	const LABEL_PX = 14;          // the axes' labels, dygraphs' axisLabelFontSize
	const LABEL_LINE_PX = 17;     // and their line, "normal" in the page's font
	const TAP_MOST_PX = 10;       // a touch that moves less is a tap
	const STORE_KEY = "pwlgen.waveform";
	// in lowercase: ngspice 39 lowercases the netlist, a file source's name
	// too, and on Linux would open no other
	const POINTS_FILE_NAME = Tool.FILE_NAME.replace(/\.txt$/, "_points.txt").toLowerCase();
	const LONG_MS = 1000;  // a reading this long gets a line that says so

	let fileHandle = null;  // the handle of the file now shown, or null
	let asked = 0;          // readings asked for; an answer to an older one is dropped
	let chart = null;
	let waveHandle = null;  // the handle of the waveform drawn, for its points file
	let times = null, values = null;  // its points, for the reduction
	let reducedFor = null;  // the view [from, to] that the chart's data were made for
	let exactFor = false;   // and whether they hold all of its points
	let steps = null;     // the view of the steps alone, [from, to], or null
	let unit = "";        // the values' unit, from the netlist (Scale.valueUnit)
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

	// dygraphs' legend measures its box after every drawing, which would
	// lay the page out there and then: it writes into a box of its own that
	// is never shown, and its formatter shows the point's line here, hidden
	// when no point is chosen, as dygraphs hides its box.
	const legendBox = document.createElement("div");
	function legendLine(legend) {
		const text = legend.x === undefined ? "" : Words.wave.point(legend.x, legend.series[0].y, unit);
		const shown = $("chart-legend");
		if (shown.textContent !== text)
			shown.textContent = text;
		shown.style.display = text === "" ? "none" : "";
		return "";
	}

	// on every change of view
	function sayView(from, to) {
		say("wave-view", Words.wave.view(from, to, times[times.length - 1] - times[0]));
	}

	const sayChartView = () => sayView(...chart.xAxisRange());

	function setView(range) {
		chart.updateOptions({ dateWindow: range });
		sayChartView();
	}

	// in the page's font
	let measurer = null;
	function labelWidth(text) {
		if (measurer === null) {
			measurer = document.createElement("canvas").getContext("2d");
			measurer.font = LABEL_PX + "px " + getComputedStyle($("chart")).fontFamily;
		}
		return measurer.measureText(text).width;
	}

	// dygraphs' ticker for an axis, labels from Scale: the time axis's
	// centred on their ticks (the page's style sheet centres them) and whole
	// inside the canvas, the value axis's one line each beside the plot;
	// widest holds the value labels' width, for their column.
	let widest = 0;
	function ticker(unit, time) {
		return (from, to, pixels, opts, g) => {
			const area = g.getArea();
			const ticks = Scale.ticks(from, to, {
				pixels, unit, flip: !time,
				lo: time ? -area.x : -area.y,
				hi: time ? g.size().width - area.x : area.h,
				gap: time ? LABEL_PX : LABEL_PX / 2,
				least: opts("pixelsPerLabel"),
				extent: time ? (text) => [labelWidth(text) / 2, labelWidth(text) / 2]
					: () => [LABEL_PX / 2, LABEL_LINE_PX - LABEL_PX / 2],
			});
			if (!time)
				widest = Math.max(0, ...ticks.filter((t) => t.label !== undefined).map((t) => labelWidth(t.label)));
			return ticks;
		};
	}

	// The value labels' column fitted to its widest label, after this
	// drawing and before the paint, on canvases made anew by a change of
	// size: a plain redraw clears only the plot's new area, leaving a strip
	// of the old drawing. A zoom of the values, which that forgets, is set
	// again for that drawing alone.
	let labelColumn = null;  // the width last fitted, where the next file starts
	function fitValueLabels(g) {
		const width = Math.ceil(widest) + 2 + g.getOption("yLabelWidth");
		if (width === g.getOptionForAxis("axisLabelWidth", "y"))
			return;
		labelColumn = width;
		queueMicrotask(() => {
			if (g !== chart || width !== labelColumn)
				return;
			const div = $("chart");
			const values = g.isZoomed("y") ? g.yAxisRange() : null;
			g.updateOptions({ axes: { y: { axisLabelWidth: width } }, valueRange: values }, true);
			g.resize(div.clientWidth, div.clientHeight + 1);
			div.style.width = "";
			div.style.height = "";
			g.resize();
			g.updateOptions({ valueRange: null }, true);
		});
	}

	// The chart's pixel columns: the width of its box, shown or not yet, as
	// the last layout left it; asking the box would lay the page out anew,
	// a 5 MB preview with it.
	let boxWidth = 0;
	new ResizeObserver((entries) => { boxWidth = entries[entries.length - 1].contentRect.width; })
		.observe($("chart").parentElement);
	function chartColumns() {
		return Math.max(1, Math.round(boxWidth));
	}

	// The chart's data for the view range: the points reduced to its pixel
	// columns (r, a reduction by Columns.reduce, or null to make one here),
	// with the first and the last point of all, so that the whole stays the
	// chart's range for a double click and "Tout voir".
	let whole = null;  // the reduction of the whole, made once: { columns, r }
	function chartData(range, r) {
		const columns = chartColumns();
		const all = range[0] <= times[0] && range[1] >= times[times.length - 1];
		if (r === null && all && whole !== null && whole.columns === columns)
			r = whole.r;
		if (r === null)
			r = Columns.reduce(times, values, range[0], range[1], columns);
		if (all)
			whole = { columns, r: { points: r.points.slice(), exact: r.exact } };
		reducedFor = range;
		exactFor = r.exact;
		const data = r.points;
		if (data[0][0] !== times[0])
			data.unshift([times[0], values[0]]);
		const last = times.length - 1;
		if (data[data.length - 1][0] !== times[last])
			data.push([times[last], values[last]]);
		return data;
	}

	// The data's points as dygraphs' drawPoints draws them, a disc of
	// pointSize on each, but for the canvas's state, which it saves and
	// restores about each: a millisecond for a thousand points. Where the
	// data hold every point of their view; dygraphs draws a point with no
	// line to either side itself.
	const POINT_PX = 2.5;
	function pointsPlotter(e) {
		if (!exactFor)
			return;
		const ctx = e.drawingContext;
		const points = e.points;
		const shown = (i) => i >= 0 && i < points.length && points[i].canvasy !== null &&
			!Number.isNaN(points[i].canvasy);
		ctx.fillStyle = e.color;
		for (let i = 0; i < points.length; i++)
			if (shown(i) && (shown(i - 1) || shown(i + 1))) {
				ctx.beginPath();
				ctx.arc(points[i].canvasx, points[i].canvasy, POINT_PX, 0, 2 * Math.PI, false);
				ctx.fill();
			}
	}

	// After every drawing: a view that moved (a zoom, a pan, a button) gets
	// its own reduction, drawn at once, in the same task, unless the chart
	// holds every point of it already.
	let refine = false;
	function drawn(g) {
		const [from, to] = g.xAxisRange();
		const same = from === reducedFor[0] && to === reducedFor[1];
		const within = exactFor && from >= reducedFor[0] && to <= reducedFor[1];
		if (refine || same || within)
			return;
		refine = true;
		queueMicrotask(() => {
			refine = false;
			if (chart !== g)
				return;
			const data = chartData(g.xAxisRange(), null);
			g.updateOptions({ file: data });
		});
	}

	// first, the Worker's reduction of the first view for the chart's width
	// as it was asked for.
	function drawChart(first) {
		$("chart").hidden = false;
		const data = chartData(first.range, first.columns === chartColumns() ? first : null);
		const time = (t) => Words.si(t, "s");
		unit = Scale.valueUnit($("params").value);
		const options = {
			labels: ["temps", "valeur"],
			ylabel: "valeur",
			dateWindow: steps === null ? undefined : steps,
			zoomCallback: sayView,
			drawCallback: (g) => {
				drawn(g);
				fitValueLabels(g);
			},
			labelsDiv: legendBox,
			legendFormatter: legendLine,
			plotter: [Dygraph.Plotters.fillPlotter, Dygraph.Plotters.errorPlotter, Dygraph.Plotters.linePlotter,
				pointsPlotter],
			pointSize: POINT_PX,
			strokeWidth: 1.5,
			colors: [getComputedStyle(document.documentElement).getPropertyValue("--focus").trim()],
			axisLabelFontSize: LABEL_PX,
			yRangePad: LABEL_LINE_PX,  // room for a label at either end
			axes: {
				x: { valueFormatter: time, ticker: ticker("s", true), axisLabelWidth: 0 },
				y: { valueFormatter: (v) => Words.chartValue(v, unit), ticker: ticker(unit, false),
					...(labelColumn === null ? {} : { axisLabelWidth: labelColumn }) },
			},
		};
		if (chart === null)
			chart = new Dygraph($("chart"), data, options);
		else {
			// the chart of the last file, with no zoom and no point chosen
			if (chart.getSelection() !== -1)
				chart.clearSelection();
			chart.updateOptions({ ...options, file: data, dateWindow: steps, valueRange: null });
		}
		say("wave-point", "");
		sayChartView();
		$("view-steps").hidden = steps === null;
		$("view-all").hidden = false;
	}

	// Whether the waveform is beside the fields: the media query of the
	// page's style under which #wave is sticky, found once, asked with no
	// style computed.
	let besideQuery = null;
	function beside() {
		if (besideQuery === null) {
			const rule = [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules]).find((r) =>
				r.media !== undefined && [...r.cssRules].some((inner) => inner.selectorText === "#wave" &&
					inner.style.position === "sticky"));
			besideQuery = matchMedia(rule === undefined ? "not all" : rule.media.mediaText);
		}
		return besideQuery.matches;
	}

	// On a phone, where the waveform is not beside the fields, the line
	// under the result says where it is.
	function sayWhere() {
		say("wave-where", beside() || fileHandle === null ? "" : chart !== null ? Words.wave.below
			: Words.wave.belowNothing);
	}

	// The chart whole in the window, after a view button.
	function bringChart() {
		$("chart").scrollIntoView({ block: "nearest" });
	}

	function hideChart() {
		if (chart !== null) {
			chart.destroy();
			chart = null;
		}
		$("chart").hidden = true;
		$("chart-legend").textContent = "";
		say("wave-point", "");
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

	// Reads the waveform of the file shown, in the tool's Worker, and shows
	// it; an answer that a later reading or a later file has overtaken is
	// dropped. A reading that takes long gets a line that says so.
	async function draw() {
		later.cancel();
		const at = ++asked;
		waveHandle = null;
		steps = null;
		say("points-copied", "");
		Dom.underWay("wave-stale", true);
		Dom.underWay("params-typed", false);
		if (fileHandle === null) {
			say("wave-long", "");
			showNothing("", []);
			sayWhere();
			// with no file, what the parameters give still stands
			let report = null, failure = null;
			try {
				report = await Tool.paramsReport($("params").value, reading());
			} catch (e) {
				failure = e;
			}
			if (at !== asked || (failure === null && report === null))
				return;
			say("params-note", failure === null ? Words.wave.paramsRead(report) : "");
			if (failure !== null)
				say("wave-info", Words.field.toolFailed(failure));
			Dom.underWay("wave-stale", false);
			return;
		}
		const long = setTimeout(() => say("wave-long", Words.wave.longReading), LONG_MS);
		let w = null, failure = null;
		try {
			w = await Tool.waveform(fileHandle, $("params").value, reading(), chartColumns());
		} catch (e) {
			failure = e;
		}
		clearTimeout(long);
		if (at !== asked || (failure === null && w === null))
			return;
		say("wave-long", "");
		if (failure !== null || w.problems.length > 0)
			Dom.underWay("wave-stale", false);
		if (failure !== null) {
			say("params-note", "");
			showNothing(Words.field.toolFailed(failure), []);
			sayWhere();
			return;
		}
		say("params-note", w.report === null ? "" : Words.wave.paramsRead(w.report));
		if (w.problems.length > 0) {
			showNothing(Words.wave.nothingDrawn, w.problems);
			sayWhere();
			return;
		}
		times = w.times;
		values = w.values;
		whole = null;
		steps = w.steps;
		waveHandle = w.wave;
		showProblems([]);
		showList("wave-warnings", w.warnings);
		$("points-download").hidden = false;
		$("points-copy").hidden = false;
		const span = Words.wave.span(times.length, times[0], times[times.length - 1]);
		say("wave-info", Words.wave.drawn(span));
		drawChart(w.first);
		Dom.underWay("wave-stale", false);
		sayWhere();
	}

	// The file shown, by its handle (Tool.run), or null; draw draws it.
	function setFile(handle) {
		fileHandle = handle;
	}

	// The points file of the waveform drawn, made in the Worker, or null.
	async function pointsBytes() {
		const wave = waveHandle;
		if (wave === null)
			return null;
		const bytes = await Tool.pointsFile(wave);
		return wave !== waveHandle ? null : bytes;
	}

	function remember() {
		saving.cancel();
		Dom.store(STORE_KEY, { params: $("params").value, reading: reading() });
	}
	const saving = Dom.deferred(remember);

	$("points-download").addEventListener("click", async () => {
		const bytes = await pointsBytes();
		if (bytes !== null) {
			Dom.downloadBytes(bytes, POINTS_FILE_NAME);
			say("points-copied", Words.wave.pointsSaved(POINTS_FILE_NAME));
		}
	});
	// a million points make some 13 MB of text: the clipboard takes their
	// bytes, and the page never holds them as a string
	$("points-copy").addEventListener("click", async () => {
		try {
			const copied = times === null ? 0 : times.length;
			const bytes = await pointsBytes();
			if (bytes === null)
				return;
			const blob = new Blob([bytes], { type: "text/plain" });
			await navigator.clipboard.write([new ClipboardItem({ "text/plain": blob })]);
			say("points-copied", Words.wave.pointsCopied(copied));
		} catch (e) {
			say("points-copied", Words.field.copyFailed(e));
		}
	});
	// A tap shows the legend of the point under it, as the pointer does.
	let touched = null;
	$("chart").addEventListener("touchstart", (e) => {
		touched = e.touches.length === 1 ? [e.touches[0].clientX, e.touches[0].clientY] : null;
	});
	$("chart").addEventListener("touchend", (e) => {
		const t = e.changedTouches[0];
		if (chart === null || touched === null || e.touches.length > 0 ||
			Math.hypot(t.clientX - touched[0], t.clientY - touched[1]) > TAP_MOST_PX)
			return;
		chart.setSelection(chart.findClosestRow(t.clientX - $("chart").getBoundingClientRect().left));
	});
	// The arrow keys step through the view's points, Home and End go to
	// its ends; the legend and the screen reader's line say the point.
	const KEY_STEPS = { ArrowLeft: -1, ArrowRight: 1 };
	$("chart").addEventListener("keydown", (e) => {
		if (chart === null || !(e.key in KEY_STEPS || e.key === "Home" || e.key === "End"))
			return;
		e.preventDefault();
		const [from, to] = chart.xAxisRange();
		let first = -1, last = -1;  // the rows in view
		for (let row = 0; row < chart.numRows(); row++) {
			const t = chart.getValue(row, 0);
			if (t >= from && t <= to) {
				first = first < 0 ? row : first;
				last = row;
			}
		}
		if (first < 0)
			return;
		const now = chart.getSelection();
		let row;
		if (e.key === "Home" || e.key === "End")
			row = e.key === "Home" ? first : last;
		else if (now < first || now > last)
			row = KEY_STEPS[e.key] > 0 ? first : last;
		else
			row = Math.min(last, Math.max(first, now + KEY_STEPS[e.key]));
		chart.setSelection(row);
		say("wave-point", Words.wave.point(chart.getValue(row, 0), chart.getValue(row, 1), unit));
	});
	$("view-steps").addEventListener("click", () => {
		if (chart !== null && steps !== null) {
			setView(steps);
			bringChart();
		}
	});
	$("view-all").addEventListener("click", () => {
		if (chart !== null) {
			setView(null);
			bringChart();
		}
	});
	addEventListener("resize", sayWhere);
	// a netlist of 50 KB is kept and read once typing pauses, and kept
	// before the page is left; with no file there is no drawing to hide,
	// and the edit's frame restyles nothing
	$("params").addEventListener("input", () => {
		waveHandle = null;
		Dom.underWay(fileHandle === null ? "params-typed" : "wave-stale", true);
		saving.schedule(PARAMS_DELAY_MS);
		later.schedule(PARAMS_DELAY_MS);
	});
	addEventListener("pagehide", saving.flush);
	document.addEventListener("visibilitychange", () => {
		if (document.visibilityState === "hidden")
			saving.flush();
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

	return { setFile, draw };
})(Dygraph, Waveform, Columns, Words, Scale, Dom, Tool);
