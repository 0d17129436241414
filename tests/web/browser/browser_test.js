#!/usr/bin/env node
// The page in a real browser: headless Chromium (WebGL through SwiftShader)
// driven by puppeteer-core, the page served on 127.0.0.1 by our own server.
//   node browser_test.js --page DIR --serve web-serve.js --shaadi NATIVE_BIN
// It opens the page and waits for the first frame, compares the splash with
// the native offscreen renderer's picture of the same moment, taps the play
// button with the mouse and reaches the level map, unlocks a level's video
// with touches, reloads and finds the unlock kept, plays a level with
// touches, reloads offline to a playing game, and lets ?autoplay play the
// whole game. Any console error, failed request or missing asset fails it.
// Prints "SKIPPED: ..." (and exits 0) when the page or the driver is missing,
// or unless SHAADI_BROWSER_TEST is set: it takes minutes.
'use strict';
const { spawn, execFileSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');

function option(name, fallback) {
  const i = process.argv.indexOf('--' + name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}
const PAGE = path.resolve(option('page', 'build/web/page'));
const SERVE = path.resolve(option('serve', path.join(__dirname, '../../../tools/web-serve.js')));
const SHAADI = option('shaadi', '');
const AUTOPLAY_LIMIT_S = Number(option('autoplay-limit', '1200'));

// Asked for (make test-web), a missing piece is a failure, not a skip.
function skip(why) {
  if (process.env.SHAADI_BROWSER_TEST) {
    console.log('FAILED: ' + why);
    process.exit(1);
  }
  console.log('SKIPPED: ' + why);
  process.exit(0);
}

// puppeteer-core comes from our npm cache (tools/web-test-deps), keyed on
// the lock file, so that the checkout holds no node_modules.
function npmDir() {
  if (process.env.SHAADI_NPM_DIR) return process.env.SHAADI_NPM_DIR;
  const lock = fs.readFileSync(path.join(__dirname, 'package-lock.json'));
  const key = crypto.createHash('sha256').update(lock).digest('hex').slice(0, 16);
  const cache = process.env.SHAADI_WEB_CACHE ||
                path.join(process.env.XDG_CACHE_HOME || path.join(os.homedir(), '.cache'),
                          'shaadi-web');
  return path.join(cache, 'npm-' + key);
}

function chromium() {
  if (process.env.SHAADI_CHROMIUM) return process.env.SHAADI_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const f = path.join(dir, name);
      if (fs.existsSync(f)) return f;
    }
  }
  return '';
}

if (!process.env.SHAADI_BROWSER_TEST) {
  skip('the browser test runs in make test-web (or set SHAADI_BROWSER_TEST=1)');
}
if (!fs.existsSync(path.join(PAGE, 'index.html'))) skip('no page at ' + PAGE + ' (make web)');
let puppeteer;
try {
  puppeteer = require(path.join(npmDir(), 'node_modules', 'puppeteer-core'));
} catch (e) {
  skip('no puppeteer-core in ' + npmDir() + ' (make test-web installs it)');
}
const BROWSER = chromium();
if (!BROWSER) skip('no chromium on PATH (make test-web installs it)');
if (!SHAADI || !fs.existsSync(SHAADI)) skip('no native shaadi binary given');

// --- what the page shows ---------------------------------------------------------

