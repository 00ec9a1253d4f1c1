// The browser build as a phone meets it: the splash while it loads, the drawing resolution and its
// step down, sound that waits for the first touch and rides out a stalled page, vibration that
// follows the setting, a hidden page that pauses and mutes, a turn of the phone without a reload,
// and the page's messages when the download fails.
//
//   node web/e2e/phone.mjs            # after `cmake --build --preset web --target web_site`

import { serveFolder } from '../server.mjs';
import {
  Checks, ConsoleLog, assert, eventually, frames, kPhone, kSite, launchBrowser, phoneContext,
  requireSite, sleep, tapAPillar, waitForGame,
} from './browser.mjs';

const checks = new Checks('phone e2e');
const kLevel = '?level=1&trace=1';

// Phones keep a new audio context suspended until a gesture; headless Chromium lets it run. The
// page gets a phone's rule: every context starts suspended, and only resume() starts it.
function phoneAudioPolicy() {
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(options) {
      super(options);
      this.suspend();
    }
  };
}

// Blocks the page's main thread for `ms` milliseconds right after one of the game's frames, as a
// long frame or a busy page would.
function stall(page, ms) {
  return page.evaluate((t) => new Promise((resolve) => {
    requestAnimationFrame(() => {
      const end = performance.now() + t;
      while (performance.now() < end) { /* busy */ }
      resolve();
    });
  }), ms);
}

function audioState(page) {
  return page.evaluate(() => {
    const a = Module.ringmergeAudio;
    return a ? { state: a.state(), underruns: a.underruns, queued: a.queuedSeconds(),
                 lead: a.lead } : null;
  });
}

function canvasSize(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { w: c.width, h: c.height, cssW: r.width, cssH: r.height, scale: Module.ringmergeDrawingScale,
             antialias: c.getContext('webgl2').getContextAttributes().antialias };
  });
}

async function splashAndFailures(browser, url) {
  await checks.run('while the code downloads the page shows the splash and a filling bar', async () => {
    const context = await phoneContext(browser);
    const page = await context.newPage();
    // The code arrives a second late, so the splash is up long enough to be seen.
    await page.route(/\.wasm$/, async (route) => {
      await sleep(1000);
      await route.continue();
    });
    await page.addInitScript(() => {
      window.barWidths = [];
      document.addEventListener('DOMContentLoaded', () => {
        const fill = document.getElementById('loading-fill');
        new MutationObserver(() => window.barWidths.push(fill.style.width))
          .observe(fill, { attributes: true, attributeFilter: ['style'] });
      });
    });
    await page.goto(url + kLevel);
    await page.waitForTimeout(300);
    const splash = await page.evaluate(() => ({
      shown: !document.getElementById('loading').hidden,
      name: document.querySelector('#loading h1').textContent,
    }));
    assert(splash.shown && splash.name === 'Ringmerge', `the splash: ${JSON.stringify(splash)}`);
    await waitForGame(page);
    const widths = await page.evaluate(() => window.barWidths);
    const last = parseFloat(widths[widths.length - 1]);
    assert(widths.length >= 2 && last === 100, `the bar went ${widths.join(' ')}`);
    assert(await page.locator('#loading').isHidden(), 'the splash stays over the game');
    await context.close();
  });

  for (const [what, pattern] of [['code', /\.wasm$/], ['data', /\.data$/]]) {
    await checks.run(`a failed download of the ${what} says so on the page`, async () => {
      const context = await phoneContext(browser);
      const page = await context.newPage();
      await page.route(pattern, (route) => route.fulfill({ status: 404, body: 'gone' }));
      await page.goto(url + kLevel);
      await page.locator('#error').waitFor({ state: 'visible', timeout: 30000 });
      const text = await page.locator('#error').innerText();
      assert(/did not load/.test(text), `the message: ${text}`);
      assert(await page.locator('#loading').isHidden(), 'the splash stays over the message');
      await context.close();
    });
  }
}

