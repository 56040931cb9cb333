// Runs pwlgen's own code, compiled by emscripten, as the console would:
// the phrase, a newline, the count as typed, a newline on standard input;
// then shows PWL_File1.txt or the tool's own refusal. Each run gets a
// fresh module, since the tool keeps process-wide state and exits.
"use strict";

const FILE_NAME = "PWL_File1.txt";

function $(id) {
	return document.getElementById(id);
}

// Resolves to the exit status, the bytes written on stderr and the file's
// bytes (null when no file was written).
async function runTool(input) {
	let next = 0;
	const err = [];
	let status = null;
	const tool = await createPwlgen({
		noInitialRun: true,
		print: () => {},
		printErr: () => {},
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

// The bytes pwlgen.exe writes: text mode turns each newline into CR LF.
function withCrLf(bytes) {
	let newlines = 0;
	for (const b of bytes)
		if (b === 0x0a)
			newlines++;
	const out = new Uint8Array(bytes.length + newlines);
	let j = 0;
	for (const b of bytes) {
		if (b === 0x0a)
			out[j++] = 0x0d;
		out[j++] = b;
	}
	return out;
}

let fileBytes = null;
let fileText = "";

function show(message, refused, details) {
	$("message").textContent = message;
	$("message").className = refused ? "refused" : "";
	$("details").textContent = details;
}

async function make(event) {
	event.preventDefault();
	const input = new TextEncoder().encode($("phrase").value + "\n" + $("count").value + "\n");
	$("make").disabled = true;
	show("Calcul...", false, "");
	try {
		const run = await runTool(input);
		if (run.status === 0 && run.file !== null) {
			fileBytes = run.file;
			fileText = new TextDecoder().decode(run.file);
			$("preview").textContent = fileText;
			$("result").hidden = false;
			const lines = fileText.split("\n").length;
			show(FILE_NAME + " est pret.", false,
				fileBytes.length + " octets, " + lines + " lignes (statut de sortie 0).");
		} else {
			fileBytes = null;
			fileText = "";
			$("preview").textContent = "";
			$("result").hidden = true;
			const message = new TextDecoder().decode(run.err).replace(/\n$/, "");
			show(message, true, "Aucun fichier ecrit (statut de sortie " + run.status + ").");
		}
	} catch (e) {
		$("result").hidden = true;
		show("pwlgen n'a pas pu tourner dans ce navigateur: " + e, true, "");
	} finally {
		$("make").disabled = false;
	}
}

function download() {
	if (fileBytes === null)
		return;
	const bytes = isWindows() ? withCrLf(fileBytes) : fileBytes;
	const url = URL.createObjectURL(new Blob([bytes], { type: "text/plain" }));
	const a = document.createElement("a");
	a.href = url;
	a.download = FILE_NAME;
	document.body.appendChild(a);
	a.click();
	a.remove();
	setTimeout(() => URL.revokeObjectURL(url), 10000);
}

async function copy(text, what) {
	try {
		await navigator.clipboard.writeText(text);
		show(what, false, $("details").textContent);
	} catch (e) {
		show("Copie impossible: " + e, true, $("details").textContent);
	}
}

$("form").addEventListener("submit", make);
$("download").addEventListener("click", download);
$("copy").addEventListener("click", () => copy(fileText, "Texte copie."));
$("copy-line").addEventListener("click",
	() => copy(fileText.split("\n").join(" "), "Texte copie sur une ligne."));
