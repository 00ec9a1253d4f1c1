// The site server: compressed copies chosen by Accept-Encoding, caching by file kind, MIME types,
// no listings, and nothing outside the site folder whatever the path says.
//
//   node --test web/test/

import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, symlinkSync, writeFileSync, rmSync } from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import zlib from 'node:zlib';

import { acceptedEncodings, serveFolder } from '../server.mjs';

const kCode = Buffer.from('(function(){' + 'var ring=1;'.repeat(400) + '})();\n');
const kWasm = Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]), Buffer.alloc(4000, 7)]);
const kPage = Buffer.from('<!doctype html><title>ring</title>' + '<p>ring</p>'.repeat(100));
const kSecret = 'the file beside the site';

let top, server;

// A raw request: the path goes out exactly as written, not normalised by a URL parser.
function request(urlPath, { method = 'GET', encoding } = {}) {
  return new Promise((resolve, reject) => {
    const headers = encoding === undefined ? {} : { 'Accept-Encoding': encoding };
    const req = http.request({ host: '127.0.0.1', port: server.port, path: urlPath, method, headers },
      (res) => {
        const chunks = [];
        res.on('data', (c) => chunks.push(c));
        res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
      });
    req.on('error', reject);
    req.end();
  });
}

function decoded(response) {
  switch (response.headers['content-encoding']) {
    case 'br': return zlib.brotliDecompressSync(response.body);
    case 'gzip': return zlib.gunzipSync(response.body);
    default: return response.body;
  }
}

before(async () => {
  top = mkdtempSync(path.join(os.tmpdir(), 'ringmerge-server-'));
  const site = path.join(top, 'site');
  mkdirSync(path.join(site, 'levels'), { recursive: true });
  writeFileSync(path.join(top, 'secret.txt'), kSecret);
  writeFileSync(path.join(site, 'index.html'), kPage);
  writeFileSync(path.join(site, 'index.html.br'), zlib.brotliCompressSync(kPage));
  writeFileSync(path.join(site, 'index.html.gz'), zlib.gzipSync(kPage));
  writeFileSync(path.join(site, 'ringmerge.0123456789ab.js'), kCode);
  writeFileSync(path.join(site, 'ringmerge.0123456789ab.js.br'), zlib.brotliCompressSync(kCode));
  writeFileSync(path.join(site, 'ringmerge.0123456789ab.js.gz'), zlib.gzipSync(kCode));
  writeFileSync(path.join(site, 'ringmerge.fedcba987654.wasm'), kWasm);
  writeFileSync(path.join(site, 'ringmerge.fedcba987654.wasm.gz'), zlib.gzipSync(kWasm));  // no .br
  writeFileSync(path.join(site, 'ringmerge.aaaaaaaaaaaa.data'), Buffer.alloc(64, 1));
  writeFileSync(path.join(site, 'manifest.webmanifest'), '{"name":"Ringmerge"}');
  writeFileSync(path.join(site, 'sw.js'), 'self.addEventListener("fetch", () => {});');
  writeFileSync(path.join(site, 'levels', 'Level1.json'), '{}');
  symlinkSync(path.join(top, 'secret.txt'), path.join(site, 'link.txt'));
  server = await serveFolder(site);
});

after(async () => {
  await server.close();
  rmSync(top, { recursive: true, force: true });
});

