// Serves a folder on 127.0.0.1 for playing the browser build: node web/serve.js DIR PORT.
// Compressed when the browser takes gzip, as a web server would, so downloads are as in use.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [dir, portText] = process.argv.slice(2);
if (!dir || !fs.existsSync(dir)) {
  console.error('usage: node web/serve.js DIR [PORT]  (DIR must exist)');
  process.exit(2);
}
const port = Number(portText || 8000);  // 0: any free port (the line printed names it)
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};
const root = path.resolve(dir);
const cache = new Map();  // file -> gzipped bytes, made once per change

const server = http.createServer((req, res) => {
  const url = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  const file = path.join(root, url === '/' ? 'index.html' : url);
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404, { 'Content-Type': 'text/plain' });
    res.end('not found\n');
    return;
  }
  const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
  if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
    const mtime = fs.statSync(file).mtimeMs;
    let entry = cache.get(file);
    if (!entry || entry.mtime !== mtime) {
      entry = { mtime, bytes: zlib.gzipSync(fs.readFileSync(file), { level: 9 }) };
      cache.set(file, entry);
    }
    headers['Content-Encoding'] = 'gzip';
    res.writeHead(200, headers);
    res.end(entry.bytes);
  } else {
    res.writeHead(200, headers);
    fs.createReadStream(file).pipe(res);
  }
});
server.listen(port, '127.0.0.1', () => console.log(`http://127.0.0.1:${server.address().port}/`));
