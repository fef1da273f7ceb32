// Plays the web build in Debian's Chromium with real mouse events and compares what the page
// shows with what the native build draws from the same data (its autoplay tool's screenshots).
//
//   node web/test/run.mjs --site build-web/site --autoplay build-web/test-site --game build/game
//                         [--shots DIR]
//
// The site is served from a loopback server of its own, and the autoplay tool built for the
// browser (test-site/autoplay.html) beside it under /autoplay/, so that both use the same
// IndexedDB; the browser never downloads anything.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchChromium, serveSite } from './serve.mjs';

const options = { site: 'build-web/site', autoplay: 'build-web/test-site', game: 'build/game', shots: '' };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const site = path.resolve(options.site);
const autoplaySite = path.resolve(options.autoplay);
const game = path.resolve(options.game);
const scripts = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../tools/autoplay/scripts');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'mirelune-web-test-'));
const shots = options.shots ? path.resolve(options.shots) : path.join(work, 'shots');
fs.mkdirSync(shots, { recursive: true });

// The game is 800x480; the page shows it at twice that size (its picture fills the window).
const W = 800, H = 480, SCALE = 2;

// ---- references from the native build -------------------------------------------------------

// Runs the native autoplay tool on `steps` (script files or lines) in `folder`; its screenshots
// go to `folder`/shots.
function autoplay(folder, language, steps) {
  fs.mkdirSync(path.join(folder, 'home'), { recursive: true });
  if (!fs.existsSync(path.join(folder, 'data'))) fs.symlinkSync(path.join(game, 'data'), path.join(folder, 'data'));
  const files = steps.map((step, i) => {
    if (step.endsWith('.txt')) return path.join(scripts, step);
    const file = path.join(folder, `steps-${i}.txt`);
    fs.writeFileSync(file, step.trim().split('\n').map((l) => l.trim()).join('\n') + '\n');
    return file;
  });
  const run = spawnSync(path.join(game, 'mirelune-autoplay'), ['--dir', folder, '--shots', path.join(folder, 'shots'), ...files], {
    env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy', LANG: `${language}.UTF-8`,
           LC_ALL: '', LC_MESSAGES: '', HOME: path.join(folder, 'home'), XDG_CONFIG_HOME: path.join(folder, 'home') },
    encoding: 'utf8',
  });
  if (run.status !== 0) throw new Error(`native autoplay failed in ${folder}:\n${run.stderr}`);
  return (name) => fs.readFileSync(path.join(folder, 'shots', name));
}

const titleSteps = 'until screen Title 5\nframes 45\nscreenshot title.png';
const startSteps = `${titleSteps}\nclick 225 125\nexpect stage Stage1Daytime\nframes 100\nscreenshot day1.png`;
const ja = autoplay(path.join(work, 'ja'), 'ja_JP', [startSteps]);
const en = autoplay(path.join(work, 'en'), 'en_US', [`language en\n${startSteps}`]);
// Night 1 played to its end; its save offers day 2 through Continue.
const nightScripts = ['title-start.txt', 'day1-opening.txt', 'day1-laptop.txt', 'night1-closet.txt'];
const nightFolder = path.join(work, 'night');
autoplay(nightFolder, 'ja_JP', nightScripts);
const afterNight = autoplay(nightFolder, 'ja_JP', [`${titleSteps}\nclick 225 225\nexpect screen StageSelect\nframes 45\nscreenshot select.png`]);

// ---- the site, served on loopback ----------------------------------------------------------

const served = await serveSite(site, autoplaySite);
const url = served.url;
const browser = await launchChromium();

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

