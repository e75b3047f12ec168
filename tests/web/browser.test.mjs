// The web build in Debian's headless Chromium, driven through the DevTools protocol:
// the page loads from the local server and plays on a phone-sized screen, touch steers,
// progress survives a reload, a browser that keeps nothing still plays, a hidden tab and
// the back gesture reach the game, and a seeded run reports exactly what the native
// build reports. Needs build/web (scripts/web) and build/release/rosefall.
// Figures (bundle size, first frame, frame times) go to build/web-test/figures.json.
import { after, afterEach, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { gzipSync } from 'node:zlib';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../../scripts/web-server.mjs';

const Repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const Bundle = path.join(Repo, 'build/web');
const NativeGame = path.join(Repo, 'build/release/rosefall');
const Output = path.join(Repo, 'build/web-test');
const Chromium = process.env.ROSEFALL_CHROMIUM || '/usr/bin/chromium';
const Phone = { width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const Figures = {};

// The tabs a test opened, closed after it even when it fails: a tab left running
// would go on writing to the page's storage.
const openPages = [];
let server;
let origin;
let browser;
let profile;

before(async () => {
  for (const file of ['index.html', 'rosefall.js', 'rosefall.wasm', 'rosefall.data']) {
    assert.ok(fs.existsSync(path.join(Bundle, file)), `build/web/${file} is missing: run scripts/web first`);
  }
  assert.ok(fs.existsSync(NativeGame), 'build/release/rosefall is missing: build Release first');
  fs.mkdirSync(Output, { recursive: true });
  server = await serve(Bundle, { host: '127.0.0.1', port: 0 });
  origin = `http://127.0.0.1:${server.address().port}`;
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rosefall-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    // A phone's rule: no sound before the player's first touch.
    '--autoplay-policy=user-gesture-required',
  ];
  // Chromium's sandbox cannot start as root; as anyone else it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: Chromium, headless: true, args });
});

afterEach(async () => {
  while (openPages.length > 0) {
    const page = openPages.pop();
    if (!page.isClosed()) await page.close();
  }
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
  if (Object.keys(Figures).length > 0) {
    fs.writeFileSync(path.join(Output, 'figures.json'), JSON.stringify(Figures, null, 2) + '\n');
    console.log('figures: ' + JSON.stringify(Figures));
  }
});

// A fresh tab with a phone's screen; `log` collects the console. `beforeStart` runs in
// the page, with `beforeStartArgument`, before the game's module (to give it files, or
// take its storage away).
async function openPage(query, { beforeStart, beforeStartArgument, viewport = Phone } = {}) {
  const page = await browser.newPage();
  openPages.push(page);
  const log = [];
  page.on('console', (message) => log.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => log.push(`pageerror: ${error.message}`));
  await page.setViewport(viewport);
  if (beforeStart) await page.evaluateOnNewDocument(beforeStart, beforeStartArgument);
  await page.goto(`${origin}/${query}`);
  return { page, log };
}

async function waitForReport(page, timeout = 120000) {
  await page.waitForFunction(() => window.rosefallReport !== undefined, { timeout });
  return page.evaluate(() => window.rosefallReport);
}

async function waitForFrames(page, count) {
  await page.waitForFunction((n) => window.Module && Module.frameTimes && Module.frameTimes.length >= n,
    { timeout: 60000 }, count);
}

// Buttons on the 540 x 960 phone screen, in CSS pixels.
const AgreeButton = { x: 270, y: 704 };
const ConsentContinueButton = { x: 270, y: 610 };
const PlayButton = { x: 270, y: 603 };
const Middle = { x: 270, y: 480 };
const ButtonDelayMs = 1300;

// The consent question of a first visit: agree, then continue past the thanks.
async function tapThroughConsent(page) {
  await page.touchscreen.tap(AgreeButton.x, AgreeButton.y);
  await sleep(ButtonDelayMs);
  await page.touchscreen.tap(ConsentContinueButton.x, ConsentContinueButton.y);
  await page.waitForFunction(() => Module.reportNow().scene !== 'GDPR', { timeout: 10000 });
}

// A player's taps into a level, by what the game shows: the consent question on a first
// visit, the main screen (play), the tutorial pages (a touch each, a second after each
// appears).
async function tapIntoLevel(page) {
  for (let attempt = 0; attempt < 12; ++attempt) {
    const now = await page.evaluate(() => Module.reportNow());
    if (now.currentScreen === 'GameScreen') {
      await sleep(1500);  // her drop into view
      return;
    }
    if (now.scene === 'GDPR') {
      await tapThroughConsent(page);
      continue;
    }
    const target = now.currentScreen === 'MainScreen' ? PlayButton : Middle;
    await page.touchscreen.tap(target.x, target.y);
    await sleep(ButtonDelayMs);
  }
  assert.fail('the taps did not reach a level');
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function nativeReport(args) {
  const file = path.join(Output, 'native-report.json');
  execFileSync(NativeGame, ['--headless', ...args, '--report', file], { stdio: 'ignore' });
  return JSON.parse(fs.readFileSync(file, 'utf8'));
}

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))];
}

