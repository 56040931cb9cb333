// The page's Worker: runs pwlgen's compiled code on the answers' bytes, as
// the console would, and reads the waveform and the points of the file it
// wrote, beside the page, so that the page never waits for them. tool.js
// makes it from the page's own text; it takes createPwlgen (the compiled
// tool), Waveform (waveform.js) and PWLGEN_FILE_NAME from the scripts put
// before it there. Each request { kind, id, ... } gets one answer { id,
// ... }, or { id, error } when it fails.
"use strict";

((createPwlgen, Waveform, FILE_NAME) => {
	let file = null;    // the last run's file: { id, bytes, text }, its text read when first asked
	let points = null;  // the last waveform read: { id, points }

	// The file's bytes as the in-memory file system holds them, or null.
	function fileBytes(tool) {
		let node;
		try {
			node = tool.FS.lookupPath(FILE_NAME).node;
		} catch (e) {
			return null;
		}
		return node.contents === null ? new Uint8Array(0) : node.contents.subarray(0, node.usedBytes);
	}

	// One run on a fresh instance, since the tool keeps process-wide state
	// and exits: the exit status, the bytes written on stderr, the file's
	// bytes (null when no file was written) and the answer refused, as the
	// tool sets it (src/echec.h).
	async function run({ id, wasm, input }) {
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
		const bytes = fileBytes(tool);
		file = bytes === null ? null : { id, bytes, text: null };
		points = null;
		const refused = tool.getValue(tool._reponse_refusee, "i32");
		return { status: status === null ? 0 : status, err: new Uint8Array(err),
			file: bytes === null ? null : bytes.slice(), refused };
	}

	// The waveform of the run fileId's file, read with the parameters and
	// the reading given: its problems, warnings and report, and its points
	// as times and values; { stale: true } once a later run has replaced
	// that file.
	function waveform({ id, fileId, params, reading }) {
		if (file === null || file.id !== fileId)
			return { stale: true };
		if (file.text === null)
			file.text = new TextDecoder().decode(file.bytes);
		const w = Waveform.waveform(file.text, params, reading);
		points = { id, points: w.points };
		const times = new Float64Array(w.points.length), values = new Float64Array(w.points.length);
		w.points.forEach(([t, v], i) => {
			times[i] = t;
			values[i] = v;
		});
		return { problems: w.problems, warnings: w.warnings, report: w.report, times, values,
			steps: Waveform.stepsView(w.points) };
	}

	// The points file of the waveform waveId, as UTF-8 bytes; { stale:
	// true } once another has been read.
	function pointsFile({ waveId }) {
		if (points === null || points.id !== waveId)
			return { stale: true };
		return { bytes: new TextEncoder().encode(Waveform.pointsFile(points.points)) };
	}

	const answers = { run, waveform, pointsFile };

	// The large arrays of an answer are handed over, not copied.
	function handed(answer) {
		return ["file", "times", "values", "bytes"].filter((k) => answer[k] instanceof Float64Array ||
			answer[k] instanceof Uint8Array).map((k) => answer[k].buffer);
	}

	self.onmessage = async (event) => {
		const request = event.data;
		let answer;
		try {
			answer = await answers[request.kind](request);
		} catch (e) {
			answer = { error: String(e && e.message ? e.message : e) };
		}
		self.postMessage({ id: request.id, ...answer }, handed(answer));
	};
})(createPwlgen, Waveform, PWLGEN_FILE_NAME);
