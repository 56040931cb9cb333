// ngspice's printed samples, read as the waveform they describe: rows of
// a time and its columns' values, linear between ngspice's own time
// points, which hold every corner of a PWL source. Shared by the tests that
// judge the page by ngspice.
"use strict";

// The value of column c (1 unless given) at time t; before the first and
// after the last time point, the value there.
function at(samples, t, c = 1) {
	let lo = 0, hi = samples.length - 1;
	if (t <= samples[0][0])
		return samples[0][c];
	if (t >= samples[hi][0])
		return samples[hi][c];
	while (hi - lo > 1) {
		const mid = (lo + hi) >> 1;
		if (samples[mid][0] <= t)
			lo = mid;
		else
			hi = mid;
	}
	const [t0, t1] = [samples[lo][0], samples[hi][0]];
	if (t1 === t0)
		return samples[hi][c];
	return samples[lo][c] + (samples[hi][c] - samples[lo][c]) * (t - t0) / (t1 - t0);
}

module.exports = { at };
