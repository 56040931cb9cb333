// Runs pwlgen's own code, compiled by emscripten, as the console would:
// the phrase, a newline, the count as typed, a newline on standard input;
// then shows PWL_File1.txt or the tool's own refusal. The WebAssembly is
// compiled once; each run gets a fresh instance, since the tool keeps
// process-wide state and exits.
"use strict";

const LIVE_DELAY_MS = 300;  // a run this long after the last key
const STORE_KEY = "pwlgen.answers";
const WAVE_STORE_KEY = "pwlgen.waveform";
const POINTS_FILE_NAME = "PWL_File1_points.txt";

function $(id) {
	return document.getElementById(id);
}

function hexBytes(hex) {
	const bytes = new Uint8Array(hex.length / 2);
	for (let i = 0; i < bytes.length; i++)
		bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
	return bytes;
}

const compiled = WebAssembly.compile(hexBytes(PWLGEN_WASM));

// Resolves to the exit status, the bytes written on stderr and the file's
// bytes (null when no file was written).
async function runTool(input) {
	const wasm = await compiled;
	let next = 0;
	const err = [];
	let status = null;
	const tool = await createPwlgen({
		noInitialRun: true,
		print: () => {},
		printErr: () => {},
		instantiateWasm: (imports, receive) => {
			WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm));
			return {};
		},
		preRun: [(module) => module.FS.init(
			() => (next < input.length ? input[next++] : null),
			() => {},
			(c) => { if (c !== null) err.push(c & 0xff); })],
		onExit: (code) => { status = code; },
	});
	try {
		const code = tool.callMain([]);
		if (status === null && typeof code === "number")
			status = code;
	} catch (e) {
		if (e && e.name === "ExitStatus")
			status = e.status;
		else
			throw e;
	}
	let file = null;
	try {
		file = tool.FS.readFile(FILE_NAME);
	} catch (e) {
		file = null;
	}
	return { status: status === null ? 0 : status, err: new Uint8Array(err), file };
}

function isWindows() {
	const platform = (navigator.userAgentData && navigator.userAgentData.platform) ||
		navigator.platform || "";
	return /^Win/i.test(platform) || /Windows/.test(navigator.userAgent);
}

// The file of the answers now in the fields, or null.
let current = null;
let edits = 0;       // edits of the fields so far; a run of older answers is dropped
let timer = null;
let running = 0;     // runs under way; the live region is busy meanwhile

function busy(delta) {
	running += delta;
	if (running > 0)
		$("status").setAttribute("aria-busy", "true");
	else
		$("status").removeAttribute("aria-busy");
}

// Sets a text only when it changes, so that the live region announces
// what changed and not every pause in typing.
function say(id, text) {
	if ($(id).textContent !== text)
		$(id).textContent = text;
}

function markInvalid(field) {
	for (const id of ["phrase", "count"]) {
		const field_ = $(id);
		if (id === field) {
			field_.setAttribute("aria-invalid", "true");
			field_.setAttribute("aria-describedby", id + "-limits message");
		} else {
			field_.removeAttribute("aria-invalid");
			field_.setAttribute("aria-describedby", id + "-limits");
		}
	}
}

function showFile(answers, bytes) {
	const text = new TextDecoder().decode(bytes);
	const download = isWindows() ? withCrLf(bytes) : bytes;
	const lines = numberedLines(bytes);
	current = { text, bytes: download, lines };
	const cut = preview(text);
	if (cut.shown !== null) {
		$("preview").textContent = cut.shown;
		$("left").hidden = true;
		$("preview-tail").hidden = true;
	} else {
		$("preview").textContent = cut.head;
		say("left", cut.left);
		$("left").hidden = false;
		$("preview-tail").textContent = cut.tail;
		$("preview-tail").hidden = false;
	}
	$("result").hidden = false;
	$("status").className = "";
	markInvalid(null);
	say("message", FILE_NAME + " est prêt.");
	say("details", sizeLine(lines, download.length));
	say("count-note", countNote(answers.count, lines) || "");
	// the waveform in a task of its own, after the file has been painted
	document.body.classList.add("wave-stale");
	clearTimeout(waveTimer);
	waveTimer = setTimeout(showWave, 0);
}

