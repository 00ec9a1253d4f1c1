// End-to-end test of the browser build: headless Chromium as a phone (390 x 844 CSS pixels at a
// device pixel ratio of 3, touch) loads the site from a local server, checks that the game draws
// its background gradient, taps a pillar and sees the ring selected in the bus trace on the console;
// then plays the whole loop by touch from the main menu (loop.mjs), and checks the UI gallery, the
// debug overlay, the triangulation sample and a browser without WebGL 2.
//
//   node web/e2e/test.mjs            # after `cmake --build --preset web --target web_site`
//
// RINGMERGE_WEB_SITE names another site folder; CHROMIUM another browser executable.

import { existsSync } from 'node:fs';
import path from 'node:path';

import { serveFolder } from '../server.mjs';
import { ConsoleLog, assert, kPhone, kReactSeconds, kSite, kStartSeconds, launchBrowser,
         launchProfile, pillarsOnPage } from './browser.mjs';
import { checkTheLoop } from './loop.mjs';
import { decodePng } from './png.mjs';
import { columnProfile, describeColor, distance, isGradient, meanColor, withoutSpikes } from './pixels.mjs';

const kBackdrop = [255, 0, 255];  // the page's backdrop during the test

let passed = 0, failed = 0;
async function check(name, body) {
  try {
    await body();
    ++passed;
    console.log(`ok   ${name}`);
  } catch (e) {
    ++failed;
    console.log(`FAIL ${name}\n     ${String(e && e.message || e).replace(/\n/g, '\n     ')}`);
  }
}

async function canvasPixels(page) {
  return decodePng(await page.locator('#canvas').screenshot({ animations: 'disabled' }));
}

