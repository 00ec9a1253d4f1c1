// The game as an installed app: the manifest and its icons, the download within its budget, and a
// second start with no network at all (load, go offline, reload, play) that keeps the progress in
// localStorage.
//
//   node web/e2e/offline.mjs          # after `cmake --build --preset web --target web_site`

import { readdirSync } from 'node:fs';
import http from 'node:http';

import { serveFolder } from '../server.mjs';
import {
  Checks, ConsoleLog, assert, kSite, launchBrowser, phoneContext, requireSite, sleep, storedKeys,
  tapAPillar, waitForGame,
} from './browser.mjs';

// Everything a first visit downloads, brotli: at most 450 KB.
const kBudgetBytes = 450 * 1000;
const checks = new Checks('offline e2e');

// The bytes the server sends for `file` to a browser that accepts brotli.
function sentBytes(url) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers: { 'Accept-Encoding': 'br, gzip' } }, (res) => {
      let bytes = 0;
      res.on('data', (c) => { bytes += c.length; });
      res.on('end', () => resolve({ status: res.statusCode, bytes, coding: res.headers['content-encoding'] }));
    }).on('error', reject);
  });
}

async function main() {
  requireSite();
  const server = await serveFolder(kSite);
  const browser = await launchBrowser();
  try {
    await checks.run(`the whole site downloads within ${kBudgetBytes / 1000} KB of brotli`, async () => {
      const files = readdirSync(kSite).filter((f) => !/\.(br|gz)$/.test(f));
      let total = 0;
      const rows = [];
      for (const f of files) {
        const r = await sentBytes(server.url + f);
        assert(r.status === 200, `${f} answered ${r.status}`);
        total += r.bytes;
        rows.push(`${f} ${r.bytes}${r.coding ? ' ' + r.coding : ''}`);
      }
      console.log(`     ${rows.join(', ')}; total ${total} bytes (${(total / 1024).toFixed(1)} KiB)`);
      assert(total <= kBudgetBytes, `the site sends ${total} bytes, over the ${kBudgetBytes} byte budget`);
    });

    const context = await phoneContext(browser);
    // Vibration requests are recorded: the game's stored setting decides whether there are any.
    await context.addInitScript(() => {
      window.vibrations = [];
      navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
    });
    const page = await context.newPage();
    const log = new ConsoleLog(page);
    await page.goto(server.url + '?level=1&trace=1');

    await checks.run('the page names its manifest: name, portrait, theme colour, icons that load', async () => {
      const manifest = await page.evaluate(async () => {
        const link = document.querySelector('link[rel=manifest]');
        const response = await fetch(link.href);
        const json = await response.json();
        const icons = [];
        for (const icon of json.icons) {
          const image = new Image();
          image.src = new URL(icon.src, link.href).href;
          await image.decode();
          icons.push({ sizes: icon.sizes, type: icon.type, width: image.naturalWidth });
        }
        return { json, icons, theme: document.querySelector('meta[name=theme-color]').content };
      });
      const { json, icons, theme } = manifest;
      assert(json.name === 'Ringmerge' && json.short_name === 'Ringmerge', `name: ${json.name}`);
      assert(json.orientation === 'portrait', `orientation: ${json.orientation}`);
      assert(json.theme_color === theme, `theme colour ${json.theme_color}, the page's ${theme}`);
      assert(/^(standalone|fullscreen)$/.test(json.display), `display: ${json.display}`);
      for (const size of [192, 512]) {
        const icon = icons.find((i) => i.sizes === `${size}x${size}` && i.type === 'image/png');
        assert(icon && icon.width === size, `no ${size} px PNG icon that loads: ${JSON.stringify(icons)}`);
      }
    });

    let before = {};
    await checks.run('after the first start the service worker holds the game', async () => {
      await waitForGame(page);
      await tapAPillar(page, log);
      assert((await page.evaluate(() => window.vibrations)).length > 0, 'the tap did not vibrate');
      await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller,
                                 null, { timeout: 60000 });
      const cached = await page.evaluate(async () => {
        const names = (await caches.keys()).filter((n) => n.startsWith('ringmerge-'));
        const cache = await caches.open(names[0]);
        return { names, urls: (await cache.keys()).map((r) => new URL(r.url).pathname) };
      });
      assert(cached.names.length === 1, `caches: ${cached.names.join(', ')}`);
      for (const kind of [/\/$/, /\.wasm$/, /\.data$/, /ringmerge\.[0-9a-f]+\.js$/]) {
        assert(cached.urls.some((u) => kind.test(u)), `nothing matching ${kind} is cached: ${cached.urls.join(', ')}`);
      }
      // The player switches vibration off: stored as the game's settings store writes it.
      await page.evaluate(() => localStorage.setItem('ringmerge:VibrationState', 'i:0'));
      before = await storedKeys(page);
      console.log(`     stored: ${JSON.stringify(before)}`);
    });

    await checks.run('with no network the page reloads, the game starts and plays', async () => {
      await context.setOffline(true);
      // A file the worker does not keep must fail now: the network is really gone.
      const probe = await page.evaluate(() => fetch('not-kept-' + Math.random() + '.txt')
        .then((r) => `answered ${r.status}`, () => 'offline'));
      assert(probe === 'offline', `with the network off a fetch ${probe}`);
      const from = log.lines.length;
      await page.reload();
      await waitForGame(page);
      assert(await page.locator('#error').isHidden(),
             `the page shows an error: ${await page.locator('#error').innerText()}`);
      await log.waitFor(/^\d+\.\d{3} LevelStart\b/, 60, from);
      const line = await tapAPillar(page, log);
      console.log(`     offline: ${line}`);
    });

    await checks.run('the stored setting survives the offline reload and the game follows it', async () => {
      const after = await storedKeys(page);
      for (const [key, value] of Object.entries(before)) {
        assert(after[key] === value, `${key} was ${value}, is ${after[key]}`);
      }
      await sleep(500);
      const v = await page.evaluate(() => window.vibrations);
      assert(v.length === 0, `vibrated ${JSON.stringify(v)} with vibration stored off`);
    });

    await checks.run('the offline start logged no errors', async () => {
      const errors = log.errors.filter((e) => !/ERR_INTERNET_DISCONNECTED|net::/.test(e));
      assert(errors.length === 0, errors.join('\n'));
    });
    await context.close();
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
