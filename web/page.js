// The fields and what answers them: the two answers, sent to the tool on
// Enter, on the button or a moment after the last key; then the file's
// preview, its size, its download and its two copies, or the tool's own
// refusal with the field it is about. Takes Tool (tool.js), WaveView
// (wave_view.js), Logic (logic.js), Words (words.js) and Dom (dom.js).
"use strict";

((Tool, WaveView, Logic, Words, Dom) => {
	const { $, say } = Dom;
	const LIVE_DELAY_MS = 300;  // a run this long after the last key
	const LONG_RUN_MS = 1000;   // a run this long gets a line that says so
	const STORE_KEY = "pwlgen.answers";
	// the fields, in the order that the tool asks for their answers
	const ANSWERS = ["phrase", "count"];

	// The file of the answers now in the fields, or null.
	let current = null;
	let edits = 0;    // edits of the fields so far; a run of older answers is dropped
	let running = 0;  // runs under way; the live region is busy meanwhile
	let long = null;  // the timer of the line on a long run
	const later = Dom.deferred(runNow);

	function isWindows() {
		const platform = (navigator.userAgentData && navigator.userAgentData.platform) ||
			navigator.platform || "";
		return /^Win/i.test(platform) || /Windows/.test(navigator.userAgent);
	}

	function busy(delta) {
		running += delta;
		clearTimeout(long);
		if (running > 0) {
			$("status").setAttribute("aria-busy", "true");
			long = setTimeout(() => say("run-long", Words.field.longRun), LONG_RUN_MS);
		} else {
			$("status").removeAttribute("aria-busy");
			say("run-long", "");
		}
		Dom.underWay("running", running > 0);
	}

	function markInvalid(field) {
		for (const id of ANSWERS) {
			const input = $(id);
			if (id === field) {
				input.setAttribute("aria-invalid", "true");
				input.setAttribute("aria-describedby", id + "-limits message");
			} else {
				input.removeAttribute("aria-invalid");
				input.setAttribute("aria-describedby", id + "-limits");
			}
		}
	}

	// The file as the Worker describes it: its handle, its length, its shape
	// and the preview's cut; its bytes stay there until a download or a
	// copy asks for them.
	function showFile(answers, file) {
		const windows = isWindows();
		const { handle, shape, cut } = file;
		current = { handle, windows, lines: shape.lines };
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
		say("message", Words.field.ready(Tool.FILE_NAME));
		// the download's bytes: text mode adds a CR before each newline
		say("details", Logic.sizeLine(shape.numbered, file.length + (windows ? shape.newlines : 0)));
		say("count-note", Logic.countNote(answers.count, shape.numbered) || "");
		WaveView.setFile(handle);
		WaveView.draw();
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
		WaveView.setFile(null);
		WaveView.draw();
	}

	function showRefusal(run) {
		const message = new TextDecoder().decode(run.err).replace(/\n$/, "");
		showNoFile(message, Words.field.noFile(run.status), ANSWERS[run.refused - 1] || null);
	}

	async function runNow() {
		later.cancel();
		const at = edits;
		const answers = { phrase: $("phrase").value, count: $("count").value };
		const input = new TextEncoder().encode(answers.phrase + "\n" + answers.count + "\n");
		let run = null, failure = null;
		busy(+1);
		try {
			try {
				run = await Tool.run(input);
			} catch (e) {
				failure = e;
			}
			// null: a later run has ended this one
			if (at === edits && (failure !== null || run !== null))
				show(answers, run, failure);
		} finally {
			busy(-1);
		}
		// laid out in this task, not when the next frame begins: a large
		// file's preview takes some 3 ms, which the frame then finds done
		if (at === edits)
			void $("preview").offsetHeight;
	}

	function show(answers, run, failure) {
		say("copied", "");
		if (failure !== null)
			showNoFile(Words.field.toolFailed(failure), "", null);
		else if (run.status === 0 && run.file !== null)
			showFile(answers, run.file);
		else
			showRefusal(run);
		Dom.underWay("stale", false);
	}

	// What is shown no longer answers the fields: hidden until the next
	// run. The answers, a few KB, are kept at each key, for a reload.
	function edited() {
		edits++;
		Dom.store(STORE_KEY, { phrase: $("phrase").value, count: $("count").value });
		current = null;
		WaveView.setFile(null);
		Dom.underWay("stale", true);
		later.schedule(LIVE_DELAY_MS);
	}

	// Lines pasted or dropped, read as the console reads them: the field
	// would make their ends blanks before any input event.
	function receive(event, pasted) {
		if (!/[\r\n]/.test(pasted))
			return;
		event.preventDefault();
		const field = event.target;
		const text = Logic.pasteInto(field.value, field.selectionStart, field.selectionEnd, pasted);
		if (field.id === "count") {
			field.value = Logic.countLineOf(text) || "";
			say("paste-note", "");
		} else {
			const split = Logic.splitLines(text);
			field.value = split.phrase;
			if (split.count !== null)
				$("count").value = split.count;
			say("paste-note", Logic.pasteNote(split, pasted));
		}
		field.setSelectionRange(field.value.length, field.value.length);
		edited();
	}

	// The bytes of the file shown, from the Worker, or null once another
	// run has replaced it.
	async function fileBytes() {
		const shown = current;
		if (shown === null)
			return null;
		const bytes = await Tool.fileBytes(shown.handle);
		return current !== shown ? null : bytes;
	}

	async function copy(joined) {
		try {
			const lines = current === null ? 0 : current.lines;
			const bytes = await fileBytes();
			if (bytes === null)
				return;
			const whole = new TextDecoder().decode(bytes);
			const text = joined ? Logic.oneLine(whole) : whole;
			await navigator.clipboard.writeText(text);
			say("copied", joined ? Words.field.copiedOneLine(text.length)
				: Words.field.copied(lines));
		} catch (e) {
			say("copied", Words.field.copyFailed(e));
		}
	}

	$("form").addEventListener("submit", (event) => {
		event.preventDefault();
		edits++;
		runNow();
	});
	for (const id of ANSWERS) {
		$(id).addEventListener("input", () => {
			say("paste-note", "");
			edited();
		});
		$(id).addEventListener("paste", (e) => receive(e, e.clipboardData.getData("text/plain")));
		$(id).addEventListener("drop", (e) => receive(e, e.dataTransfer.getData("text/plain")));
	}
	$("download").addEventListener("click", async () => {
		const windows = current !== null && current.windows;
		const bytes = await fileBytes();
		if (bytes !== null)
			Dom.downloadBytes(windows ? Logic.withCrLf(bytes) : bytes, Tool.FILE_NAME);
	});
	$("copy").addEventListener("click", () => copy(false));
	$("copy-line").addEventListener("click", () => copy(true));

	// the answers of the last visit, and their file
	const kept = Dom.recall(STORE_KEY);
	if (kept && typeof kept.phrase === "string" && typeof kept.count === "string") {
		$("phrase").value = kept.phrase;
		$("count").value = kept.count;
		runNow();
	}
})(Tool, WaveView, Logic, Words, Dom);