async function drawingResolution(browser, url) {
  await checks.run('a ratio-3 phone draws at most 2 pixels per CSS pixel, without multisampling', async () => {
    const context = await phoneContext(browser);
    const page = await context.newPage();
    await page.goto(url + kLevel);
    await waitForGame(page);
    const s = await canvasSize(page);
    assert(s.scale <= 2 && s.scale >= 1, `drawing scale ${s.scale}`);
    assert(s.w === Math.round(s.cssW * s.scale) && s.h === Math.round(s.cssH * s.scale),
           `buffer ${s.w} x ${s.h} for ${s.cssW} x ${s.cssH} CSS pixels at ${s.scale}`);
    assert(s.w <= 2 * kPhone.width, `buffer ${s.w} wide on a ${kPhone.width} px page`);
    assert(s.antialias === false, 'multisampled at a device ratio of 3');
    await context.close();
  });

  await checks.run('a ratio-1 screen keeps multisampling', async () => {
    const context = await phoneContext(browser, { width: 360, height: 640, ratio: 1 });
    const page = await context.newPage();
    await page.goto(url + kLevel);
    await waitForGame(page);
    const s = await canvasSize(page);
    assert(s.antialias === true && s.scale === 1, `antialias ${s.antialias}, scale ${s.scale}`);
    await context.close();
  });

  await checks.run('frames that run long step the drawing scale down', async () => {
    const context = await phoneContext(browser, { width: 390, height: 844, ratio: 2 });
    const page = await context.newPage();
    await page.addInitScript(() => {
      window.scales = [];
      const watch = setInterval(() => {
        if (!window.Module || Module.ringmergeDrawingScale === undefined) return;
        const s = Module.ringmergeDrawingScale;
        if (window.scales[window.scales.length - 1] !== s) window.scales.push(s);
        if (s <= 1) clearInterval(watch);
      }, 20);
    });
    await page.goto(url + kLevel);
    await waitForGame(page);
    // A phone far slower than this machine: every frame takes many times its budget.
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 8 });
    await eventually(async () => (await page.evaluate(() => window.scales)).some((s) => s < 2),
                     async () => `the scale stayed at ${JSON.stringify(await page.evaluate(() => window.scales))}`, 90);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    const scales = await page.evaluate(() => window.scales);
    assert(scales[0] === 2, `the first frames drew at ${scales[0]}`);
    assert(scales.every((s, i) => i === 0 || (s < scales[i - 1] && s >= 1)), `scales went ${scales.join(' ')}`);
    await context.close();
  });
}

