// How fast the browser build starts and how much it downloads: headless Chromium as a phone
// (390 x 844 at ratio 3), a fresh profile each run (nothing cached, no service worker), the site
// from a local server. Prints each run's first drawn frame (milliseconds from the start of the
// navigation), their median, and what the page downloaded, per file: raw, gzip and brotli.
// Not a test: it prints figures for a person, and fails only when it cannot measure.
//
//   node web/bench/first-frame.mjs [runs]     # default 5; RINGMERGE_WEB_SITE names another site

import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { serveFolder } from '../server.mjs';
import { kSite, launchBrowser, phoneContext, requireSite, waitForGame } from '../e2e/browser.mjs';

const kFrameBudgetMs = 300;
const kDownloadBudget = 450 * 1000;  // 450 KB
const runs = Number(process.argv[2] || 5);
if (!Number.isInteger(runs) || runs < 1) {
  console.error('usage: node web/bench/first-frame.mjs [runs]');
  process.exit(2);
}

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

function kib(bytes) {
  return `${(bytes / 1024).toFixed(1)} KiB`;
}

// What a file weighs: raw, and as the server sends it gzip- or brotli-compressed (its copy if the
// build made one, else the file itself).
function weights(file) {
  const raw = statSync(file).size;
  const copy = (suffix, make) => {
    try {
      return statSync(file + suffix).size;
    } catch {
      return make ? make(readFileSync(file)).length : raw;
    }
  };
  // A site of an older build has no copies: compress as a server would.
  const hasCopies = readdirSync(path.dirname(file)).some((f) => /\.(br|gz)$/.test(f));
  return {
    raw,
    gzip: copy('.gz', hasCopies ? null : (b) => zlib.gzipSync(b, { level: 9 })),
    brotli: copy('.br', hasCopies ? null : (b) => zlib.brotliCompressSync(b)),
  };
}

requireSite();
const server = await serveFolder(kSite);
const browser = await launchBrowser();
const times = [];
const steps = {};  // step of the start -> its time in each run
let fetched = [];
try {
  for (let run = 1; run <= runs; ++run) {
    const context = await phoneContext(browser);
    const page = await context.newPage();
    await page.addInitScript(() => {
      // An older page has no first-frame hook: the first animation frame after the canvas got
      // its drawing buffer stands in for it.
      const watch = () => {
        if (typeof window.ringmergeFirstFrameMs === 'number') return;
        const c = document.getElementById('canvas');
        if (window.Module && Module.calledRun && c && c.width > 300) {
          requestAnimationFrame(() => {
            if (typeof window.ringmergeFirstFrameMs !== 'number') window.ringmergeFirstFrameMs = performance.now();
          });
          return;
        }
        requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
    });
    await page.goto(server.url + '?level=1');
    await waitForGame(page);
    const ms = await page.evaluate(() => window.ringmergeFirstFrameMs);
    times.push(ms);
    const marks = await page.evaluate(() => window.ringmergeStartTimes || {});
    for (const [step, t] of Object.entries(marks)) (steps[step] = steps[step] || []).push(t);
    const shown = Object.entries(marks).sort((a, b) => a[1] - b[1])
      .map(([step, t]) => `${step} ${t.toFixed(0)}`).join(', ');
    console.log(`run ${run}: first frame at ${ms.toFixed(0)} ms${shown ? ` (${shown})` : ''}`);
    if (run === 1) {
      fetched = await page.evaluate(() => performance.getEntriesByType('resource')
        .map((e) => new URL(e.name).pathname.slice(1))
        .filter((name) => name && !name.includes('/')));
    }
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}

const m = median(times);
console.log(`first frame: median ${m.toFixed(0)} ms of ${runs} runs ` +
            `(${times.map((t) => t.toFixed(0)).join(', ')}); budget ${kFrameBudgetMs} ms: ` +
            `${m <= kFrameBudgetMs ? 'within' : 'over'}`);
const medians = Object.entries(steps).map(([step, ts]) => [step, median(ts)]).sort((a, b) => a[1] - b[1]);
if (medians.length) console.log(`start steps, medians: ${medians.map(([s, t]) => `${s} ${t.toFixed(0)} ms`).join(', ')}`);

// Everything in the site: what the page fetched and what the service worker keeps for offline.
const files = ['index.html', ...new Set(readdirSync(kSite).filter((f) => !/\.(br|gz)$/.test(f) && f !== 'index.html'))];
const total = { raw: 0, gzip: 0, brotli: 0 };
for (const f of files) {
  const w = weights(path.join(kSite, f));
  for (const k of Object.keys(total)) total[k] += w[k];
  const how = f === 'index.html' || fetched.includes(f) ? 'page' : 'offline';
  console.log(`download: ${f.padEnd(32)} ${String(w.raw).padStart(8)} raw ${String(w.gzip).padStart(8)} gzip ` +
              `${String(w.brotli).padStart(8)} brotli  (${how})`);
}
console.log(`download: total ${total.raw} raw (${kib(total.raw)}), gzip ${total.gzip} (${kib(total.gzip)}), ` +
            `brotli ${total.brotli} (${kib(total.brotli)}); budget ${kDownloadBudget} bytes brotli: ` +
            `${total.brotli <= kDownloadBudget ? 'within' : 'over'}`);