const problems = [];
function problem(what) {
  problems.push(what);
  console.log('PROBLEM: ' + what);
}
function check(ok, what) {
  if (!ok) problem(what);
  return ok;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function dump(page) {
  return page.evaluate(() =>
    typeof Module !== 'undefined' && Module.shaadiDump && Module.calledRun ? Module.shaadiDump()
                                                                           : null);
}

function* nodes(n) {
  if (!n) return;
  yield n;
  for (const c of n.children || []) yield* nodes(c);
}
function find(d, test) {
  for (const n of nodes(d && d.tree)) {
    if (test(n)) return n;
  }
  return null;
}
const byImage = (image) => (n) => n.image === image;
// On screen: visible all the way up is not in the dump, but an unseen node
// is parked far away or scaled to nothing.
function onScreen(d, n) {
  const [x0, y0, x1, y1] = n.world;
  return n.visible && n.opacity > 0 && x1 - x0 > 1 && y1 - y0 > 1 && x0 >= -1 &&
         x1 <= d.tree.width + 1 && y0 >= -1 && y1 <= d.tree.height + 1;
}

async function until(page, test, seconds, what, quiet = false) {
  const end = Date.now() + seconds * 1000;
  let d = null;
  while (Date.now() < end) {
    d = await dump(page);
    if (d && test(d)) return d;
    await sleep(100);
  }
  if (!quiet) problem(`${what}: not within ${seconds} s (scene ${d ? d.scene : 'none'})`);
  return null;
}

// A design point (origin bottom-left) in the page's CSS pixels.
async function toPage(page, d, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return {
    x: r.left + (x * r.width) / d.tree.width,
    y: r.top + ((d.tree.height - y) * r.height) / d.tree.height,
  };
}
function centre(n) {
  return { x: (n.world[0] + n.world[2]) / 2, y: (n.world[1] + n.world[3]) / 2 };
}

// Taps `pick(dump)` (a node) until `done(dump)` holds: a scene may not take
// touches for a while after it appears, as a person would find.
async function tapUntil(page, how, pick, done, seconds, what) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const d = await dump(page);
    const n = d && pick(d);
    if (n && onScreen(d, n)) {
      const c = centre(n);
      const p = await toPage(page, d, c.x, c.y);
      if (how === 'mouse') {
        await page.mouse.click(p.x, p.y, { delay: 40 });
      } else {
        await page.touchscreen.touchStart(p.x, p.y);
        await sleep(40);
        await page.touchscreen.touchEnd();
      }
      const after = await until(page, done, 1.5, what, true);
      if (after) return after;  // else not yet: tap again
    } else {
      await sleep(100);
    }
  }
  problem(`${what}: not within ${seconds} s`);
  return null;
}

// The two pictures' difference: mean over the channels, and the share of
// pixels where some channel differs by more than 40.
async function compare(page, a, b) {
  return page.evaluate(async (a, b) => {
    async function pixels(url) {
      const img = new Image();
      img.src = url;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return { w: img.width, h: img.height, px: g.getImageData(0, 0, img.width, img.height).data };
    }
    const x = await pixels(a), y = await pixels(b);
    if (x.w !== y.w || x.h !== y.h) return { size: `${x.w}x${x.h} vs ${y.w}x${y.h}` };
    let sum = 0, off = 0;
    for (let i = 0; i < x.px.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; ++k) {
        const diff = Math.abs(x.px[i + k] - y.px[i + k]);
        sum += diff;
        worst = Math.max(worst, diff);
      }
      if (worst > 40) ++off;
    }
    const n = x.px.length / 4;
    return { mean: sum / (3 * n), off: off / n };
  }, a, b);
}

function nativeSplash(dir, seconds) {
  const script = path.join(dir, 'splash.txt');
  const png = path.join(dir, 'splash.png');
  fs.writeFileSync(script, `advance ${seconds}\nscreenshot ${png}\n`);
  execFileSync(SHAADI, ['--headless', '--offscreen', '--quiet', '--window', '768x1024', '--script',
                        script], { stdio: ['ignore', 'ignore', 'inherit'] });
  return 'data:image/png;base64,' + fs.readFileSync(png).toString('base64');
}

// --- the run -------------------------------------------------------------------------

