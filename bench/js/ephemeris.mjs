// The satellite.js side of bench/ephemeris_vs_js.sh: what `kalviro ephemeris`
// does, row for row — propagate, sub-satellite point, the observer's look
// angles and range rate — written as the same CSV columns to stdout.
// Usage: node ephemeris.mjs TLE_FILE NAME "YYYY-MM-DD HH:MM:SS" STEP_S COUNT LAT,LON,ELEV_M
import { readFileSync } from 'node:fs';
import {
  degreesLat, degreesLong, ecfToLookAngles, eciToEcf, eciToEcfVelocity, eciToGeodetic, geodeticToEcf, gstime,
  sgp4, twoline2satrec,
} from 'satellite.js';

const [tlePath, name, startText, stepText, countText, observerText] = process.argv.slice(2);
const lines = readFileSync(tlePath, 'utf8').split(/\r?\n/);
const at = lines.findIndex((l) => l.trim() === name);
if (at < 0) throw new Error(`${name} not in ${tlePath}`);
const satrec = twoline2satrec(lines[at + 1], lines[at + 2]);
const [lat, lon, elevM] = observerText.split(',').map(Number);
const observer = { latitude: (lat * Math.PI) / 180, longitude: (lon * Math.PI) / 180, height: elevM / 1000 };
const observerEcf = geodeticToEcf(observer);
const startMs = Date.parse(startText.replace(' ', 'T') + 'Z');
const stepS = Number(stepText);
const count = Number(countText);

const out = ['utc,jd,x_km,y_km,z_km,vx_km_s,vy_km_s,vz_km_s,lat_deg,lon_deg,alt_km,az_deg,el_deg,range_km,range_rate_km_s\n'];
let pending = 0;
const f = (v) => v.toFixed(9);
for (let k = 0; k < count; ++k) {
  const ms = startMs + k * stepS * 1000;
  const jd = ms / 86400000 + 2440587.5;
  const minutes = (jd - satrec.jdsatepoch) * 1440;
  const pv = sgp4(satrec, minutes);
  if (!pv || !pv.position) throw new Error(`no position at row ${k}`);
  const gmst = gstime(jd);
  const geo = eciToGeodetic(pv.position, gmst);
  const ecf = eciToEcf(pv.position, gmst);
  const vEcf = eciToEcfVelocity(pv.position, pv.velocity, gmst);
  const look = ecfToLookAngles(observer, ecf);
  const dx = ecf.x - observerEcf.x, dy = ecf.y - observerEcf.y, dz = ecf.z - observerEcf.z;
  const rangeRate = (dx * vEcf.x + dy * vEcf.y + dz * vEcf.z) / look.rangeSat;
  const utc = new Date(ms).toISOString().replace('T', ' ').replace('Z', '');
  out.push(
    `${utc},${f(jd)},${f(pv.position.x)},${f(pv.position.y)},${f(pv.position.z)},${f(pv.velocity.x)},` +
      `${f(pv.velocity.y)},${f(pv.velocity.z)},${f(degreesLat(geo.latitude))},${f(degreesLong(geo.longitude))},` +
      `${f(geo.height)},${f((look.azimuth * 180) / Math.PI)},${f((look.elevation * 180) / Math.PI)},` +
      `${f(look.rangeSat)},${f(rangeRate)}\n`,
  );
  if (++pending === 10000) {
    process.stdout.write(out.join(''));
    out.length = 0;
    pending = 0;
  }
}
process.stdout.write(out.join(''));
