// What the page's views share of the document and the browser: finding an
// element, setting a text for the live regions, the work under way,
// keeping answers between visits, a call put off until typing pauses, and
// a download. Takes nothing from the other scripts; defines Dom.
"use strict";

const Dom = (() => {
	function $(id) {
		return document.getElementById(id);
	}

	// Sets a text only when it changes, so that a live region announces what
	// changed and not every pause in typing.
	function say(id, text) {
		if ($(id).textContent !== text)
			$(id).textContent = text;
	}

	// The page's work under way, each a class of <body> while it lasts:
	// "running" while the tool runs, "stale" from an edit of the answers to
	// their run, "wave-stale" until the waveform is drawn (the style sheet
	// hides what is stale). With none left, <body data-run="finished">: the
	// one sign that the tests and the benchmark wait for.
	const UNDER_WAY = ["running", "stale", "wave-stale"];

	function underWay(work, on) {
		const body = document.body;
		body.classList.toggle(work, on);
		if (UNDER_WAY.some((w) => body.classList.contains(w)))
			delete body.dataset.run;
		else
			body.dataset.run = "finished";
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

	// fn, called later: schedule(ms) puts the call off to ms from now,
	// replacing one that was waiting; cancel drops it; flush makes a
	// waiting call now.
	function deferred(fn) {
		let timer = null;
		const cancel = () => {
			clearTimeout(timer);
			timer = null;
		};
		return {
			schedule(ms) {
				clearTimeout(timer);
				timer = setTimeout(() => {
					timer = null;
					fn();
				}, ms);
			},
			cancel,
			flush() {
				if (timer !== null) {
					cancel();
					fn();
				}
			},
		};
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

	return { $, say, underWay, store, recall, deferred, downloadBytes };
})();