// No file: the message, the line under it, and the field it is about.
function showNoFile(message, details, field) {
	current = null;
	$("result").hidden = true;
	$("preview").textContent = "";
	$("preview-tail").textContent = "";
	$("status").className = "refused";
	markInvalid(field);
	say("message", message);
	say("details", details);
	say("count-note", "");
	showWave();
}

function showRefusal(run) {
	const message = new TextDecoder().decode(run.err).replace(/\n$/, "");
	showNoFile(message, "Aucun fichier écrit (statut de sortie " + run.status + ").", refusedField(message));
}

// What the page keeps on this computer between visits.
function store(key, value) {
	try {
		localStorage.setItem(key, JSON.stringify(value));
	} catch (e) {
		// a browser that keeps nothing for files opened from disk
	}
}

// What store kept under key, or null when nothing readable was kept.
function recall(key) {
	try {
		return JSON.parse(localStorage.getItem(key) || "null");
	} catch (e) {
		return null;
	}
}

async function runNow() {
	clearTimeout(timer);
	const at = edits;
	const answers = { phrase: $("phrase").value, count: $("count").value };
	const input = new TextEncoder().encode(answers.phrase + "\n" + answers.count + "\n");
	let run = null, failure = null;
	busy(+1);
	try {
		run = await runTool(input);
	} catch (e) {
		failure = e;
	} finally {
		busy(-1);
	}
	if (at !== edits)
		return;
	say("copied", "");
	if (failure !== null)
		showNoFile("pwlgen n'a pas pu tourner dans ce navigateur : " + failure, "", null);
	else if (run.status === 0 && run.file !== null)
		showFile(answers, run.file);
	else
		showRefusal(run);
	document.body.classList.remove("stale");
	if (failure === null)
		store(STORE_KEY, answers);
}

// Any edit: what is shown no longer answers the fields, so it is hidden
// until the next run, a moment after the last key.
function edited() {
	edits++;
	current = null;
	document.body.classList.add("stale");
	clearTimeout(timer);
	timer = setTimeout(runNow, LIVE_DELAY_MS);
}

// Text with line ends, pasted or dropped into a field, read as the console
// reads those lines. The browser would turn them into blanks, and does so
// before input events fire, so the raw text is taken here.
function receive(event, pasted) {
	if (!/[\r\n]/.test(pasted))
		return;
	event.preventDefault();
	const field = event.target;
	const text = pasteInto(field.value, field.selectionStart, field.selectionEnd, pasted);
	if (field.id === "count") {
		field.value = countLineOf(text) || "";
		say("paste-note", "");
	} else {
		const split = splitLines(text);
		field.value = split.phrase;
		if (split.count !== null)
			$("count").value = split.count;
		say("paste-note", pasteNote(split));
	}
	field.setSelectionRange(field.value.length, field.value.length);
	edited();
}

// The waveform of the file now shown, in the chosen reading of times.
let chart = null;
let wavePoints = null;
let waveTimer = null;

function reading() {
	return $("reading-absolute").checked ? READING_ABSOLUTE : READING_STEP;
}

function showProblems(problems) {
	const list = $("wave-problems");
	const text = problems.join("\n");
	if (list.dataset.shown === text)
		return;
	list.dataset.shown = text;
	list.replaceChildren(...problems.map((p) => {
		const li = document.createElement("li");
		li.textContent = p;
		return li;
	}));
}

function drawChart(points) {
	$("chart").hidden = false;
	const number = (v) => String(Number(v.toPrecision(6)));
	const options = {
		labels: ["temps", "valeur"],
		labelsDiv: $("chart-legend"),
		drawPoints: true,
		pointSize: 2.5,
		strokeWidth: 1.5,
		colors: [getComputedStyle(document.documentElement).getPropertyValue("--focus").trim()],
		xAxisLabelWidth: 70,
		axes: {
			x: { valueFormatter: (t) => si(t, "s"), axisLabelFormatter: (t) => si(t, "s") },
			y: { valueFormatter: number, axisLabelFormatter: number },
		},
	};
	if (chart !== null)
		chart.destroy();
	chart = new Dygraph($("chart"), points, options);
}

