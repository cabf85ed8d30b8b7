// The panels inside the browser edition's page (build/web): "Ruta de Datos" animates the
// page's own machine, "Trace" traces it with the keys of its console, "Contenido" shows the
// manual in the page and its examples open in the editor; the page works offline after one
// visit and Chromium finds it installable.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { serve, launch, root } from './harness.js';

const webDir = path.resolve(process.env.KV4_WEB_DIR || path.join(root, 'build/web'));

let server;
let browser;
before(async () => {
  server = await serve(webDir);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

async function openPage() {
  const page = await browser.context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(server.url + 'index.html');
  await page.waitForFunction(() => window.kv4Ready === true);
  return page;
}

async function menu(page, top, item) {
  await page.getByRole('menuitem', { name: top, exact: true }).click();
  if (item) await page.locator('.popup.open').getByRole('menuitem', { name: item, exact: true }).click();
}

async function assemble(page, lines) {
  await page.click('.cm-content');
  await page.keyboard.press('Control+a');
  await page.keyboard.press('Delete');
  for (const line of lines) {
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
  }
  await page.getByRole('button', { name: 'Ensamblar' }).click();
  const box = page.locator('#message[open]');
  await box.waitFor();
  const text = await page.locator('#message-text').textContent();
  await box.getByRole('button', { name: 'OK' }).click();
  return text;
}

test('the datapath and the trace work on the page\'s own machine', async () => {
  const page = await openPage();
  await assemble(page, ['.ORG 0;', 'EI;', 'OTRA: BR /OTRA;', '.SUBR 4000;', 'LD X,#3;', 'HALT;', '.END;']);
  await menu(page, 'Ruta de Datos');
  assert.equal(await page.locator('#datapath-panel').isVisible(), true);
  await page.getByRole('button', { name: 'ciclo siguiente' }).click();
  assert.equal(await page.locator('text[data-label=Label60]').textContent(), 'busqueda');
  await page.getByRole('button', { name: 'ciclo siguiente' }).click();
  await page.check('#dp-values');
  // The second fetch cycle reads the word at CP 0: EI.
  assert.equal(await page.locator('#dp-values-panel tr[data-name=ValueDatos] td').textContent(), '3712');

  // RUTINA PERIFERICO takes the key typed into its box: the routine at 4000 runs.
  await menu(page, 'Ejecutar', 'Trace');
  await page.getByLabel('teclado de RUTINA PERIFERICO').focus();
  await page.keyboard.type('a');
  await page.getByLabel('dirección de comienzo', { exact: true }).fill('0');
  await page.getByLabel('cantidad de pasos').fill('4');
  await page.getByRole('button', { name: 'RUTINA PERIFERICO' }).click();
  const lines = (await page.locator('#trace-text').textContent()).split('\n');
  assert.match(lines[1], /CP= 4000 .*DT= 97 /);
  assert.match(lines[2], /^ {2}A= 0 {2}X= 3 .*HALT/);
  // The panel of the datapath follows: X is 3 now.
  await page.waitForFunction(() =>
    document.querySelector('#dp-values-panel tr[data-name=ValueX] td').textContent === '3');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the manual is shown in the page and opens its examples in the editor', async () => {
  const page = await openPage();
  await menu(page, 'Ayuda', 'Contenido');
  assert.equal(await page.locator('#help-panel').isVisible(), true);
  const frame = page.frameLocator('#help-text');
  await frame.locator('a[href="ejemplos.html"]').first().click();
  await frame.getByRole('button', { name: 'Abrir cuenta.kv4 en el editor' }).click();
  await page.waitForFunction(() => document.querySelector('.cm-content').textContent.includes('cuenta.kv4'));
  assert.equal(await page.locator('#editor-status').textContent(), 'cuenta.kv4');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the page works offline after one visit and is installable', async () => {
  const page = await openPage();
  await page.evaluate(() => window.kv4Offline);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const cdp = await browser.context.newCDPSession(page);
  assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
  await browser.context.setOffline(true);
  try {
    await page.reload();
    await page.waitForFunction(() => window.kv4Ready === true);
    await assemble(page, ['.ORG 10;', 'LD A,#7;', 'HALT;', '.END;']);
    await menu(page, 'Ruta de Datos');
    await page.getByRole('button', { name: 'ciclo siguiente' }).click();
    assert.equal(await page.locator('text[data-label=Label60]').textContent(), 'busqueda');
    await menu(page, 'Ayuda', 'Contenido');
    await page.frameLocator('#help-text').locator('a[href="ruta.html"]').first().waitFor();
  } finally {
    await browser.context.setOffline(false);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});
