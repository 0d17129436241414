#!/usr/bin/env node
// Serves the web page's folder on 127.0.0.1 only.
//   node tools/web-serve.js [DIR] [--port N]   (port 0 = any free one)
// Every response is revalidated (no-cache with an ETag), so a rebuilt page
// is never mixed with stale files from the browser's HTTP cache; the service
// worker keeps the offline copy. Prints the address once listening.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const args = process.argv.slice(2);
let root = path.resolve(__dirname, '..', 'build', 'web', 'page');
let port = 8080;
for (let i = 0; i < args.length; i++) {
  if (args[i] === '--port') port = Number(args[++i]);
  else root = path.resolve(args[i]);
}

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.mp3': 'audio/mpeg',
  '.txt': 'text/plain; charset=utf-8',
};
// The packed assets are PNGs and MP3s already: gzip would only slow them.
const COMPRESSIBLE = new Set(['.html', '.js', '.wasm', '.webmanifest', '.json', '.txt']);

// Compressed once per file version, not per request.
const packed = new Map();
function gzipped(file, etag, done) {
  const hit = packed.get(file);
  if (hit && hit.etag === etag) return done(null, hit.buf);
  fs.readFile(file, (e, data) => {
    if (e) return done(e);
    zlib.gzip(data, { level: 9 }, (e2, buf) => {
      if (e2) return done(e2);
      packed.set(file, { etag, buf });
      done(null, buf);
    });
  });
}

const server = http.createServer((req, res) => {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD' });
    res.end();
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  } catch (e) {
    res.writeHead(400);
    res.end();
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(root, path.normalize(name));
  // Nothing outside the folder, whatever the request says.
  if (file !== root && !file.startsWith(root + path.sep)) {
    res.writeHead(403);
    res.end();
    return;
  }
  fs.stat(file, (err, st) => {
    if (err || !st.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found\n');
      return;
    }
    const ext = path.extname(file);
    const etag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}"`;
    const headers = {
      'Content-Type': TYPES[ext] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: etag,
      'X-Content-Type-Options': 'nosniff',
    };
    if (path.basename(file) === 'sw.js') headers['Service-Worker-Allowed'] = '/';
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    const gzip = COMPRESSIBLE.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    if (!gzip) {
      headers['Content-Length'] = st.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') return res.end();
      const body = fs.createReadStream(file);
      body.on('error', () => res.destroy());
      body.pipe(res);
      return;
    }
    gzipped(file, etag, (e, buf) => {
      if (e) {
        res.writeHead(500);
        res.end();
        return;
      }
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
      headers['Content-Length'] = buf.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : buf);
    });
  });
});

server.on('error', (e) => {
  console.error(`web-serve: ${e.message}`);
  process.exit(1);
});
server.listen(port, '127.0.0.1', () => {
  const a = server.address();
  console.log(`Shaadi is served at http://127.0.0.1:${a.port}/ (from ${root}; Ctrl-C stops)`);
});
