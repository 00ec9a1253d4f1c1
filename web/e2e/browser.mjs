// What the browser checks share: headless Chromium, a phone-shaped page, named checks with a
// summary, the console, and the game's board on the page.

import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

export const kRepo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const kSite = process.env.RINGMERGE_WEB_SITE || path.join(kRepo, 'build/web/site');
export const kPhone = { width: 390, height: 844, ratio: 3 };
export const kStartSeconds = 90;  // download, compile and the first level under a software GPU
export const kReactSeconds = 30;

export function requireSite() {
  if (!existsSync(path.join(kSite, 'index.html'))) {
    throw new Error(`${path.join(kSite, 'index.html')} is missing: build the site first ` +
                    '(cmake --preset web && cmake --build --preset web --target web_site)');
  }
}

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* try the next name */ }
  }
  throw new Error('no Chromium on PATH: scripts/setup installs the Debian package chromium');
}

function chromiumOptions(extraArgs) {
  return {
    executablePath: findChromium(),
    headless: true,
    // Chromium's sandbox refuses to run as root; anyone else keeps it.
    chromiumSandbox: typeof process.getuid === 'function' && process.getuid() !== 0,
    args: [
      '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--mute-audio', ...extraArgs,
    ],
  };
}

export function launchBrowser(extraArgs = []) {
  return chromium.launch(chromiumOptions(extraArgs));
}

// A phone-sized context whose storage lives in `profile`, as a player's browser keeps it.
export function launchProfile(profile) {
  return chromium.launchPersistentContext(profile, {
    ...chromiumOptions([]),
    viewport: { width: kPhone.width, height: kPhone.height },
    deviceScaleFactor: kPhone.ratio, isMobile: true, hasTouch: true,
  });
}

export function phoneContext(browser, { width = kPhone.width, height = kPhone.height, ratio = kPhone.ratio } = {}) {
  return browser.newContext({
    viewport: { width, height }, deviceScaleFactor: ratio, isMobile: true, hasTouch: true,
  });
}

export function assert(condition, message) {
  if (!condition) throw new Error(message);
}

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Named checks, each reported as it ends; finish() prints the tally and sets the exit code.
export class Checks {
  constructor(suite) {
    this.suite = suite;
    this.passed = 0;
    this.failed = 0;
  }
  async run(name, body) {
    try {
      await body();
      ++this.passed;
      console.log(`ok   ${name}`);
    } catch (e) {
      ++this.failed;
      console.log(`FAIL ${name}\n     ${String(e && e.message || e).replace(/\n/g, '\n     ')}`);
    }
  }
  fail(message) {
    ++this.failed;
    console.log(`FAIL ${message}`);
  }
  finish() {
    console.log(`${this.suite}: ${this.passed} passed, ${this.failed} failed`);
    process.exit(this.failed ? 1 : 0);
  }
}

// Every console line of the page, and a way to wait for one that matches.
export class ConsoleLog {
  constructor(page) {
    this.lines = [];
    this.errors = [];
    this.waiters = [];
    page.on('console', (m) => this.add(m.type(), m.text()));
    page.on('pageerror', (e) => this.errors.push(`page error: ${e.message}`));
  }
  add(type, text) {
    this.lines.push(text);
    // The software GPU reports its stalls as console messages; they are not the game's errors.
    if (type === 'error' && !/GL Driver Message|GPU stall/.test(text)) this.errors.push(text);
    for (const w of [...this.waiters]) {
      if (w.pattern.test(text)) {
        this.waiters.splice(this.waiters.indexOf(w), 1);
        w.resolve(text);
      }
    }
  }
  find(pattern, from = 0) {
    return this.lines.slice(from).find((l) => pattern.test(l));
  }
  waitFor(pattern, seconds, from = 0) {
    const seen = this.find(pattern, from);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const waiter = { pattern, resolve };
      this.waiters.push(waiter);
      setTimeout(() => {
        const at = this.waiters.indexOf(waiter);
        if (at < 0) return;
        this.waiters.splice(at, 1);
        reject(new Error(`no console line matching ${pattern} within ${seconds} s; last lines:\n` +
                         this.lines.slice(-15).join('\n')));
      }, seconds * 1000);
    });
  }
}