async function main() {
  for (const file of ['index.html']) {  // it names the game's files by their hashes
    if (!existsSync(path.join(kSite, file))) {
      throw new Error(`${path.join(kSite, file)} is missing: build the site first ` +
                      '(cmake --preset web && cmake --build --preset web --target web_site)');
    }
  }
  const server = await serveFolder(kSite);
  const browser = await launchBrowser([]);
  try {
    const context = await browser.newContext({
      viewport: { width: kPhone.width, height: kPhone.height },
      deviceScaleFactor: kPhone.ratio,
      isMobile: true,
      hasTouch: true,
    });
    const page = await context.newPage();
    const log = new ConsoleLog(page);
    // The page's own backdrop turns flat magenta, so a canvas that draws nothing cannot pass for
    // the game's background.
    await page.addInitScript(() => {
      document.addEventListener('DOMContentLoaded', () => {
        document.getElementById('stage').style.background = '#ff00ff';
      });
    });
    await page.goto(server.url + '?trace=1&level=1');
    let selected = null;  // the board and pillar of the first tap, for the second

    await check('the page starts the game and the trace reaches the console', async () => {
      await log.waitFor(/^\d+\.\d{3} LevelStart\b/, kStartSeconds);
      await page.waitForFunction(() => document.getElementById('loading').hidden, null,
                                 { timeout: 5000 });
      assert(await page.locator('#error').isHidden(),
             `the page shows an error: ${await page.locator('#error').innerText()}`);
    });

    await check('the canvas fills the phone screen at its drawing scale', async () => {
      const size = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        const r = c.getBoundingClientRect();
        return { w: c.width, h: c.height, cssW: r.width, cssH: r.height, scale: Module.ringmergeDrawingScale,
                 scrollH: document.documentElement.scrollHeight };
      });
      assert(size.cssW === kPhone.width && size.cssH === kPhone.height,
             `canvas is ${size.cssW} x ${size.cssH} CSS pixels on a ${kPhone.width} x ${kPhone.height} page`);
      // At most 2 pixels per CSS pixel, fewer when frames run long (web/e2e/phone.mjs).
      assert(size.scale >= 1 && size.scale <= Math.min(kPhone.ratio, 2), `drawing scale ${size.scale}`);
      assert(size.w === Math.round(kPhone.width * size.scale) && size.h === Math.round(kPhone.height * size.scale),
             `drawing buffer is ${size.w} x ${size.h}, expected ${kPhone.width} x ${kPhone.height} at ${size.scale}`);
      assert(size.scrollH <= kPhone.height, `the page scrolls: ${size.scrollH} px tall`);
    });

    await check('frames show the background gradient from top to bottom', async () => {
      await page.waitForTimeout(500);  // a few frames after the level start
      const image = await canvasPixels(page);
      // The left edge is background at every height on a portrait screen.
      const column = Math.round(image.width * 0.02);
      const profile = columnProfile(image, column, 12);
      const top = meanColor(image, column, Math.round(image.height * 0.01), 4);
      const bottom = meanColor(image, column, Math.round(image.height * 0.99), 4);
      const all = profile.map(describeColor).join(' ');
      assert(top.some((c) => c > 16) || bottom.some((c) => c > 16),
             `the canvas is black (top ${describeColor(top)}, bottom ${describeColor(bottom)})`);
      assert(!profile.some((c) => distance(c, kBackdrop) < 40),
             `the page's backdrop shows through the canvas: ${all}`);
      assert(distance(top, bottom) >= 24,
             `top ${describeColor(top)} and bottom ${describeColor(bottom)} are the same colour; column: ${all}`);
      assert(isGradient(withoutSpikes(profile)), `the left edge does not blend from top to bottom: ${all}`);
      // Something is drawn over the background in the middle (the board), so it is not just a clear.
      const middle = meanColor(image, Math.round(image.width / 2), Math.round(image.height / 2), 40);
      const sides = meanColor(image, column, Math.round(image.height / 2), 4);
      const spread = [0.35, 0.45, 0.55, 0.65].map((f) =>
        distance(meanColor(image, Math.round(image.width / 2), Math.round(image.height * f), 8),
                 meanColor(image, column, Math.round(image.height * f), 4)));
      assert(Math.max(...spread) >= 24,
             `nothing is drawn in the middle of the screen (middle ${describeColor(middle)}, edge ${describeColor(sides)})`);
    });

    await check('a tap on a pillar with rings selects its top ring', async () => {
      const board = await pillarsOnPage(page);
      const target = board.pillars.find((p) => p.rings.length > 0 &&
        p.x > 0 && p.x < kPhone.width && p.y > 0 && p.y < kPhone.height);
      assert(target, `no pillar with rings on screen: ${JSON.stringify(board)}`);
      const from = log.lines.length;
      assert(!log.find(/ SelectMovingObject\b/, 0), 'a ring was selected before any tap');
      await page.touchscreen.tap(target.x, target.y);
      const line = await log.waitFor(/^\d+\.\d{3} SelectMovingObject\b/, kReactSeconds, from);
      console.log(`     stage ${board.stage} pillar ${target.pillar} at (${target.x.toFixed(0)}, ${target.y.toFixed(0)}): ${line}`);
      selected = { board, from: target };
    });

    await check('the tapped ring leaves its pillar and lands on the board', async () => {
      assert(selected, 'no ring was selected');
      const { board, from } = selected;
      const moved = from.rings[from.rings.length - 1];
      const count = (pillars, merge, colour) =>
        pillars.flat().concat(merge).filter((c) => c === colour).length;
      const before = count(board.pillars.map((p) => p.rings), board.merge, moved);
      let now = null;
      for (let waited = 0; waited < kReactSeconds * 1000; waited += 250) {
        now = await page.evaluate(() => JSON.parse(UTF8ToString(Module._ringmerge_StateJson())));
        // In flight a ring is on no pillar and in no slot; it counts again once it has landed.
        if (now.pillars[from.pillar].length === from.rings.length - 1 &&
            count(now.pillars, now.merge, moved) === before) return;
        await page.waitForTimeout(250);
      }
      throw new Error(`the ${moved} from pillar ${from.pillar} did not land: before ` +
                      `${JSON.stringify({ pillars: board.pillars.map((p) => p.rings), merge: board.merge })}, ` +
                      `after ${JSON.stringify(now)}`);
    });

    await check('the drawing buffer follows a resize of the page', async () => {
      const smaller = { width: 360, height: 780 };
      await page.setViewportSize(smaller);
      const want = { w: smaller.width, h: smaller.height };  // CSS pixels, at the drawing scale
      try {
        await page.waitForFunction(({ w, h }) => {
          const c = document.getElementById('canvas');
          const s = Module.ringmergeDrawingScale;
          return c.width === Math.round(w * s) && c.height === Math.round(h * s);
        }, want, { timeout: kReactSeconds * 1000 });
      } catch {
        const got = await page.evaluate(() => {
          const c = document.getElementById('canvas');
          return [c.width, c.height];
        });
        throw new Error(`drawing buffer is ${got[0]} x ${got[1]} after the resize, expected ${want.w} x ${want.h} CSS pixels at the drawing scale`);
      }
    });

    await check('the page logged no errors', async () => {
      assert(log.errors.length === 0, log.errors.join('\n'));
    });
  } finally {
    await browser.close();
  }

  await checkTheLoop({ launchBrowser, launchProfile, serverUrl: server.url, phone: kPhone, check,
                       assert, ConsoleLog, pillarsOnPage, startSeconds: kStartSeconds,
                       reactSeconds: kReactSeconds });

  // The UI toolkit's gallery: drawn text, a widget answering a touch, the safe area followed.
  const galleryBrowser = await launchBrowser([]);
  try {
    const context = await galleryBrowser.newContext({
      viewport: { width: kPhone.width, height: kPhone.height },
      deviceScaleFactor: kPhone.ratio, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    const log = new ConsoleLog(page);
    await page.goto(server.url + '?gallery=1');
    const uiState = () => page.evaluate(() => {
      if (typeof Module === 'undefined' || !Module.calledRun) return {};
      const byName = {};
      for (const e of JSON.parse(UTF8ToString(Module._ringmerge_UiStateJson()))) byName[e.name] = e;
      return byName;
    });
    // Drawing-buffer rectangle (origin bottom-left) -> CSS pixels of its centre on the page.
    const centreOnPage = (rect) => page.evaluate((r) => {
      const c = document.getElementById('canvas');
      const box = c.getBoundingClientRect();
      return { x: box.left + ((r[0] + r[2] / 2) / c.width) * box.width,
               y: box.top + ((c.height - (r[1] + r[3] / 2)) / c.height) * box.height };
    }, rect);

    await check('the gallery draws its title text', async () => {
      await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun &&
        UTF8ToString(Module._ringmerge_UiStateJson()).includes('GalleryTitle'), null,
        { timeout: kStartSeconds * 1000 });
      await page.waitForTimeout(500);
      const ui = await uiState();
      assert(ui.GalleryTitle.text === 'Ringmerge UI 0123456789', `title reads ${ui.GalleryTitle.text}`);
      const image = await canvasPixels(page);
      // The picture is in the page's device pixels, the rectangle in drawing-buffer pixels.
      const toImage = image.width / (await page.evaluate(() => document.getElementById('canvas').width));
      const [x, y, w, h] = ui.GalleryTitle.rect.map((v) => v * toImage);
      let light = 0, dark = 0;
      for (let py = image.height - (y + h); py < image.height - y; py += 2) {
        for (let px = x; px < x + w; px += 2) {
          const [r, g, b] = image.pixel(Math.round(px), Math.round(py));
          if (r > 235 && g > 235 && b > 235) ++light;
          if (r < 90 && g < 100 && b < 140) ++dark;
        }
      }
      assert(light > 500 && dark > 500,
             `the title's letters are not on the canvas (${light} white and ${dark} outline samples)`);
      await page.screenshot({ path: path.join(kSite, '..', 'e2e-gallery.png') });
    });

    await check('a touch on a gallery toggle switches it', async () => {
      const before = await uiState();
      assert(before.GalleryToggleOff && before.GalleryToggleOff.on === false, 'the toggle starts off');
      const at = await centreOnPage(before.GalleryToggleOff.rect);
      await page.touchscreen.tap(at.x, at.y);
      for (let waited = 0; waited < kReactSeconds * 1000; waited += 250) {
        if ((await uiState()).GalleryToggleOff.on === true) return;
        await page.waitForTimeout(250);
      }
      throw new Error('the toggle is still off after the touch');
    });

    await check('the gallery keeps inside the safe area the page reports', async () => {
      const before = (await uiState()).GalleryTitle.rect;
      const top = 150 * kPhone.ratio;  // a notch of 150 CSS px
      await page.evaluate((t) => Module._ringmerge_SetSafeArea(0, t, 0, 0), top);
      let after = before;
      for (let waited = 0; waited < kReactSeconds * 1000; waited += 250) {
        after = (await uiState()).GalleryTitle.rect;
        if (after[1] + after[3] <= kPhone.height * kPhone.ratio - top + 1) return;
        await page.waitForTimeout(250);
      }
      throw new Error(`the title still reaches ${after[1] + after[3]} px, under the ${top} px notch`);
    });

    await check('the gallery logged no errors', async () => {
      assert(log.errors.length === 0, log.errors.join('\n'));
    });
  } finally {
    await galleryBrowser.close();
  }

  // ?debug=1 shows the debug overlay over a level, with the figures of frames the browser drew;
  // ?sample=triangulation opens the sample.
  const debugBrowser = await launchBrowser([]);
  try {
    const context = await debugBrowser.newContext({
      viewport: { width: kPhone.width, height: kPhone.height },
      deviceScaleFactor: kPhone.ratio, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    const log = new ConsoleLog(page);
    const uiState = () => page.evaluate(() => {
      if (typeof Module === 'undefined' || !Module.calledRun) return {};
      const byName = {};
      for (const e of JSON.parse(UTF8ToString(Module._ringmerge_UiStateJson()))) byName[e.name] = e;
      return byName;
    });
    const waitForUi = (name) => page.waitForFunction((n) => typeof Module !== 'undefined' &&
      Module.calledRun && UTF8ToString(Module._ringmerge_UiStateJson()).includes(n),
      name, { timeout: kStartSeconds * 1000 });

    await check('?debug=1 shows the frame figures of drawn frames over the level', async () => {
      await page.goto(server.url + '?level=1&debug=1');
      await waitForUi('DebugDrawCalls');
      let ui = {};
      for (let waited = 0; waited < kReactSeconds * 1000; waited += 250) {
        ui = await uiState();
        if (/^Draw calls  [1-9]/.test(ui.DebugDrawCalls.text) && /^FPS  [0-9.]*[1-9]/.test(ui.DebugFps.text)) break;
        await page.waitForTimeout(250);
      }
      assert(/^FPS  \d+\.\d$/.test(ui.DebugFps.text) && !/^FPS  0\.0$/.test(ui.DebugFps.text),
             `frames per second read '${ui.DebugFps.text}'`);
      assert(/^Draw calls  [1-9]\d*   instances \d+$/.test(ui.DebugDrawCalls.text),
             `draw calls read '${ui.DebugDrawCalls.text}'`);
      assert(/^CPU  \d+\.\d\d ms/.test(ui.DebugFrameMs.text), `CPU time reads '${ui.DebugFrameMs.text}'`);
      assert(ui.DebugHeap.text === 'Heap allocations  not counted in this build',
             `heap allocations read '${ui.DebugHeap.text}'`);
      await page.screenshot({ path: path.join(kSite, '..', 'e2e-debug.png') });
    });

    await check('?sample=triangulation shows the star cut into triangles', async () => {
      await page.goto(server.url + '?sample=triangulation');
      await waitForUi('SampleReadout');
      await page.waitForTimeout(500);
      const ui = await uiState();
      assert(ui.SampleReadout.text === '10 corners, 8 triangles', `the readout says '${ui.SampleReadout.text}'`);
      await page.screenshot({ path: path.join(kSite, '..', 'e2e-sample.png') });
    });

    await check('the overlay and the sample logged no errors', async () => {
      assert(log.errors.length === 0, log.errors.join('\n'));
    });
  } finally {
    await debugBrowser.close();
  }

  // A browser without WebGL gets the page's message instead of a silent, empty canvas.
  const noWebGL = await launchBrowser(['--disable-webgl']);
  try {
    await check('without WebGL 2 the page says so', async () => {
      const page = await noWebGL.newPage();
      await page.goto(server.url);
      await page.locator('#error').waitFor({ state: 'visible', timeout: kStartSeconds * 1000 });
      const text = await page.locator('#error').innerText();
      assert(/WebGL 2/.test(text), `the error message does not name WebGL 2: ${text}`);
      assert(await page.locator('#loading').isHidden(), 'the loading indicator stays up over the message');
    });
  } finally {
    await noWebGL.close();
    await server.close();
  }
}

try {
  await main();
} catch (e) {
  ++failed;
  console.log(`FAIL ${e.message}`);
}
console.log(`e2e: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
