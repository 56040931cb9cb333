// What the page's views share of the document and the browser: elements,
// the live regions' texts, the work under way, storage, a call put off,
// a download. Takes nothing from the other scripts; defines Dom.
"use strict";

const Dom = (() => {
	function $(id) {
		return document.getElementById(id);
	}

	// a live region announces each change: an unchanged text is not set again
	function say(id, text) {
		if ($(id).textContent !== text)
			$(id).textContent = text;
	}

	// Each a class of <body> while it lasts ("stale": from an edit of the
	// answers to their run; "params-typed": from an edit of the parameters
	// to their reading, with nothing drawn), which the style sheet hides but
	// for "params-typed"; with none left, <body data-run="finished">, which
	// the tests and the benchmark wait for.
	const UNDER_WAY = ["running", "stale", "wave-stale", "params-typed"];

	function underWay(work, on) {
		const body = document.body;
		body.classList.toggle(work, on);
		if (UNDER_WAY.some((w) => body.classList.contains(w)))
			delete body.dataset.run;
		else
			body.dataset.run = "finished";
	}

	function store(key, value) {
		try {
			localStorage.setItem(key, JSON.stringify(value));
		} catch (e) {
			// a browser that keeps nothing for files opened from disk
		}
	}

	// null when nothing readable was kept
	function recall(key) {
		try {
			return JSON.parse(localStorage.getItem(key) || "null");
		} catch (e) {
			return null;
		}
	}

	// fn, put off by schedule(ms) (the last call wins), dropped by cancel,
	// made at once by flush if it was waiting.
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