function hideChart() {
	if (chart !== null) {
		chart.destroy();
		chart = null;
	}
	$("chart").hidden = true;
	$("chart-legend").textContent = "";
}

function showWave() {
	clearTimeout(waveTimer);
	document.body.classList.remove("wave-stale");
	wavePoints = null;
	if (current === null) {
		hideChart();
		say("wave-info", "");
		showProblems([]);
		$("points-download").hidden = true;
		return;
	}
	const w = waveform(current.text, $("params").value, reading());
	if (w.problems.length > 0) {
		hideChart();
		say("wave-info", "Rien n'est dessiné :");
		showProblems(w.problems);
		$("points-download").hidden = true;
		return;
	}
	wavePoints = w.points;
	showProblems([]);
	$("points-download").hidden = false;
	const first = w.points[0][0], last = w.points[w.points.length - 1][0];
	const span = plural(w.points.length, "point", "points") + ", de " + si(first, "s") + " à " + si(last, "s") +
		" (" + si(last - first, "s") + ")";
	if (w.points.length > CHART_MOST_POINTS) {
		hideChart();
		say("wave-info", span + " : au-delà de " + frenchInteger(CHART_MOST_POINTS) +
			" points, la page ne dessine pas le graphique ; « Télécharger les points » les donne tous.");
		return;
	}
	say("wave-info", span + ".");
	drawChart(w.points);
}

function waveEdited() {
	store(WAVE_STORE_KEY, { params: $("params").value, reading: reading() });
}

function downloadBytes(bytes, name) {
	const url = URL.createObjectURL(new Blob([bytes], { type: "text/plain" }));
	const a = document.createElement("a");
	a.href = url;
	a.download = name;
	document.body.appendChild(a);
	a.click();
	a.remove();
	setTimeout(() => URL.revokeObjectURL(url), 10000);
}

function download() {
	if (current !== null)
		downloadBytes(current.bytes, FILE_NAME);
}

function downloadPoints() {
	if (wavePoints !== null)
		downloadBytes(pointsFile(wavePoints), POINTS_FILE_NAME);
}

async function copy(joined) {
	if (current === null)
		return;
	const text = joined ? oneLine(current.text) : current.text;
	try {
		await navigator.clipboard.writeText(text);
		say("copied", joined ? "texte copié sur une ligne, " + frenchInteger(text.length) + " caractères."
			: "texte copié, " + frenchInteger(current.lines + 2) + " lignes.");
	} catch (e) {
		say("copied", "la copie a échoué : " + (e && e.message ? e.message : e));
	}
}

$("form").addEventListener("submit", (event) => {
	event.preventDefault();
	edits++;
	runNow();
});
for (const id of ["phrase", "count"]) {
	$(id).addEventListener("input", () => {
		say("paste-note", "");
		edited();
	});
	$(id).addEventListener("paste", (e) => receive(e, e.clipboardData.getData("text/plain")));
	$(id).addEventListener("drop", (e) => receive(e, e.dataTransfer.getData("text/plain")));
}
$("download").addEventListener("click", download);
$("points-download").addEventListener("click", downloadPoints);
$("params").addEventListener("input", () => {
	waveEdited();
	wavePoints = null;
	document.body.classList.add("wave-stale");
	clearTimeout(waveTimer);
	waveTimer = setTimeout(showWave, LIVE_DELAY_MS);
});
for (const id of ["reading-step", "reading-absolute"])
	$(id).addEventListener("change", () => {
		waveEdited();
		showWave();
	});
$("copy").addEventListener("click", () => copy(false));
$("copy-line").addEventListener("click", () => copy(true));

// The answers of the last visit, and their file.
const wave = recall(WAVE_STORE_KEY);
if (wave && typeof wave.params === "string") {
	$("params").value = wave.params;
	$(wave.reading === READING_ABSOLUTE ? "reading-absolute" : "reading-step").checked = true;
}
const kept = recall(STORE_KEY);
if (kept && typeof kept.phrase === "string" && typeof kept.count === "string") {
	$("phrase").value = kept.phrase;
	$("count").value = kept.count;
	runNow();
}
