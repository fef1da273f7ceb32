// What the browser tests and the measurement share: the site served on loopback (with the
// autoplay tool's page beside it under /autoplay/, so that both use the same IndexedDB) and
// Debian's Chromium. The browser never downloads anything.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8' };

// Serves `site` and `autoplaySite` (under /autoplay/) on a free loopback port.
// Returns { url, bytesServed(), close() }.
export async function serveSite(site, autoplaySite) {
  let bytesServed = 0;
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const [root, rest] = name.startsWith('/autoplay/') ? [autoplaySite, name.slice(9)] : [site, name];
    const file = path.join(root, rest === '/' ? 'index.html' : rest);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const body = fs.readFileSync(file);
    bytesServed += body.length;
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' }).end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    bytesServed: () => bytesServed,
    close: () => server.close(),
  };
}

// Debian's Chromium, headless, with software WebGL as on a machine without a graphics card;
// no sandbox inside containers.
export function launchChromium() {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
}
