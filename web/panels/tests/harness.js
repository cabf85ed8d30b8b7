// The panels' browser tests: a static server of the built page and Debian's Chromium headless
// through playwright-core (nothing downloads a browser).
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { before, after } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

// The repository's folder, and the built panels the tests serve.
export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const panelsDir =
  path.resolve(process.env.KV4_PANELS_DIR || path.join(root, 'build/panels'));

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.ob4': 'application/octet-stream', '.kv4': 'text/plain; charset=windows-1252',
};

// Serves `dir` on a free port of 127.0.0.1; `server.requests` counts what was asked.
export function serve(dir) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404).end(); return; }
      res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache' });
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    server.url = `http://127.0.0.1:${server.address().port}/`;
    resolve(server);
  }));
}

export async function launch({ width = 1366, height = 768 } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kv4-panels-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.KV4_CHROMIUM || '/usr/bin/chromium', headless: true, args,
    viewport: { width, height },
  });
  return {
    context,
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page of the panels, ready; errors thrown in it are collected in page.errors.
export async function openPanels(context, url) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(url);
  await page.waitForFunction(() => window.kv4Ready === true);
  return page;
}

// A server of the built panels and a browser for the tests of one file, started before them and
// closed after them; `open()` is a new page of the panels, ready.
export function usePanels() {
  const env = {
    server: null,
    browser: null,
    open: () => openPanels(env.browser.context, env.server.url + 'index.html'),
  };
  before(async () => {
    env.server = await serve(panelsDir);
    env.browser = await launch();
  });
  after(async () => {
    await env.browser?.close();
    env.server?.close();
  });
  return env;
}
