// Builds the browser site from the linked game and the page's sources:
//
//   node web/site/build-site.mjs --out SITE --game BIN_DIR --shell shell.html
//        --worker service-worker.js --icon icon.svg --png 192=icon-192.png --png 512=icon-512.png
//
// The game's files and the icons get their content's hash in their names (ringmerge.3f2a...wasm),
// so a server may let browsers keep them for a year and a new build still reaches everyone. In the
// page, {{NAME}} becomes the hashed name of NAME and {{bytes:NAME}} its size. The service worker
// gets the list of files to keep for offline play. Every file that compresses is written beside
// itself as NAME.br and NAME.gz, and the sizes a player downloads are printed.

import { createHash } from 'node:crypto';
import { promises as fs } from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const kGameFiles = ['ringmerge.js', 'ringmerge.wasm', 'ringmerge.data'];
const kThemeColour = '#9fd8ff';

function fail(message) {
  console.error(`build-site: ${message}`);
  process.exit(1);
}

function parseArgs(argv) {
  const args = { png: [] };
  for (let i = 0; i < argv.length; i += 2) {
    const [flag, value] = [argv[i], argv[i + 1]];
    if (value === undefined) fail(`${flag} needs a value`);
    const name = flag.replace(/^--/, '');
    if (name === 'png') {
      const m = /^(\d+)=(.+)$/.exec(value);
      if (!m) fail(`--png wants SIZE=FILE, got '${value}'`);
      args.png.push({ size: Number(m[1]), file: m[2] });
    } else if (['out', 'game', 'shell', 'worker', 'icon'].includes(name)) {
      args[name] = value;
    } else {
      fail(`unknown option '${flag}'`);
    }
  }
  for (const need of ['out', 'game', 'shell', 'worker', 'icon']) {
    if (!args[need]) fail(`--${need} is missing`);
  }
  return args;
}

async function read(file) {
  try {
    return await fs.readFile(file);
  } catch (e) {
    fail(`cannot read ${file}: ${e.code || e.message}`);
  }
}

function hashedName(name, bytes) {
  const hash = createHash('sha256').update(bytes).digest('hex').slice(0, 12);
  const dot = name.lastIndexOf('.');
  return `${name.slice(0, dot)}.${hash}${name.slice(dot)}`;
}

function brotli(bytes) {
  return zlib.brotliCompressSync(bytes, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  });
}

function kib(bytes) {
  return `${(bytes / 1024).toFixed(1)} KiB`;
}

const args = parseArgs(process.argv.slice(2));
const out = path.resolve(args.out);
await fs.rm(out, { recursive: true, force: true });
await fs.mkdir(out, { recursive: true });

// name -> { file in the site, bytes }
const site = new Map();
async function addHashed(name, bytes) {
  const file = hashedName(name, bytes);
  await fs.writeFile(path.join(out, file), bytes);
  site.set(name, { file, bytes });
}
async function addPlain(name, bytes) {
  await fs.writeFile(path.join(out, name), bytes);
  site.set(name, { file: name, bytes });
}

for (const name of kGameFiles) await addHashed(name, await read(path.join(args.game, name)));
await addHashed('icon.svg', await read(args.icon));
const icons = [];
for (const { size, file } of args.png.sort((a, b) => a.size - b.size)) {
  const name = `icon-${size}.png`;
  await addHashed(name, await read(file));
  icons.push({ src: site.get(name).file, sizes: `${size}x${size}`, type: 'image/png', purpose: 'any' });
  icons.push({ src: site.get(name).file, sizes: `${size}x${size}`, type: 'image/png', purpose: 'maskable' });
}

const manifest = {
  name: 'Ringmerge',
  short_name: 'Ringmerge',
  description: 'Sort and merge rings on their pillars.',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  orientation: 'portrait',
  theme_color: kThemeColour,
  background_color: kThemeColour,
  icons: [{ src: site.get('icon.svg').file, sizes: 'any', type: 'image/svg+xml', purpose: 'any' },
          ...icons],
};
await addPlain('manifest.webmanifest', Buffer.from(JSON.stringify(manifest, null, 2) + '\n'));

const shell = (await read(args.shell)).toString('utf8');
const page = shell.replace(/\{\{(bytes:)?([\w.-]+)\}\}/g, (_, bytes, name) => {
  const entry = site.get(name);
  if (!entry) fail(`${args.shell} names {{${bytes || ''}${name}}}, which is not a file of the site`);
  return bytes ? String(entry.bytes.length) : entry.file;
});
await addPlain('index.html', Buffer.from(page));

// The worker keeps the page and everything it loads; the cache's name changes with any of them,
// so a new build replaces the old cache in one step.
const offline = ['./', ...[...site.values()].map((e) => e.file).filter((f) => f !== 'index.html')];
const build = createHash('sha256');
for (const e of site.values()) build.update(e.file).update(e.bytes);
const worker = `const kCacheName = 'ringmerge-${build.digest('hex').slice(0, 12)}';\n` +
               `const kOfflineFiles = ${JSON.stringify(offline)};\n` +
               (await read(args.worker)).toString('utf8');
await addPlain('sw.js', Buffer.from(worker));

// Precompressed copies, and the sizes.
let total = { raw: 0, gzip: 0, brotli: 0 };
const rows = [];
for (const [name, { file, bytes }] of site) {
  const gz = zlib.gzipSync(bytes, { level: 9 });
  const br = brotli(bytes);
  // A copy that saves nothing (a PNG) is left out: the server then sends the file as it is.
  const pays = (packed) => packed.length < bytes.length * 0.95;
  if (pays(gz)) await fs.writeFile(path.join(out, file + '.gz'), gz);
  if (pays(br)) await fs.writeFile(path.join(out, file + '.br'), br);
  const sent = { raw: bytes.length, gzip: pays(gz) ? gz.length : bytes.length,
                 brotli: pays(br) ? br.length : bytes.length };
  for (const k of Object.keys(total)) total[k] += sent[k];
  rows.push({ name, file, ...sent });
}
for (const r of rows) {
  console.log(`web size: ${r.file}: ${r.raw} bytes (${kib(r.raw)}), gzip ${r.gzip} (${kib(r.gzip)}), ` +
              `brotli ${r.brotli} (${kib(r.brotli)})`);
}
console.log(`web size: download total: ${total.raw} bytes (${kib(total.raw)}), gzip ${total.gzip} ` +
            `(${kib(total.gzip)}), brotli ${total.brotli} (${kib(total.brotli)})`);
await fs.writeFile(path.join(out, '..', 'site-sizes.json'), JSON.stringify({ files: rows, total }, null, 2) + '\n');