function round(value, digits = 2) {
  return Number(value.toFixed(digits));
}

// What a run must reproduce on every target.
function outcome(report) {
  return {
    frames: report.frames,
    levels: report.levels,
    level: report.level,
    score: report.score,
    lives: report.lives,
    state: report.state,
    heroine: report.heroine,
    events: report.events,
    stateHash: report.stateHash,
  };
}

describe('the web build', () => {
  test('loads from the local server, shows the main screen on a phone at ratio 2, and a tap plays a level', async () => {
    const { page, log } = await openPage('?seed=1&frames=3300&report');
    await page.waitForFunction(() => window.Module && Module.firstFrameAt !== undefined, { timeout: 60000 });
    Figures.firstFrameMs = round(await page.evaluate(() => Module.firstFrameAt), 0);
    await waitForFrames(page, 60);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const box = c.getBoundingClientRect();
      return { width: c.width, height: c.height, cssWidth: box.width, cssHeight: box.height };
    });
    assert.deepEqual(canvas, { width: 1080, height: 1920, cssWidth: 540, cssHeight: 960 },
      'the canvas fills the phone screen at its pixel ratio');
    // A fresh browser asks for consent first; then the main screen.
    assert.equal((await page.evaluate(() => Module.reportNow())).scene, 'GDPR');
    await page.screenshot({ path: path.join(Output, 'phone-consent-540x960@2.png') });
    await tapThroughConsent(page);
    await page.waitForFunction(() => Module.reportNow().currentScreen === 'MainScreen', { timeout: 10000 });
    await sleep(1000);
    const mainShot = path.join(Output, 'phone-main-540x960@2.png');
    await page.screenshot({ path: mainShot });
    // A blank or single-colour canvas compresses to a few kilobytes.
    assert.ok(fs.statSync(mainShot).size > 100 * 1024, `${mainShot} looks empty`);

    await tapIntoLevel(page);
    await sleep(4000);
    await page.screenshot({ path: path.join(Output, 'phone-level-540x960@2.png') });
    const report = await waitForReport(page);
    assert.ok(report.levels.length >= 1, 'the tapped level was played to its end');
    assert.deepEqual(log.filter((line) => line.startsWith('pageerror') || line.includes('[error]')), []);
  });

  test('a desktop window gets a portrait play area, letterboxed', async () => {
    const { page } = await openPage('?seed=1', { viewport: { width: 1280, height: 720, deviceScaleFactor: 1 } });
    await waitForFrames(page, 10);
    const box = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { width: r.width, height: r.height, left: r.left };
    });
    assert.equal(box.height, 720);
    assert.equal(box.width, Math.round(720 * 9 / 16));
    assert.equal(box.left, (1280 - box.width) / 2, 'centred');
  });

  test('a finger held on the left half steers the heroine left, and the first touch starts the sound', async () => {
    // Headless Chromium lets pages play sound at once; a phone does not. Contexts start
    // suspended here as on a phone, and only the page's unlock can resume them.
    const phoneAudio = () => {
      const Native = window.AudioContext;
      window.AudioContext = class extends Native {
        constructor(...options) {
          super(...options);
          this.suspend();
        }
      };
    };
    const frames = 900;
    const untouched = await openPage(`?seed=3&frames=${frames}&report`, { beforeStart: phoneAudio });
    await waitForFrames(untouched.page, 30);
    assert.equal(await untouched.page.evaluate(() => Module.audioState()), 'suspended', 'no sound before a touch');
    await tapIntoLevel(untouched.page);
    assert.equal(await untouched.page.evaluate(() => Module.audioState()), 'running', 'sound runs after the first tap');
    const still = await waitForReport(untouched.page);
    await untouched.page.close();

    const { page } = await openPage(`?seed=3&frames=${frames}&report`, { beforeStart: phoneAudio });
    await waitForFrames(page, 30);
    await tapIntoLevel(page);
    await page.touchscreen.touchStart(100, 600);
    await sleep(2000);
    await page.touchscreen.touchEnd();
    const steered = await waitForReport(page);
    assert.ok(still.heroine && steered.heroine, 'a level is being played');
    assert.ok(steered.heroine.x < still.heroine.x - 0.5,
      `steered x ${steered.heroine.x} is not left of untouched x ${still.heroine.x}`);
  });

  test('an autoplayed level in the browser: frame times', async () => {
    const { page } = await openPage('?seed=1&autoplay&frames=3300&report');
    const report = await waitForReport(page, 180000);
    const work = await page.evaluate(() => Module.frameTimes);
    assert.ok(report.levels.length >= 1, 'the level ended within 3300 frames');
    Figures.autoplayLevel = {
      presentedFrames: work.length,
      meanMs: round(work.reduce((a, b) => a + b, 0) / work.length),
      p99Ms: round(percentile(work, 0.99)),
      reportMeanMs: round(report.frameTimes.meanMs),
      reportP99Ms: round(report.frameTimes.p99Ms),
    };
  });

  test('progress is kept in IndexedDB across a reload', async () => {
    // From a fresh installation (the earlier tests stored their own progress)...
    const cleaner = await browser.newPage();
    const session = await cleaner.createCDPSession();
    await session.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' });
    await cleaner.close();
    // ...a fast run that completes level 1 into the persistent folder...
    const first = await openPage('?headless&scene=Game&seed=1&autoplay&frames=3600&report&data-dir=/persistent');
    const played = await waitForReport(first.page);
    assert.equal(played.levels[0].outcome, 'completed');
    assert.equal(played.level, played.levels[0].level + 1, 'the completed level advanced the stored one');
    await first.page.waitForFunction(() => Module.storageIdle(), { timeout: 10000 });
    await first.page.close();
    // ...and a normal visit afterwards starts from the stored level.
    const second = await openPage('?scene=Game&seed=1&frames=30&report');
    const resumed = await waitForReport(second.page);
    assert.equal(resumed.level, played.level, 'the reloaded page starts from the stored level');
  });

  test('a browser that keeps no data plays with its progress in memory and says so', async () => {
    const { page, log } = await openPage('?seed=1&frames=240&report', {
      beforeStart: () => {
        Object.defineProperty(window, 'indexedDB', {
          get() { throw new DOMException('storage is switched off', 'SecurityError'); },
        });
      },
    });
    const report = await waitForReport(page);
    const note = await page.evaluate(() => {
      const box = document.getElementById('note');
      return { shown: getComputedStyle(box).display !== 'none', text: box.textContent };
    });
    assert.ok(note.shown, 'the note is on the page');
    assert.match(note.text, /keeps no data/);
    assert.equal(report.frames, 240, 'the game played on');
    assert.equal(report.log.error, 0);
    assert.ok(log.length < 40, `the console is not flooded (${log.length} lines)`);
  });

  test('a hidden tab pauses the level', async () => {
    const { page } = await openPage('?seed=1&frames=900&report');
    await waitForFrames(page, 30);
    await tapIntoLevel(page);
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
      Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const report = await waitForReport(page);
    assert.equal(report.state, 'Paused');
    assert.deepEqual(report.popups, ['PausePopup']);
  });

  test("the back gesture is the game's back key and stays on the page", async () => {
    const { page } = await openPage('?seed=1&frames=900&report');
    await waitForFrames(page, 30);
    await tapIntoLevel(page);
    await page.goBack();
    const report = await waitForReport(page);
    assert.equal(new URL(page.url()).search, '?seed=1&frames=900&report', 'still on the game page');
    assert.equal(report.state, 'Paused', 'the back key paused the level');
    assert.deepEqual(report.popups, ['PausePopup']);
  });

  test('a bad address option stops with the command line message and exit code 2', async () => {
    const { page, log } = await openPage('?frames=0');
    await page.waitForFunction(() => window.rosefallExit !== undefined, { timeout: 30000 });
    assert.equal(await page.evaluate(() => window.rosefallExit), 2);
    assert.ok(log.some((line) => line.includes('--frames')), log.join('\n'));
  });
});

