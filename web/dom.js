// What the page's views share of the document and the browser: finding an
// element, setting a text for the live regions, keeping answers between
// visits, a call put off until typing pauses, and a download. Takes
// nothing from the other scripts; defines Dom.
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
	// replacing one that was waiting; cancel drops it.
	function deferred(fn) {
		let timer = null;
		return {
			schedule(ms) {
				clearTimeout(timer);
				timer = setTimeout(fn, ms);
			},
			cancel() {
				clearTimeout(timer);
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

	return { $, say, store, recall, deferred, downloadBytes };
})();
