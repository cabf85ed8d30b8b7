// The panels' browser tests: the page's own test server and Chromium (web/tests), and the
// panels' set-up on them.
import path from 'node:path';
import { before, after } from 'node:test';
import { fileURLToPath } from 'node:url';

// The repository's folder, and the built panels the tests serve.
export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const panelsDir =
  path.resolve(process.env.KV4_PANELS_DIR || path.join(root, 'build/panels'));

import { launch } from '../../tests/browser.js';
import { serve } from '../../tests/server.js';

export { launch, serve };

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
