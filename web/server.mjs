// The static file server of the browser site (127.0.0.1 and an ephemeral port unless given).
//
//   const server = await serveFolder('build/web/site');   // { url, port, close() }
//
// Files the build compressed (NAME.br, NAME.gz beside NAME) go out compressed when the browser
// accepts it. Content-hashed files (ringmerge.0123456789.wasm) are cached for a year; the page,
// the service worker and the manifest are revalidated on every visit, so a new build shows at once.
// Only GET and HEAD, only regular files inside the site folder, no directory listings.

import { createReadStream, promises as fs } from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',  // lets the browser compile while it downloads
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

// The build names a file by the first hex digits of its content's hash: NAME.HASH.EXT.
const kHashed = /\.[0-9a-f]{10,}\.[a-z0-9]+$/;
const kForever = 'public, max-age=31536000, immutable';
const kRevalidate = 'no-cache';

// The codings a request accepts, by Accept-Encoding ("gzip, deflate, br", "br;q=0, *").
export function acceptedEncodings(header) {
  const accepted = new Set();
  let star = false;
  for (const part of String(header || '').split(',')) {
    const [rawName, ...params] = part.toLowerCase().split(';');
    const name = rawName.trim();
    if (!name) continue;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    const weight = q ? Number(q.slice(2)) : 1;
    if (!(weight > 0)) continue;
    if (name === '*') star = true;
    else accepted.add(name);
  }
  if (star) for (const name of ['br', 'gzip']) accepted.add(name);
  return accepted;
}

async function regularFile(file) {
  try {
    const stat = await fs.stat(file);
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
}

// The file a URL path names inside `root` (a real path), or null for anything else: paths that
// leave the folder (also through links), folders, the compressed copies themselves.
async function siteFile(root, urlPath) {
  if (urlPath.includes('\0') || urlPath.includes('\\')) return null;
  const wanted = urlPath === '/' ? '/index.html' : urlPath;
  if (/\.(br|gz)$/.test(wanted)) return null;
  const file = path.resolve(root, '.' + wanted);
  if (!file.startsWith(root + path.sep)) return null;
  let real;
  try {
    real = await fs.realpath(file);
  } catch {
    return null;
  }
  if (!real.startsWith(root + path.sep)) return null;
  return (await regularFile(real)) ? real : null;
}

export async function serveFolder(folder, port = 0, host = '127.0.0.1') {
  const root = await fs.realpath(path.resolve(folder));
  const server = http.createServer(async (req, res) => {
    const fail = (status, text) => {
      res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store' });
      res.end(req.method === 'HEAD' ? undefined : text + '\n');
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.setHeader('Allow', 'GET, HEAD');
      fail(405, `method ${req.method} is not served`);
      return;
    }
    let urlPath;
    try {
      urlPath = decodeURIComponent(new URL(req.url, 'http://site').pathname);
    } catch {
      fail(400, 'malformed path');
      return;
    }
    const file = await siteFile(root, urlPath);
    if (!file) {
      fail(404, `not found: ${urlPath}`);
      return;
    }
    const accepted = acceptedEncodings(req.headers['accept-encoding']);
    let body = file, encoding = null, stat = await regularFile(file);
    for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (!accepted.has(name)) continue;
      const packed = await regularFile(file + suffix);
      if (packed) {
        body = file + suffix;
        encoding = name;
        stat = packed;
        break;
      }
    }
    if (!stat) {
      fail(404, `not found: ${urlPath}`);
      return;
    }
    const headers = {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Content-Length': stat.size,
      'Cache-Control': kHashed.test(path.basename(file)) ? kForever : kRevalidate,
      'Vary': 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    createReadStream(body).on('error', () => res.destroy()).pipe(res);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });
  const address = server.address();
  return {
    url: `http://${host}:${address.port}/`,
    port: address.port,
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}
