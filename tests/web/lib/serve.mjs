// A static file server for the built page on 127.0.0.1, on a port the system picks.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

// The codings of the copies scripts/web-page writes beside the page's files, best first; sent
// by Accept-Encoding as scripts/serve-web sends them, so the page is tested as a host serves it.
const codings = [['br', '.br'], ['gzip', '.gz']];

function acceptedCodings(header) {
  return new Set((header || '').split(',').map((item) => item.trim().split(';')).filter(([name, q]) =>
    name && !/^\s*q=0(\.0*)?\s*$/.test(q || '')).map(([name]) => name.trim().toLowerCase()));
}

// Serves `root` until close(); `requests` collects "<status> <path>[ <coding>]" for every request.
export async function serveFolder(root) {
  const requests = [];
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let rel = decodeURIComponent(url.pathname);
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(root, path.normalize(rel).replace(/^(\.\.[/\\])+/, ''));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      requests.push(`403 ${rel}`);
      return;
    }
    try {
      const info = await stat(file);
      if (!info.isFile()) throw new Error('not a file');
      const accepted = acceptedCodings(req.headers['accept-encoding']);
      let coding = null;
      let body = null;
      for (const [name, suffix] of codings) {
        if (!accepted.has(name)) continue;
        try {
          body = await readFile(file + suffix);
          coding = name;
          break;
        } catch {
          // no copy in this coding
        }
      }
      if (!body) body = await readFile(file);
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
        'Cache-Control': 'no-cache',
        Vary: 'Accept-Encoding',
      };
      if (coding) headers['Content-Encoding'] = coding;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
      requests.push(`200 ${rel}${coding ? ' ' + coding : ''}`);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      requests.push(`404 ${rel}`);
    }
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    requests,
    // Stops at once, keep-alive connections too: the page is then offline.
    close: () =>
      new Promise((resolve) => {
        if (!server.listening) return resolve();
        server.close(() => resolve());
        server.closeAllConnections();
      }),
  };
}
