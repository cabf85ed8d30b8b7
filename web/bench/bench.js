// The browser edition's figures, side by side with the desktop's terminal tool in one run:
//   node web/bench/bench.js [BUILD_WEB] [KV4CLI]
// - a run to end of bench/countdown.kv4 in Chromium against `kv4cli run` of the same file
//   (instructions a second, and the ratio), the page's run timed inside the page, and from the
//   click on «entrar» to the result shown;
// - the time from loading the page on a local server to the editor having the focus;
// - the compressed (gzip) size of what the page transfers, the manual and examples apart.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { launch } from '../tests/browser.js';
import { serve } from '../tests/server.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(process.argv[2] || path.join(here, '../../build/web'));
const kv4cli = path.resolve(process.argv[3] || path.join(here, '../../build/default/bin/kv4cli'));
const source = path.join(here, 'countdown.kv4');
const kRounds = 3;

function nativeRun() {
  const t0 = process.hrtime.bigint();
  const out = execFileSync(kv4cli, ['run', source]).toString();
  return { seconds: Number(process.hrtime.bigint() - t0) / 1e9, out };
}

const server = await serve(webDir);
const browser = await launch();
try {
  const page = await browser.context.newPage();
  const ready = [];
  for (let i = 0; i < kRounds; ++i) {
    await page.goto(server.url + 'index.html');
    await page.waitForFunction(() => window.kv4Ready === true);
    ready.push(await page.evaluate(() => window.kv4ReadyAt));
  }
  await page.evaluate(() => { window.showSaveFilePicker = undefined; });
  await page.getByRole('menuitem', { name: 'Archivo', exact: true }).click();
  await page.locator('.popup.open').getByRole('menuitem', { name: 'Abrir', exact: true }).click();
  await page.locator('#optar').getByRole('button', { name: 'OK' }).click();
  await page.locator('#file-input').setInputFiles(source);
  await page.waitForFunction(() => document.querySelector('.cm-content').textContent.includes('INNER'));
  await page.getByRole('button', { name: 'Ensamblar' }).click();
  await page.locator('#message').getByRole('button', { name: 'OK' }).click();

  // The click on «entrar» and the result's showing, timed inside the page (playwright's own
  // waiting polls a page that is busy running and would add its delays).
  await page.evaluate(() => {
    document.addEventListener('pointerdown', () => { window.kv4Down = performance.now(); }, true);
    const result = document.getElementById('result-panel');
    new MutationObserver(() => {
      if (!result.hidden) window.kv4Shown = performance.now();
    }).observe(result, { attributes: true });
  });
  const rows = [];
  let steps = 0; // as the page's run counts them
  for (let i = 0; i < kRounds; ++i) {
    const native = nativeRun();
    await page.getByRole('menuitem', { name: 'Ejecutar', exact: true }).click();
    await page.locator('.popup.open').getByRole('menuitem', { name: 'Pppio. a fin', exact: true }).click();
    await page.getByRole('button', { name: 'entrar' }).click();
    await page.locator('#result-panel:not([hidden])').waitFor({ timeout: 120000 });
    const run = await page.evaluate(() => window.kv4LastRun);
    const browserSeconds = run.ms / 1000;
    steps = run.steps;
    const status = await page.locator('#result-status').textContent();
    if (status !== 'proceso detenido' || !native.out.includes('proceso detenido'))
      throw new Error('the runs did not end at HALT: ' + status);
    const shown = await page.evaluate(() => (window.kv4Shown - window.kv4Down) / 1000);
    rows.push({ native: native.seconds, browser: browserSeconds, outside: shown });
    await page.getByRole('button', { name: 'cerrar', exact: true }).click();
  }
  const best = (k) => Math.min(...rows.map((r) => r[k]));
  console.log(`run to end, ${(steps / 1e6).toFixed(0)} M instructions (best of ${kRounds}):`);
  console.log(`  kv4cli run  ${best('native').toFixed(3)} s  ${(steps / best('native') / 1e6).toFixed(0)} M/s`);
  console.log(`  Chromium    ${best('browser').toFixed(3)} s  ${(steps / best('browser') / 1e6).toFixed(0)} M/s`);
  console.log(`  ratio       ${(best('native') / best('browser')).toFixed(3)}`);
  console.log(`  from the click on «entrar» to the result shown: ` +
    `${best('outside').toFixed(3)} s, ratio ${(best('native') / best('outside')).toFixed(3)}`);
  console.log(`editor focused after loading: ${ready.map((t) => t.toFixed(0) + ' ms').join(', ')}`);

  let raw = 0;
  let gz = 0;
  for (const f of fs.readdirSync(webDir)) {
    const p = path.join(webDir, f);
    if (fs.statSync(p).isDirectory()) continue; // help/ and examples/
    const bytes = fs.readFileSync(p);
    raw += bytes.length;
    gz += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`page transfer: ${(raw / 1024).toFixed(0)} KiB, ${(gz / 1024).toFixed(0)} KiB compressed (gzip -9), manual and examples apart`);
} finally {
  await browser.close();
  server.close();
}