async function soundAndTouch(browser, url) {
  // A small screen at ratio 1: the software GPU keeps frames short, so only the test's stalls
  // starve the sound.
  const context = await phoneContext(browser, { width: 360, height: 640, ratio: 1 });
  const page = await context.newPage();
  const log = new ConsoleLog(page);
  await page.addInitScript(phoneAudioPolicy);
  await page.addInitScript(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
  });
  await page.goto(url + kLevel);
  await waitForGame(page);

  await checks.run('the sound waits, suspended, for the first touch, which starts it', async () => {
    await sleep(500);
    const before = await audioState(page);
    assert(before, 'the page has no Web Audio output');
    assert(before.state === 'suspended', `before any touch the sound is ${before.state}`);
    assert(before.queued === 0, `${before.queued} s were queued before the first touch`);
    await tapAPillar(page, log);
    await eventually(async () => (await audioState(page)).state === 'running',
                     async () => `after the touch the sound is ${(await audioState(page)).state}`, 10);
    await eventually(async () => (await audioState(page)).queued > 0.15,
                     async () => `only ${(await audioState(page)).queued} s are queued`, 10);
  });

  await checks.run('a touch vibrates while vibration is on', async () => {
    const v = await page.evaluate(() => window.vibrations);
    assert(v.length >= 1, 'no vibration after the tap');
  });

  await checks.run('a 200 ms stall of the page does not starve the sound', async () => {
    await sleep(1500);  // steady frames first
    const before = await audioState(page);
    await stall(page, 200);
    await sleep(1500);
    const after = await audioState(page);
    console.log(`     lead ${before.lead.toFixed(3)} s, ${before.queued.toFixed(3)} s queued before the stall; ` +
                `underruns ${before.underruns} -> ${after.underruns}`);
    assert(after.state === 'running', `the sound is ${after.state}`);
    assert(after.underruns === before.underruns,
           `${after.underruns - before.underruns} underruns followed the 200 ms stall`);
  });

  await checks.run('a stall longer than the queue is counted as an underrun', async () => {
    // The measure above can fail: a stall past the lead does starve the sound, and it is seen.
    const before = await audioState(page);
    await stall(page, 600);
    await sleep(1000);
    const after = await audioState(page);
    assert(after.underruns > before.underruns, `a 600 ms stall left underruns at ${after.underruns}`);
  });

  await checks.run('a hidden page pauses the game and mutes it; shown again it plays on', async () => {
    const hide = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await hide(true);
    await sleep(200);  // a frame already under way may still end
    const paused = await frames(page);
    await sleep(1000);
    assert(await frames(page) === paused, 'frames went on while the page was hidden');
    await eventually(async () => (await audioState(page)).state === 'suspended',
                     async () => `hidden, the sound is ${(await audioState(page)).state}`, 10);
    await hide(false);
    await eventually(async () => (await frames(page)) > paused + 5, async () => 'no frames after the page came back', 20);
    await eventually(async () => (await audioState(page)).state === 'running',
                     async () => `shown again, the sound is ${(await audioState(page)).state}`, 10);
  });

  await checks.run('turning the phone redraws on its side without a reload', async () => {
    await page.evaluate(() => { window.notReloaded = true; });
    await page.setViewportSize({ width: 640, height: 360 });
    await eventually(async () => {
      const s = await canvasSize(page);
      return s.w === Math.round(640 * s.scale) && s.h === Math.round(360 * s.scale);
    }, async () => `the buffer is ${JSON.stringify(await canvasSize(page))} after the turn`);
    const at = await frames(page);
    await eventually(async () => (await frames(page)) > at + 5, async () => 'no frames after the turn');
    assert(await page.evaluate(() => window.notReloaded === true), 'the page reloaded');
    const line = await tapAPillar(page, log);
    console.log(`     on its side: ${line}`);
    await page.setViewportSize({ width: 360, height: 640 });
  });

  await checks.run('the sound and touch checks logged no errors', async () => {
    assert(log.errors.length === 0, log.errors.join('\n'));
  });
  await context.close();

  await checks.run('with vibration switched off a touch does not vibrate', async () => {
    const off = await phoneContext(browser, { width: 360, height: 640, ratio: 1 });
    const quiet = await off.newPage();
    const quietLog = new ConsoleLog(quiet);
    await quiet.addInitScript(() => {
      localStorage.setItem('ringmerge:VibrationState', 'i:0');
      window.vibrations = [];
      navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
    });
    await quiet.goto(url + kLevel);
    await waitForGame(quiet);
    await tapAPillar(quiet, quietLog);
    await sleep(500);
    const v = await quiet.evaluate(() => window.vibrations);
    assert(v.length === 0, `vibrated ${JSON.stringify(v)} with vibration off`);
    await off.close();
  });
}

async function main() {
  requireSite();
  const server = await serveFolder(kSite);
  const browser = await launchBrowser();
  try {
    await splashAndFailures(browser, server.url);
    await drawingResolution(browser, server.url);
    await soundAndTouch(browser, server.url);
  } finally {
    await browser.close();
    await server.close();
  }
}

try {
  await main();
} catch (e) {
  checks.fail(e.message);
}
checks.finish();
