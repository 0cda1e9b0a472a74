// The satellite.js side of bench/sgp4_bench.cpp: the same near-earth sets and
// times, timed the same way (the median of several rounds, nanoseconds per item).
// Prints one JSON line. Usage: node sgp4_bench.mjs FIXTURE
import { readFileSync } from 'node:fs';
import { eciToGeodetic, gstime, sgp4, twoline2satrec } from 'satellite.js';

const kNearEarthMinRevPerDay = 1440 / 225; // periods below 225 minutes
const kRounds = 15;
const kTrackSteps = 420;
const kTrackStepMin = 1;

function readSets(path) {
  const lines = readFileSync(path, 'utf8').split('\n');
  const sets = [];
  for (let i = 0; i < lines.length; ++i) {
    if (lines[i].startsWith('SET ')) {
      const line1 = lines[i + 1];
      const line2 = lines[i + 2];
      if (Number(line2.substring(52, 63)) > kNearEarthMinRevPerDay) sets.push([line1, line2]);
    }
  }
  return sets;
}

// The median of the rounds, as the C++ side quotes the median repetition.
function median(items, fn) {
  const times = [];
  let sink = 0;
  for (let round = 0; round < kRounds; ++round) {
    const start = process.hrtime.bigint();
    sink += fn();
    times.push(Number(process.hrtime.bigint() - start) / items);
  }
  times.sort((a, b) => a - b);
  return [times[Math.floor(times.length / 2)], sink];
}

const sets = readSets(process.argv[2]);
const satrecs = sets.map(([l1, l2]) => twoline2satrec(l1, l2));
const times = satrecs.map((_, i) => ((i * 977) % 5760) - 1440);

const [initNs] = median(sets.length, () => {
  let s = 0;
  for (const [l1, l2] of sets) s += twoline2satrec(l1, l2).no;
  return s;
});

// As bench/sgp4_bench.cpp: one set at 64 successive times, then the next set.
const kCallsPerSet = 64;
const [propagateNs] = median(satrecs.length * kCallsPerSet, () => {
  let s = 0;
  for (let i = 0; i < satrecs.length; ++i) {
    for (let k = 0; k < kCallsPerSet; ++k) {
      const pv = sgp4(satrecs[i], times[i] + k);
      if (pv && pv.position) s += pv.position.x;
    }
  }
  return s;
});

const trackSets = satrecs.slice(0, 100);
const [trackNs, trackSink] = median(trackSets.length, () => {
  let s = 0;
  for (const satrec of trackSets) {
    for (let k = 0; k < kTrackSteps; ++k) {
      const minutes = k * kTrackStepMin;
      const pv = sgp4(satrec, minutes);
      if (!pv || !pv.position) continue;
      // satellite.js 7.2 keeps the whole epoch in jdsatepoch (no jdsatepochF).
      const gmst = gstime(satrec.jdsatepoch + minutes / 1440);
      s += eciToGeodetic(pv.position, gmst).longitude;
    }
  }
  return s;
});

if (!Number.isFinite(trackSink)) throw new Error('the track pass computed ' + trackSink);
console.log(JSON.stringify({ sets: sets.length, init_ns: initNs, propagate_ns: propagateNs, track_pass_ns: trackNs }));