describe('Accept-Encoding', () => {
  test('is read with its weights', () => {
    const cases = [
      ['gzip, deflate, br', ['br', 'deflate', 'gzip']],
      ['gzip', ['gzip']],
      ['br;q=0, gzip;q=0.5', ['gzip']],
      ['BR ; q=1.0', ['br']],
      ['*', ['br', 'gzip']],
      ['identity', ['identity']],
      ['', []],
      [undefined, []],
    ];
    for (const [header, want] of cases) {
      assert.deepEqual([...acceptedEncodings(header)].sort(), want, `Accept-Encoding: ${header}`);
    }
  });

  test('picks the brotli copy, else the gzip copy, else the file itself', async () => {
    const cases = [
      ['/index.html', 'gzip, deflate, br', 'br', kPage],
      ['/index.html', 'gzip', 'gzip', kPage],
      ['/index.html', 'br;q=0, gzip', 'gzip', kPage],
      ['/index.html', undefined, undefined, kPage],
      ['/index.html', 'identity', undefined, kPage],
      ['/ringmerge.fedcba987654.wasm', 'br, gzip', 'gzip', kWasm],  // the build made no .br
      ['/ringmerge.aaaaaaaaaaaa.data', 'br, gzip', undefined, Buffer.alloc(64, 1)],
    ];
    for (const [urlPath, accept, coding, body] of cases) {
      const r = await request(urlPath, { encoding: accept });
      const what = `${urlPath} with Accept-Encoding ${accept}`;
      assert.equal(r.status, 200, what);
      assert.equal(r.headers['content-encoding'], coding, what);
      assert.equal(r.headers.vary, 'Accept-Encoding', what);
      assert.equal(Number(r.headers['content-length']), r.body.length, what);
      assert.ok(decoded(r).equals(body), `${what}: the body decodes to another file`);
      if (coding) assert.ok(r.body.length < body.length, `${what}: the copy is not smaller`);
    }
  });
});

test('MIME types and caching follow the kind of file', async () => {
  const cases = [
    ['/', 'text/html; charset=utf-8', 'no-cache'],
    ['/index.html', 'text/html; charset=utf-8', 'no-cache'],
    ['/sw.js', 'text/javascript; charset=utf-8', 'no-cache'],
    ['/manifest.webmanifest', 'application/manifest+json', 'no-cache'],
    ['/levels/Level1.json', 'application/json', 'no-cache'],
    ['/ringmerge.0123456789ab.js', 'text/javascript; charset=utf-8', 'public, max-age=31536000, immutable'],
    ['/ringmerge.fedcba987654.wasm', 'application/wasm', 'public, max-age=31536000, immutable'],
    ['/ringmerge.aaaaaaaaaaaa.data', 'application/octet-stream', 'public, max-age=31536000, immutable'],
    ['/index.html?level=3', 'text/html; charset=utf-8', 'no-cache'],
  ];
  for (const [urlPath, type, cache] of cases) {
    const r = await request(urlPath, { encoding: 'br' });
    assert.equal(r.status, 200, urlPath);
    assert.equal(r.headers['content-type'], type, urlPath);
    assert.equal(r.headers['cache-control'], cache, urlPath);
  }
});

test('nothing outside the site folder, no listings, no compressed copies by name', async () => {
  const refused = [
    '/../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/levels/..%2f..%2fsecret.txt',
    '/levels/%2e%2e%2f%2e%2e%2fsecret.txt', '/%2e%2e%5csecret.txt', '/..\\secret.txt',
    '/index.html%00.png', '/link.txt', `/${'../'.repeat(8)}etc/passwd`, '/levels/', '/levels',
    '/missing.js', '/index.html.br', '/ringmerge.0123456789ab.js.gz', '/%E0%A4%A',
  ];
  for (const urlPath of refused) {
    const r = await request(urlPath);
    assert.ok(r.status === 404 || r.status === 400, `${urlPath} answered ${r.status}`);
    assert.ok(!r.body.toString().includes(kSecret), `${urlPath} leaked the file beside the site`);
    assert.ok(!r.body.toString().includes('Level1'), `${urlPath} listed a folder`);
  }
});

test('HEAD has the headers and no body; other methods are refused', async () => {
  const head = await request('/index.html', { method: 'HEAD', encoding: 'gzip' });
  assert.equal(head.status, 200);
  assert.equal(head.headers['content-encoding'], 'gzip');
  assert.equal(head.body.length, 0);
  for (const method of ['POST', 'PUT', 'DELETE']) {
    const r = await request('/index.html', { method });
    assert.equal(r.status, 405, method);
    assert.equal(r.headers.allow, 'GET, HEAD', method);
  }
});
