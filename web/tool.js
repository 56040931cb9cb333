// Runs pwlgen's own code, compiled by emscripten, in a Worker beside the
// page, as the console would: the answers' bytes on standard input, then
// the exit status, what it wrote on stderr, PWL_File1.txt and the answer
// that a refusal is about, as the tool sets it; and reads there the
// waveform of that file and its points file, or the parameters alone.
// The Worker is made from the page's own text, as a blob: (worker.js names
// what it holds); the WebAssembly is compiled once and handed to each
// Worker as it starts.
// A run asked for while another request is under way ends that Worker and
// starts a fresh one: only the newest run is ever answered. Whatever is
// asked of a file or a waveform that is gone, or of a Worker so ended,
// resolves to null. A Worker that fails rejects what it was asked, with
// Words' reason when it gives none, or, failing with nothing asked, the
// next request; and the next request starts another. Takes the scripts
// marked data-script in the page (the compiled tool, words.js, logic.js,
// waveform.js and the scripts it puts together, columns.js, worker.js),
// PWLGEN_WASM and PWLGEN_FILE_NAME (put in the page by the build); defines
// Tool.
"use strict";

const Tool = (() => {
	// the name of the tool's file, from its C++ constant
	const FILE_NAME = PWLGEN_FILE_NAME;
	// the Worker's scripts, in the order that it runs them
	const WORKER_SCRIPTS = ["pwlgen.js", "words.js", "logic.js", "dialect.js", "numbers.js", "expression.js",
		"netlist.js", "params.js", "pwl.js", "points.js", "waveform.js", "columns.js", "worker.js"];

	// the WebAssembly's bytes from its base64 text
	function base64Bytes(text) {
		const binary = atob(text);
		const bytes = new Uint8Array(binary.length);
		for (let i = 0; i < bytes.length; i++)
			bytes[i] = binary.charCodeAt(i);
		return bytes;
	}

	function scriptText(name) {
		return document.querySelector("script[data-script=\"" + name + "\"]").textContent;
	}

	const workerSource = URL.createObjectURL(new Blob(
		["const PWLGEN_FILE_NAME = " + JSON.stringify(FILE_NAME) + ";\n"]
			.concat(WORKER_SCRIPTS.map((name) => scriptText(name) + "\n;\n")),
		{ type: "text/javascript" }));

	let worker = null;
	let nextRequest = 1;  // pairs each answer with its request
	let nextHandle = 1;   // names what the Worker keeps: a run's file, a waveform's points
	const pending = new Map();  // request: { resolve, reject } of each under way
	let failed = null;  // how a Worker failed with nothing asked of it, for the next request
	let wasm = null;    // the compiled tool, handed to each Worker as it starts

	// Every request under way fails with reason, or resolves to null when
	// reason is null; the Worker is gone.
	function end(reason) {
		if (worker !== null)
			worker.terminate();
		worker = null;
		if (reason !== null && pending.size === 0)
			failed = reason;
		for (const { resolve, reject } of pending.values()) {
			if (reason === null)
				resolve(null);
			else
				reject(reason);
		}
		pending.clear();
	}

	function start() {
		worker = new Worker(workerSource);
		worker.onmessage = (event) => {
			const { request, gone, error, ...answer } = event.data;
			const asked = pending.get(request);
			if (asked === undefined)
				return;
			pending.delete(request);
			if (error !== undefined)
				asked.reject(new Error(error));
			else
				asked.resolve(gone ? null : answer);
		};
		worker.onerror = (event) => {
			event.preventDefault();
			end(new Error(event.message || Words.field.workerStopped));
		};
		worker.onmessageerror = () => end(new Error(Words.field.workerUnreadable));
		if (wasm !== null)
			worker.postMessage({ kind: "start", wasm });
	}

	// Sends a request to the Worker, started when there is none; resolves
	// to its answer, or to null when what it names is gone.
	function ask(kind, fields) {
		if (failed !== null) {
			const reason = failed;
			failed = null;
			return Promise.reject(reason);
		}
		if (worker === null)
			start();
		const request = nextRequest++;
		return new Promise((resolve, reject) => {
			pending.set(request, { resolve, reject });
			worker.postMessage({ kind, request, ...fields });
		});
	}

	// Resolves to the run's exit status, the bytes written on stderr, the
	// answer refused (1 for the phrase, 2 for the count, 0 for none) and
	// the file, which the Worker keeps: { handle, length, shape, cut }, its
	// handle for fileBytes and waveform, its length, its shape and the
	// preview's cut (Logic.shapeAndCut), or null when no file was written.
	async function run(input) {
		await compiled;
		if (pending.size > 0)
			end(null);
		return ask("run", { input, file: nextHandle++ });
	}

	// Resolves to the bytes of the file named file.
	async function fileBytes(file) {
		const answer = await ask("fileBytes", { file });
		return answer === null ? null : answer.bytes;
	}

	// Resolves to the waveform of the file named file, read with params and
	// reading: { wave, problems, warnings, report, times, values, steps,
	// first }, wave its handle for pointsFile, first the reduction
	// (Columns.reduce) of its first view to the columns given, with its
	// range and its columns. Its times and values are kept for its points
	// file, which the Worker makes of them.
	let lastWave = null;  // the last waveform answered: { wave, times, values }
	async function waveform(file, params, reading, columns) {
		const answer = await ask("waveform", { file, wave: nextHandle++, params, reading, columns });
		if (answer !== null && answer.times !== undefined)
			lastWave = { wave: answer.wave, times: answer.times, values: answer.values };
		return answer;
	}

	// Resolves to what the parameters' text params gives in reading, with
	// no file (Waveform.paramsReport).
	async function paramsReport(params, reading) {
		const answer = await ask("paramsReport", { params, reading });
		return answer === null ? null : answer.report;
	}

	// Resolves to the points file of the waveform wave, as bytes.
	async function pointsFile(wave) {
		const points = lastWave !== null && lastWave.wave === wave ? lastWave : {};
		const answer = await ask("pointsFile", { wave, times: points.times, values: points.values });
		return answer === null ? null : answer.bytes;
	}

	// started with the page, so that the Worker reads its scripts while the
	// page lays itself out; the WebAssembly is compiled meanwhile and handed
	// to it, which makes the first run's instance before that run is asked
	start();
	const compiled = WebAssembly.compile(base64Bytes(PWLGEN_WASM)).then((module) => {
		wasm = module;
		if (worker !== null)
			worker.postMessage({ kind: "start", wasm });
	});

	return { FILE_NAME, run, fileBytes, waveform, paramsReport, pointsFile };
})();