// Decodes PNGs in the browser and measures how far two pictures of the game are apart: the
// share of pixels whose colour differs by more than a little in any channel, over the whole
// picture or an area of it (game pixels). The page's screenshot is at SCALE; every SCALE-th
// pixel is compared.
const decoder = await browser.newPage();
const WHOLE = { x: 0, y: 0, w: W, h: H };
// The title's four buttons, where the two languages differ.
const BUTTONS = { x: 150, y: 100, w: 150, h: 340 };
async function difference(pagePng, nativePng, area = WHOLE) {
  return decoder.evaluate(async (a, b, w, h, scale, area) => {
    async function pixels(base64, width, height) {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const canvas = new OffscreenCanvas(width, height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, width, height).data;
    }
    const p = await pixels(a, w * scale, h * scale), n = await pixels(b, w, h);
    let differing = 0;
    for (let y = area.y; y < area.y + area.h; y++) {
      for (let x = area.x; x < area.x + area.w; x++) {
        const i = (y * scale * w * scale + x * scale) * 4, j = (y * w + x) * 4;
        if (Math.abs(p[i] - n[j]) > 24 || Math.abs(p[i + 1] - n[j + 1]) > 24 || Math.abs(p[i + 2] - n[j + 2]) > 24) differing++;
      }
    }
    return differing / (area.w * area.h);
  }, pagePng.toString('base64'), nativePng.toString('base64'), W, H, SCALE, area);
}

// A page in a browser of `language`, at the size that shows the game at SCALE.
async function openPage(language) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument((language) => {
    Object.defineProperty(Navigator.prototype, 'language', { get: () => language });
    Object.defineProperty(Navigator.prototype, 'languages', { get: () => [language] });
  }, language);
  await page.setViewport({ width: W * SCALE, height: H * SCALE });
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  return page;
}

async function load(page, query = '') {
  const started = Date.now();
  await page.goto(url + query, { waitUntil: 'load' });
  await page.waitForFunction('window.mireluneReady || window.mireluneRefused', { timeout: 60000 });
  return Date.now() - started;
}

// Clicks where the game's point (x, y) is shown, as a person would: move, press, release.
async function click(page, x, y) {
  const box = await (await page.$('#canvas')).boundingBox();
  await page.mouse.move(box.x + (x + 0.5) * SCALE, box.y + (y + 0.5) * SCALE);
  await page.mouse.down();
  await new Promise((r) => setTimeout(r, 80));
  await page.mouse.up();
}

// Waits until the canvas shows `reference` (within 2% of its pixels: the page's picture moves
// on while it is taken, and a fade may be under way); keeps the nearest screenshot as `name`
// (and for titleIn) and returns its difference.
async function waitForPicture(page, reference, name, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  let best = 1;
  while (Date.now() < until) {
    const shot = await (await page.$('#canvas')).screenshot();
    const d = await difference(shot, reference);
    if (d < best) [best, bestShot] = [d, shot];
    if (best < 0.02) break;
    await new Promise((r) => setTimeout(r, 250));
  }
  fs.writeFileSync(path.join(shots, name), bestShot);
  return best;
}

let bestShot = null;
// The last title screenshot's buttons are clearly nearer to `language`'s than to the other's
// (the other language's labels differ in some 4.5% of the area's pixels; the text's edges may
// differ a little from the native build's in either).
async function titleIn(language) {
  const right = await difference(bestShot, (language === 'en' ? en : ja)('title.png'), BUTTONS);
  const wrong = await difference(bestShot, (language === 'en' ? ja : en)('title.png'), BUTTONS);
  check(right + 0.01 < wrong, `the title's buttons are in ${language === 'en' ? 'English' : 'Japanese'} ` +
        `(${(right * 100).toFixed(1)}% of their pixels differ from the ${language} picture, ${(wrong * 100).toFixed(1)}% from the other)`);
}