describe('determinism across platforms', () => {
  const steer = fs.readFileSync(path.join(Repo, 'tests/e2e/steer.script'), 'utf8');
  const runs = [
    // The game scene itself: a fresh installation would stop at the consent question.
    { name: 'autoplay, seed 1', args: ['--scene', 'Game', '--seed', '1', '--autoplay', '--frames', '6000'] },
    { name: 'autoplay, seed 42', args: ['--scene', 'Game', '--seed', '42', '--autoplay', '--frames', '6000'] },
    { name: 'steering script, seed 7',
      args: ['--scene', 'Game', '--seed', '7', '--script', 'steer.script', '--frames', '900'] },
  ];
  for (const run of runs) {
    test(`${run.name}: the browser reports what the native build reports`, async () => {
      const nativeArgs = run.args.map((a) => (a === 'steer.script' ? path.join(Repo, 'tests/e2e/steer.script') : a));
      const native = nativeReport(nativeArgs);
      const query = [];
      for (let i = 0; i < run.args.length; ++i) {
        const name = run.args[i].slice(2);
        const value = run.args[i + 1];
        if (value !== undefined && !value.startsWith('--')) {
          query.push(`${name}=${encodeURIComponent(value === 'steer.script' ? '/steer.script' : value)}`);
          ++i;
        } else {
          query.push(name);
        }
      }
      const { page } = await openPage(`?headless&${query.join('&')}&report`, {
        beforeStart: (script) => {
          window.Module = { preRun: [() => window.Module.FS.writeFile('/steer.script', script)] };
        },
        beforeStartArgument: steer,
      });
      const web = await waitForReport(page);
      assert.ok(native.heroine, 'the run reached a level');
      assert.deepEqual(outcome(web), outcome(native));
    });
  }
});

test('bundle size', () => {
  let raw = 0;
  let gzip = 0;
  for (const file of fs.readdirSync(Bundle)) {
    const bytes = fs.readFileSync(path.join(Bundle, file));
    raw += bytes.length;
    gzip += gzipSync(bytes, { level: 9 }).length;
  }
  Figures.bundle = { rawMiB: round(raw / 1048576), gzipMiB: round(gzip / 1048576) };
  assert.ok(raw > 0);
});