async function serve() {
  const server = spawn(process.execPath, [SERVE, PAGE, '--port', '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const address = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (b) => {
      text += b;
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(text);
      if (m) resolve(m[0]);
    });
    server.on('exit', (c) => reject(new Error('web-serve exited with ' + c)));
  });
  return { server, address };
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'shaadi-browser-'));
  const { server, address } = await serve();
  const flags = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--autoplay-policy=no-user-gesture-required',
  ];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: BROWSER,
    headless: true,
    userDataDir: path.join(work, 'profile'),
    args: flags,
    defaultViewport: { width: 768, height: 1024, deviceScaleFactor: 1, hasTouch: true },
  });
  const figures = {};
  // A browser that dies fails the run at once, not at the next time limit.
  let gone;
  const disconnected = new Promise((resolve) => { gone = resolve; });
  browser.on('disconnected', () => gone('the browser went away'));
  try {
    const page = await browser.newPage();
    page.on('error', (e) => gone('the page crashed: ' + e.message));
    let offline = false;
    page.on('console', (m) => {
      const t = m.text();
      if (m.type() === 'error') problem('console error: ' + t);
      if (/^autoplay /.test(t)) problem(t);
      if (/^shaadi: /.test(t) && !/no offline copy/.test(t)) console.log('page: ' + t);
    });
    page.on('pageerror', (e) => problem('page error: ' + e.message));
    page.on('requestfailed', (r) => {
      if (!offline) problem(`request failed: ${r.url()} (${r.failure() && r.failure().errorText})`);
    });
    page.on('response', (r) => {
      if (r.status() >= 400) problem(`HTTP ${r.status()}: ${r.url()}`);
    });
    await page.evaluateOnNewDocument(() => { window.shaadiCaptureFirstFrame = true; });
    const noMissing = (d, where) =>
      check(d && d.missingAssets.length === 0,
            `missing assets ${where}: ${d ? d.missingAssets.join(' ') : '(no dump)'}`);

    // The first frame, and the splash as the native renderer draws it.
    await page.goto(address, { waitUntil: 'load' });
    await page.waitForFunction(() => window.shaadiFirstFrameMs !== undefined, { timeout: 30000 });
    figures.firstFrameMs = Math.round(await page.evaluate(() => window.shaadiFirstFrameMs));
    const first = await page.evaluate(() => window.shaadiFirstFramePng);
    const diff = await compare(page, first, nativeSplash(work, 1 / 60));
    figures.splash = diff;
    check(diff.mean !== undefined && diff.mean < 3 && diff.off < 0.01,
          'the splash differs from the native one: ' + JSON.stringify(diff));

    // The play button, by mouse, leads to the map.
    await until(page, (d) => d.scene === 'MainScreen', 15, 'the main menu');
    let d = await tapUntil(page, 'mouse', (d) => find(d, byImage('MS_play-button.png')),
                           (d) => d.scene === 'LevelScreen', 20, 'the level map from the play button');
    noMissing(d, 'on the map');

    // A locked level's video, by touch: the unlock is stored.
    const lockedCard = (d) => find(d, (n) => /^Level\d+\.png$/.test(n.image || '') &&
                                   onScreen(d, n) && (n.children || []).some((b) =>
                                     b.image === 'video-button.png' && b.opacity === 255));
    const nextArrow = (d) => find(d, (n) => n.image === 'setting_next.png' && centre(n).x > 600);
    // The map shows a card a page: on to the first locked one.
    for (let turn = 0; turn < 4 && d && !lockedCard(d); ++turn) {
      const shown = (d) => find(d, (n) => /^Level\d+\.png$/.test(n.image || '') && onScreen(d, n));
      const before = shown(d) && shown(d).image;
      d = await tapUntil(page, 'touch', nextArrow,
                         (d) => shown(d) && shown(d).image !== before && shown(d).scaleX === 1, 10,
                         'the map\'s next page') || d;
    }
    let lockKey = '';
    d = await tapUntil(page, 'touch', lockedCard,
                       (d) => { const w = find(d, byImage('VideoButton1.png'));
                                return w && onScreen(d, w); }, 15, 'the video popup');
    if (d) {
      d = await tapUntil(page, 'touch', (d) => find(d, byImage('VideoButton1.png')),
                         (d) => Object.keys(d.store).some((k) => /^VideoLock_/.test(k) &&
                                                               d.store[k] === true),
                         15, 'an unlock in the store');
      if (d) lockKey = Object.keys(d.store).find((k) => /^VideoLock_/.test(k));
    }
    await sleep(500);  // the store's copy reaches the browser's storage

    // Reloaded, the unlock is still there.
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.shaadiFirstFrameMs !== undefined, { timeout: 30000 });
    figures.firstFrameAgainMs = Math.round(await page.evaluate(() => window.shaadiFirstFrameMs));
    d = await dump(page);
    check(lockKey && d && d.store[lockKey] === true,
          `the unlock ${lockKey || '(none made)'} is lost after a reload: ${JSON.stringify(d && d.store)}`);

    // A level played by touch: the car decorated, its celebration and next.
    await page.goto(address + '?scene=CarView', { waitUntil: 'load' });
    await until(page, (d) => d.scene === 'CarView', 20, 'the car level');
    const carIs = (image) => (d) => !!find(d, byImage(image));
    d = await tapUntil(page, 'touch', (d) => find(d, byImage('Car_PanelThumb1.png')),
                       (d) => !carIs('Car_UseCar0.png')(d), 20, 'a car chosen by touch');
    d = await tapUntil(page, 'touch', (d) => find(d, byImage('Car_PanelThumb2.png')),
                       (d) => !carIs('Car_Decoration4.png')(d), 20, 'a decoration chosen by touch');
    d = await until(page, (d) => {
      const next = find(d, byImage('setting_next.png'));
      return next && next.scaleX > 0.5 && next.opacity === 255 &&
             find(d, (n) => n.file === 'flowerFall_Main1.plist');
    }, 10, 'the car level\'s celebration and next button');
    noMissing(d, 'in the car level');

    // Offline: the service worker's copy starts the game, and it plays.
    await page.goto(address, { waitUntil: 'load' });
    await page.waitForFunction(() => navigator.serviceWorker &&
                                     navigator.serviceWorker.controller !== null,
                               { timeout: 60000 });
    await page.evaluate(async () => {
      // Installed means every file is in its cache.
      await navigator.serviceWorker.ready;
    });
    offline = true;
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.shaadiFirstFrameMs !== undefined, { timeout: 30000 });
    figures.firstFrameOfflineMs = Math.round(await page.evaluate(() => window.shaadiFirstFrameMs));
    d = await until(page, (d) => d.scene === 'MainScreen', 15, 'the menu, offline');
    noMissing(d, 'offline');
    await page.setOfflineMode(false);
    offline = false;

    // ?autoplay, to the bedroom's end.
    const told = new Promise((resolve) => page.on('console', (m) => {
      const t = m.text();
      if (/^autoplay/.test(t)) resolve(t);
    }));
    await page.goto(address + '?autoplay', { waitUntil: 'load' });
    await page.waitForFunction(() => window.shaadiFirstFrameMs !== undefined, { timeout: 30000 });
    const start = Date.now();
    let timer;
    const limit = new Promise((resolve) => {
      timer = setTimeout(() => resolve('timeout'), AUTOPLAY_LIMIT_S * 1000);
    });
    const end = await Promise.race([told, limit, disconnected]);
    clearTimeout(timer);
    const wall = (Date.now() - start) / 1000;
    d = await dump(page);
    check(end === 'autoplay: the evening is over', `autoplay did not finish: ${end}`);
    check(d && d.scene === 'BedRoom', `autoplay ended in ${d && d.scene}`);
    noMissing(d, 'after the autoplay');
    if (d) figures.autoplay = { gameSeconds: d.time, wallSeconds: wall, ratio: d.time / wall };
  } finally {
    browser.removeAllListeners('disconnected');
    await browser.close();
    server.kill();
  }
  console.log('figures: ' + JSON.stringify(figures));
  if (problems.length) {
    console.log(`FAILED: ${problems.length} problem(s)`);
    process.exit(1);
  }
  fs.rmSync(work, { recursive: true, force: true });
  console.log('PASSED');
  process.exit(0);
}

main().catch((e) => {
  console.log('FAILED: ' + (e && e.stack ? e.stack : e));
  process.exit(1);
});