// Waits until the game has drawn its first frame.
export async function waitForGame(page, seconds = kStartSeconds) {
  await page.waitForFunction(() => typeof window.ringmergeFirstFrameMs === 'number', null,
                             { timeout: seconds * 1000 });
}

export function frames(page) {
  return page.evaluate(() => (window.Module && Module.ringmergeFrames) || 0);
}

// Waits until `predicate(page)` holds, polling; throws `message()` when it never does.
export async function eventually(predicate, message, seconds = kReactSeconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (await predicate()) return;
    if (Date.now() > end) throw new Error(await message());
    await sleep(200);
  }
}

// The stage in play's pillars on the page in CSS pixels, with their rings (bottom first), and the
// merge area's rings.
export async function pillarsOnPage(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const rect = canvas.getBoundingClientRect();
    const state = JSON.parse(UTF8ToString(Module._ringmerge_StateJson()) || '{}');
    const stage = state.stage ?? 0;
    const out = [];
    for (let l = 0; l < Module._ringmerge_PillarCount(stage); ++l) {
      const x = Module._ringmerge_PillarScreenX(stage, l);
      const y = Module._ringmerge_PillarScreenY(stage, l);
      out.push({
        pillar: l,
        rings: (state.pillars && state.pillars[l]) || [],
        // Drawing-buffer pixels from the bottom-left -> CSS pixels from the page's top-left.
        x: rect.left + (x / canvas.width) * rect.width,
        y: rect.top + ((canvas.height - y) / canvas.height) * rect.height,
      });
    }
    return { stage, pillars: out, merge: state.merge || [] };
  });
}

// Waits until a level's rings stand on the board (the first frames may come before the level).
export async function waitForBoard(page) {
  await eventually(async () => (await pillarsOnPage(page)).pillars.some((p) => p.rings.length > 0),
                   async () => `no rings on the board: ${JSON.stringify(await pillarsOnPage(page))}`,
                   kStartSeconds);
}

// Taps the first pillar with rings that is on screen and waits for the game to select a ring.
export async function tapAPillar(page, log) {
  const { width, height } = page.viewportSize();
  await waitForBoard(page);
  const board = await pillarsOnPage(page);
  const target = board.pillars.find((p) => p.rings.length > 0 && p.x > 0 && p.x < width &&
                                           p.y > 0 && p.y < height);
  assert(target, `no pillar with rings on screen: ${JSON.stringify(board)}`);
  const from = log.lines.length;
  await page.touchscreen.tap(target.x, target.y);
  return log.waitFor(/^\d+\.\d{3} SelectMovingObject\b/, kReactSeconds, from);
}

// The game's keys in localStorage.
export function storedKeys(page) {
  return page.evaluate(() => {
    const out = {};
    for (let i = 0; i < localStorage.length; ++i) {
      const k = localStorage.key(i);
      if (k.startsWith('ringmerge:')) out[k] = localStorage.getItem(k);
    }
    return out;
  });
}

// The visible UI nodes by name (see web/glue/PageQueries.cpp).
export function uiNodes(page) {
  return page.evaluate(() => {
    if (!window.Module || !Module.calledRun) return {};
    const byName = {};
    for (const e of JSON.parse(UTF8ToString(Module._ringmerge_UiStateJson()))) byName[e.name] = e;
    return byName;
  });
}

// Taps the centre of the visible UI node whose name matches `pattern`; returns the node.
export async function tapUi(page, pattern) {
  let node = null;
  await eventually(async () => {
    node = Object.values(await uiNodes(page)).find((e) => pattern.test(e.name) && e.alpha > 0.5 && e.interactable);
    return node;
  }, async () => `no UI node matching ${pattern}: ${Object.keys(await uiNodes(page)).join(' ')}`);
  const at = await page.evaluate((r) => {
    const c = document.getElementById('canvas');
    const box = c.getBoundingClientRect();
    return { x: box.left + ((r[0] + r[2] / 2) / c.width) * box.width,
             y: box.top + ((c.height - (r[1] + r[3] / 2)) / c.height) * box.height };
  }, node.rect);
  await page.touchscreen.tap(at.x, at.y);
  return node;
}