try {
  // Japanese: the start screen, the title, a click on はじめから starts day 1.
  const page = await openPage('ja-JP');
  const loadMs = await load(page);
  check(await page.$eval('#prompt', (e) => e.textContent) === 'クリックしてはじめる', 'the start screen asks for a click, in Japanese');
  await page.mouse.click(W, H);
  const clickedAt = Date.now();
  const title = await waitForPicture(page, ja('title.png'), 'web-title-ja.png');
  const titleMs = Date.now() - clickedAt;
  check(title < 0.02, `the title shows as the native build draws it (${(title * 100).toFixed(1)}% of pixels differ)`);
  await titleIn('ja');
  const sound = await page.evaluate('(Module.SDL2 || {}).audioContext && [Module.SDL2.audioContext.state, !!(Module.SDL2.audio || {}).scriptProcessorNode]');
  check(sound && sound[0] === 'running' && sound[1], `the sound plays from the first click (audio context ${sound && sound[0]}, SDL's output ${sound && sound[1] ? 'open' : 'missing'})`);
  await click(page, 225, 125);
  const day1 = await waitForPicture(page, ja('day1.png'), 'web-day1-ja.png');
  check(day1 < 0.02, `a click on はじめから starts day 1 (${(day1 * 100).toFixed(1)}% of pixels differ)`);

  // A second tab of the same game is refused while the first plays.
  const second = await page.browserContext().newPage();
  await second.goto(url, { waitUntil: 'load' });
  await second.waitForFunction('window.mireluneRefused || window.mireluneReady', { timeout: 30000 });
  check(/another tab/.test(await second.evaluate('window.mireluneRefused || ""')) ||
        /別のタブ/.test(await second.evaluate('window.mireluneRefused || ""')), 'a second tab is refused with a message');
  await second.close();

  // Night 1 played in the browser by the autoplay tool (the scripts check that its save marks
  // night 1 survived); the game's page, loaded again, reads that save back from IndexedDB and
  // Continue offers day 2.
  await page.goto('about:blank');
  const player = await page.browserContext().newPage();
  const nightStarted = Date.now();
  await player.goto(`${url}autoplay/autoplay.html?${nightScripts.join('&')}`, { waitUntil: 'load' });
  await player.waitForFunction('window.autoplayExit !== undefined && !Module.keepingFiles()', { timeout: 600000, polling: 1000 });
  const exit = await player.evaluate('window.autoplayExit');
  const output = await player.evaluate('window.autoplayOutput.join("\\n")');
  check(exit === 0, `night 1 played by the autoplay tool in the browser (${((Date.now() - nightStarted) / 1000).toFixed(0)} s)` +
        (exit === 0 ? '' : `: exit ${exit}\n${output}`));
  await player.close();
  await load(page);
  await page.mouse.click(W, H);
  const titleAfter = await waitForPicture(page, afterNight('title.png'), 'web-title-after-night1.png');
  check(titleAfter < 0.02, `after a reload the title offers Continue (${(titleAfter * 100).toFixed(1)}% of pixels differ)`);
  await click(page, 225, 225);
  const select = await waitForPicture(page, afterNight('select.png'), 'web-continue-day2.png');
  check(select < 0.02, `Continue offers day 2 (${(select * 100).toFixed(1)}% of pixels differ)`);
  await page.browserContext().close();

  // English: the start screen and the game's lines in English.
  const english = await openPage('en-US');
  await load(english);
  check(await english.$eval('#prompt', (e) => e.textContent) === 'Click to play', 'the start screen asks for a click, in English');
  await english.mouse.click(W, H);
  const titleEn = await waitForPicture(english, en('title.png'), 'web-title-en.png');
  check(titleEn < 0.02, `an English browser gets the English title (${(titleEn * 100).toFixed(1)}% of pixels differ)`);
  await titleIn('en');
  // A tap on a touch screen is a click.
  const box = await (await english.$('#canvas')).boundingBox();
  await english.touchscreen.tap(box.x + 225.5 * SCALE, box.y + 125.5 * SCALE);
  const day1En = await waitForPicture(english, en('day1.png'), 'web-day1-en.png');
  check(day1En < 0.02, `a tap on New game starts day 1 (${(day1En * 100).toFixed(1)}% of pixels differ)`);
  await english.browserContext().close();

  // What it costs, for the record (frame times: web/test/measure.mjs).
  console.log(`measure: page load to ready ${loadMs} ms; click to title ${titleMs} ms; ` +
              `bytes served ${served.bytesServed()}`);
  console.log(`screenshots in ${shots}`);
} finally {
  await browser.close();
  served.close();
}
if (failures) {
  console.log(`${failures} browser check(s) failed`);
  process.exit(1);
}
