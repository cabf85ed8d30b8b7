// The page without the network and as an installed app: after one visit the service worker
// serves every file, so the page loads and runs a program offline; the manifest and its icons
// are valid and Chromium reports the page installable; a new build replaces the cached one at
// the next visit, and the page says so.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve, launch, openPanels, panelsDir as pageDir, root } from './harness.js';

let site;
let server;
let browser;
before(async () => {
  // A copy of the page, so that a test can build a new version of it.
  site = fs.mkdtempSync(path.join(os.tmpdir(), 'kv4-site-'));
  fs.cpSync(pageDir, site, { recursive: true });
  server = await serve(site);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(site, { recursive: true, force: true });
});

const kProgram = '        .ORG 10;\n        LD A,#7;\n        HALT;\n        .END;\n';

// Assembles a program and traces it: the module and every script are there.
async function runsAProgram(page) {
  await page.getByLabel('Programa Fuente').fill(kProgram);
  await page.getByRole('button', { name: 'Ensamblar' }).click();
  assert.equal(await page.locator('#status').textContent(), '');
  await page.getByLabel('dirección de comienzo').fill('10');
  await page.getByLabel('cantidad de pasos').fill('3');
  await page.getByRole('button', { name: 'TRACE', exact: true }).click();
  const lines = (await page.locator('#trace-text').textContent()).split('\n');
  assert.match(lines[2], /^ {2}A= 7 /);
  await page.getByRole('button', { name: 'ciclo siguiente' }).click();
  assert.equal(await page.locator('text[data-label=Label60]').textContent(), 'busqueda');
}

async function firstVisit() {
  const page = await openPanels(browser.context, server.url + 'index.html');
  await page.evaluate(() => window.kv4Offline);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  return page;
}

test('after one visit the page loads and runs with the network off', async () => {
  const page = await firstVisit();
  await browser.context.setOffline(true);
  try {
    await page.reload();
    await page.waitForFunction(() => window.kv4Ready === true);
    await runsAProgram(page);
    // A second tab opens offline too.
    const other = await openPanels(browser.context, server.url);
    await runsAProgram(other);
    assert.deepEqual([...page.errors, ...other.errors], []);
    await other.close();
  } finally {
    await browser.context.setOffline(false);
  }
  await page.close();
});

test('the manifest and its icons are valid and Chromium finds the page installable', async () => {
  const page = await firstVisit();
  const cdp = await browser.context.newCDPSession(page);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const data = JSON.parse(manifest.data);
  assert.equal(data.name, 'KORVALE+i4');
  assert.equal(data.lang, 'es');
  assert.equal(data.description,
    'Escriba, ensamble y ejecute programas de la computadora didáctica KORVALE+i4');
  // Every icon decodes at the size the manifest gives it.
  const sizes = await page.evaluate(async (icons) => Promise.all(icons.map(async (icon) => {
    const blob = await (await fetch(icon.src)).blob();
    if (icon.type === 'image/svg+xml') return blob.size > 0 ? 'any' : 'empty';
    const bitmap = await createImageBitmap(blob);
    return `${bitmap.width}x${bitmap.height}`;
  })), data.icons);
  assert.deepEqual(sizes, data.icons.map((i) => i.sizes));
  for (const needed of ['192x192', '512x512']) assert.ok(sizes.includes(needed), needed);
  const installability = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installability.installabilityErrors, []);
  await page.close();
});

test('a new version replaces the cached one at the next visit, and the page says so', async () => {
  const page = await firstVisit();
  const before = await page.evaluate(() => document.title);
  // A new build: another title, and the worker listing it under a new version.
  const index = path.join(site, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>', '<title>Nueva: '));
  execFileSync('bash', [path.join(root, 'web/pwa/make-pwa.sh'), site], { stdio: 'ignore' });
  // The next visit still shows the cached page, installs the new version and says so.
  await page.reload();
  await page.waitForFunction(() => window.kv4Ready === true);
  assert.equal(await page.evaluate(() => document.title), before);
  const notice = page.locator('#kv4-update');
  await notice.waitFor({ timeout: 20000 });
  assert.match(await notice.textContent(),
    /^Hay una versión nueva de KORVALE\+i4: se usará al recargar la página\./);
  // Loaded again, even offline, it is the new version, and nothing more is said.
  await browser.context.setOffline(true);
  try {
    await notice.getByRole('button', { name: 'recargar' }).click();
    await page.waitForFunction(() => window.kv4Ready === true);
    assert.equal(await page.evaluate(() => document.title), `Nueva: ${before}`);
    assert.equal(await page.locator('#kv4-update').count(), 0);
    await runsAProgram(page);
  } finally {
    await browser.context.setOffline(false);
  }
  await page.close();
});
