// The page's Worker: runs pwlgen's compiled code on the answers' bytes, as
// the console would, and reads the waveform and the points of the file it
// wrote, or the parameters alone, beside the page, so that the page never
// waits for them. tool.js
// makes it from the page's own text; it takes createPwlgen (the compiled
// tool), Logic (logic.js), Waveform (waveform.js, with its parts before
// it), Columns (columns.js) and PWLGEN_FILE_NAME from the scripts put
// before it there, and Words
// (words.js). Its first message, { kind: "start", wasm }, hands it the
// compiled tool. A request { kind, request, ... } is answered once, { request,
// ... }, or { request, gone: true } when the file or the waveform that it
// names by its handle has been replaced, or { request, error }.
"use strict";

((createPwlgen, Words, Logic, Waveform, Columns, FILE_NAME) => {
	let file = null;    // the last run's file: { handle, bytes, text }, its text read once it has answered
	let lastWave = null;  // the handle of the last waveform read
	const GONE = { gone: true };

	// All that the Worker asks of waveform.js.
	function readWaveform(text, params, reading) {
		const w = Waveform.arrays(text, params, reading);
		return { ...w, steps: Waveform.stepsViewOf(w.times) };
	}
	const pointsText = (times, values) => Waveform.pointsFileOf(times, values);

	// The file's bytes as the in-memory file system holds them, or null.
	function writtenFile(tool) {
		let node;
		try {
			node = tool.FS.lookupPath(FILE_NAME).node;
		} catch (e) {
			return null;
		}
		return node.contents === null ? new Uint8Array(0) : node.contents.subarray(0, node.usedBytes);
	}

	// A fresh instance of the tool, since it keeps process-wide state and
	// exits: { tool, io }, io.input what its standard input will read, set
	// before the run; io.err what it writes on stderr; io.status its exit
	// status, which the runtime gives onExit on a return from main and on
	// exit() alike.
	function instance(wasm) {
		const io = { input: new Uint8Array(0), next: 0, err: [], status: null };
		const tool = createPwlgen({
			noInitialRun: true,
			print: () => {},
			printErr: () => {},
			instantiateWasm: (imports, receive) => {
				WebAssembly.instantiate(wasm, imports).then((made) => receive(made, wasm));
				return {};
			},
			preRun: [(module) => module.FS.init(
				() => (io.next < io.input.length ? io.input[io.next++] : null),
				() => {},
				(c) => { if (c !== null) io.err.push(c & 0xff); })],
			onExit: (code) => { io.status = code; },
		});
		return { tool, io };
	}

	let wasm = null;   // the compiled tool, handed over as the Worker starts
	let ready = null;  // the instance of the next run, made before it is asked for

	// The memory of the next run's file buffer met once, while nothing waits
	// (src/expansion.cpp), as far as the last run's file reached: touched
	// whole after a small file, it would take a core from the chart drawn
	// meanwhile for nothing. A run takes the instance after it.
	function touchReady() {
		const made = ready;
		if (made === null || made.touched || file === null)
			return;
		made.touched = true;
		const length = file.bytes.length;
		// an instance that failed is the run's to report
		made.tool.then((tool) => tool._toucher_tampon(length), () => {});
	}

	// The compiled tool: the first run's instance is made at once.
	function start({ wasm: compiled }) {
		wasm = compiled;
		ready = instance(wasm);
	}

	// One run, its file kept under the handle file: the exit status, the
	// bytes written on stderr, the answer refused (src/echec.h), and the
	// file's handle, length, shape and preview's cut, or null when none was
	// written.
	async function run({ input, file: handle }) {
		const made = ready !== null ? ready : instance(wasm);
		ready = null;
		const tool = await made.tool;
		const io = made.io;
		io.input = input;
		tool.callMain([]);
		if (io.status === null)
			throw new Error(Words.field.noStatus);
		const bytes = writtenFile(tool);
		file = bytes === null ? null : { handle, bytes, text: null };
		lastWave = null;
		// the text for the waveform, after this answer has left
		const kept = file;
		setTimeout(() => { if (kept !== null && kept.text === null) kept.text = new TextDecoder().decode(kept.bytes); }, 0);
		return { status: io.status, err: new Uint8Array(io.err), refused: tool.getValue(tool._reponse_refusee, "i32"),
			file: bytes === null ? null : { handle, length: bytes.length, ...Logic.shapeAndCut(bytes) } };
	}

	function fileBytes({ file: handle }) {
		if (file === null || file.handle !== handle)
			return GONE;
		return { bytes: file.bytes.slice() };
	}

	// The waveform of the file named file, its points kept under the handle
	// wave: its problems, warnings and report, its points as times and
	// values, the view of its steps, and its first view (the steps', or the
	// whole) reduced to the chart's columns.
	function waveform({ file: handle, wave, params, reading, columns }) {
		if (file === null || file.handle !== handle)
			return GONE;
		if (file.text === null)
			file.text = new TextDecoder().decode(file.bytes);
		const w = readWaveform(file.text, params, reading);
		const { times, values } = w;
		let first = null;
		if (times.length > 0) {
			const range = w.steps === null ? [times[0], times[times.length - 1]] : w.steps;
			first = { ...Columns.reduce(times, values, range[0], range[1], columns), range, columns };
		}
		lastWave = wave;
		return { wave, problems: w.problems, warnings: w.warnings, report: w.report, times, values, steps: w.steps,
			first };
	}

	// What the parameters give with no file.
	const paramsReport = ({ params, reading }) => ({ report: Waveform.paramsReport(params, reading) });

	// The points file of the waveform wave, as UTF-8 bytes, of its times
	// and values, which were handed over to the page and come back with the
	// request.
	function pointsFile({ wave, times, values }) {
		if (lastWave !== wave || times === undefined)
			return GONE;
		return { bytes: new TextEncoder().encode(pointsText(times, values)) };
	}

	const answers = { run, fileBytes, waveform, paramsReport, pointsFile };

	// The large arrays of an answer are handed over, not copied.
	function handed(answer) {
		return ["times", "values", "bytes"].filter((k) => answer[k] instanceof Float64Array ||
			answer[k] instanceof Uint8Array).map((k) => answer[k].buffer);
	}

	self.onmessage = async (event) => {
		const { kind, request } = event.data;
		if (kind === "start")
			return start(event.data);
		let answer;
		try {
			answer = await answers[kind](event.data);
		} catch (e) {
			answer = { error: String(e && e.message ? e.message : e) };
		}
		self.postMessage({ request, ...answer }, handed(answer));
		// the next run's instance, once the Worker is idle: after a run that
		// wrote a file, once its waveform, asked for next, has answered; its
		// file's buffer met then, after what follows a run (touchReady)
		if (wasm !== null && !(kind === "run" && answer.file))
			setTimeout(() => {
				if (ready === null)
					ready = instance(wasm);
				if (kind !== "run")
					touchReady();
			}, 0);
	};
})(createPwlgen, Words, Logic, Waveform, Columns, PWLGEN_FILE_NAME);
