// Runs pwlgen's own code, compiled by emscripten, as the console would: the
// answers' bytes on standard input, then the exit status, what it wrote on
// stderr, PWL_File1.txt, and the answer that a refusal is about, as the
// tool sets it. The WebAssembly is compiled once; each run gets a fresh
// instance, since the tool keeps process-wide state and exits.
// Takes createPwlgen (the compiled tool), PWLGEN_WASM and PWLGEN_FILE_NAME
// (put in the page by the build); defines Tool.
"use strict";

const Tool = (() => {
	// the name of the tool's file, from its C++ constant
	const FILE_NAME = PWLGEN_FILE_NAME;

	function hexBytes(hex) {
		const bytes = new Uint8Array(hex.length / 2);
		for (let i = 0; i < bytes.length; i++)
			bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
		return bytes;
	}

	const compiled = WebAssembly.compile(hexBytes(PWLGEN_WASM));

	// Resolves to the exit status, the bytes written on stderr, the file's
	// bytes (null when no file was written) and the answer refused: its
	// place in the dialogue, 1 for the phrase, 2 for the count, 0 for none.
	async function run(input) {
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
		const refused = tool.getValue(tool._reponse_refusee, "i32");
		return { status: status === null ? 0 : status, err: new Uint8Array(err), file, refused };
	}

	return { FILE_NAME, run };
})();
