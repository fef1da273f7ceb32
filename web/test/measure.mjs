// How smoothly the web build plays: the autoplay tool plays title → day 1 → night 1 at the
// game's own pace on a canvas in Debian's Chromium, shown at twice its size as the page shows
// the game, and the times of its frames are printed.
//
//   node web/test/measure.mjs --site build-web/site --autoplay build-web/test-site [--frames FILE]
//
// Per frame: the period (from one frame's wait to the next: what the player sees, 33 ms when
// smooth), the work (from the end of one wait to the beginning of the next: the game's own
// code, the glue and the WebGL calls; the rest of the time is the browser's and idle) and how
// late each wait ended (the browser's timer and its other work).
import fs from 'node:fs';
import path from 'node:path';
import { launchChromium, serveSite } from './serve.mjs';

const options = { site: 'build-web/site', autoplay: 'build-web/test-site', frames: '' };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const scripts = ['title-start.txt', 'day1-opening.txt', 'day1-laptop.txt', 'night1-closet.txt'];

const served = await serveSite(path.resolve(options.site), path.resolve(options.autoplay));
const browser = await launchChromium();
let exit = 1;
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1600, height: 1000 });
  const started = Date.now();
  await page.goto(`${served.url}autoplay/autoplay.html?real-time&${scripts.join('&')}`, { waitUntil: 'load' });
  await page.waitForFunction('window.autoplayExit !== undefined', { timeout: 900000, polling: 1000 });
  exit = await page.evaluate('window.autoplayExit');
  const output = await page.evaluate('window.autoplayOutput');
  const waits = await page.evaluate('Module.frameWaits.slice()');
  if (exit !== 0) console.log(output.join('\n'));

  // Waits as [began, asked for, resumed]: a frame's work runs from one resume to the next wait.
  const periods = [], work = [], late = [];
  for (let i = 3; i + 2 < waits.length; i += 3) {
    periods.push(waits[i] - waits[i - 3]);
    work.push(waits[i] - waits[i - 1]);
    late.push(waits[i + 2] - waits[i] - waits[i + 1]);
  }
  // --frames FILE: one line per frame, to look for what a slow one was doing.
  if (options.frames) {
    fs.writeFileSync(options.frames, 'frame\tperiod\twork\tlate\n' +
      periods.map((period, k) => `${k + 1}\t${period.toFixed(1)}\t${work[k].toFixed(1)}\t${late[k].toFixed(1)}`).join('\n') + '\n');
  }
  const sorted = (list) => [...list].sort((a, b) => a - b);
  const at = (list, q) => list[Math.min(list.length - 1, Math.floor(q * list.length))].toFixed(1);
  const p = sorted(periods), w = sorted(work), l = sorted(late);
  const total = (list) => list.reduce((a, b) => a + b, 0);
  console.log(`played in ${((Date.now() - started) / 1000).toFixed(0)} s, exit ${exit}`);
  console.log(output.filter((line) => /^frame times|^ok after/.test(line)).join('\n'));
  console.log(`waits: ${p.length} frames; period median ${at(p, 0.5)} ms, p95 ${at(p, 0.95)} ms, ` +
              `p99 ${at(p, 0.99)} ms, longest ${at(p, 1)} ms; work median ${at(w, 0.5)} ms, ` +
              `p95 ${at(w, 0.95)} ms, longest ${at(w, 1)} ms; waits ending late by median ${at(l, 0.5)} ms, p95 ${at(l, 0.95)} ms; ` +
              `the game's share of the time ${(100 * total(work) / total(periods)).toFixed(0)} %`);
} finally {
  await browser.close();
  served.close();
}
process.exit(exit === 0 ? 0 : 1);
