// The page driven in Debian's headless Chromium, as a student uses it. Run by ctest (label web)
// with KV4_WEB_DIR the built page and KV4CLI the desktop's terminal tool, whose files the page's
// must equal byte for byte.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch } from './browser.js';
import { serve } from './server.js';

const webDir = path.resolve(process.env.KV4_WEB_DIR || 'build/web');
const kv4cli = process.env.KV4CLI;
const examples = path.join(webDir, 'examples');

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
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  // Saves go through a download here: the file picker cannot be answered headless.
  await page.addInitScript(() => { delete window.showSaveFilePicker; window.showSaveFilePicker = undefined; });
  await page.goto(server.url + 'index.html');
  await page.waitForFunction(() => window.kv4Ready === true);
  page.errors = errors;
  return page;
}

async function typeSource(page, text) {
  await page.click('.cm-content');
  await page.keyboard.press('Control+a');
  await page.keyboard.press('Delete');
  for (const line of text.split('\n')) {
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
  }
}

// The message box's text, answered with OK.
async function messageText(page) {
  const box = page.locator('#message[open]');
  await box.waitFor();
  const text = await page.locator('#message-text').textContent();
  await box.getByRole('button', { name: 'OK' }).click();
  return text;
}

async function menu(page, top, item) {
  await page.getByRole('menuitem', { name: top, exact: true }).click();
  await page.locator('.popup.open').getByRole('menuitem', { name: item, exact: true }).click();
}

async function download(page, action) {
  const [d] = await Promise.all([page.waitForEvent('download'), action()]);
  return fs.readFileSync(await d.path());
}

async function chooseKind(page, kind) {
  await page.locator('#optar[open]').waitFor();
  await page.locator(`#optar input[value=${kind}]`).check();
  await page.locator('#optar').getByRole('button', { name: 'OK' }).click();
}

const kCountdown = ['.ORG 10;', 'INI: LD A,#3;', 'OTRA: SUB A,#1;', 'ST A,/0;', 'BZ /FIN;',
  'BR /OTRA;', 'FIN: HALT;', '.END;'].join('\n');

function tmp(name, bytes) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kv4-page-'));
  const file = path.join(dir, name);
  if (bytes) fs.writeFileSync(file, bytes);
  return file;
}

test('a typed program assembles with the desktop message; an error marks its line', async () => {
  const page = await openPage();
  await typeSource(page, kCountdown);
  await page.getByRole('button', { name: 'Ensamblar' }).click();
  const source = tmp('c.kv4', kCountdown.split('\n').join('\r\n') + '\r\n');
  const expected = kv4cli ? execFileSync(kv4cli, ['asm', source]).toString() : '';
  const ok = await messageText(page);
  assert.match(ok, /\S/);
  assert.ok(!(await page.locator('#listing-panel').isHidden()));
  const listing = await page.locator('#listing .ltext').allTextContents();
  assert.equal(listing.length, 8);
  assert.match(listing[1], /INI: LD A,#3;/);
  if (kv4cli) assert.match(expected, /StartAddress=10/);

  // Line 3 names a register the machine has not.
  await typeSource(page, kCountdown.replace('SUB A,#1', 'SUB B,#1'));
  await page.getByRole('button', { name: 'Ensamblar' }).click();
  const bad = await messageText(page);
  let desktop = '';
  try {
    execFileSync(kv4cli, ['asm', tmp('b.kv4', kCountdown.replace('SUB A,#1', 'SUB B,#1').split('\n').join('\r\n') + '\r\n')], { stdio: 'pipe' });
  } catch (e) {
    desktop = e.stderr.toString().trim();
  }
  if (kv4cli) assert.equal(bad.replace(/\n/g, ' ').trim(), desktop.replace(/\n/g, ' ').replace(/^kv4cli: /, '').trim());
  const marked = await page.locator('.cm-error-line').count();
  assert.equal(marked, 1);
  const markedText = await page.locator('.cm-error-line').textContent();
  assert.match(markedText, /SUB B,#1/);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('steps go forward and back as the register window takes them', async () => {
  const page = await openPage();
  await typeSource(page, kCountdown);
  await page.getByRole('button', { name: 'Ensamblar' }).click();
  await messageText(page);
  await menu(page, 'Ejecutar', 'Paso a paso');
  const step = page.getByRole('button', { name: 'prox. paso' });
  await step.click(); // brings in the word at the start address
  await step.click(); // LD A,#3
  await step.click(); // SUB A,#1
  assert.equal(await page.locator('#r-A').inputValue(), '2');
  await page.getByRole('button', { name: 'paso atrás' }).click();
  assert.equal(await page.locator('#r-A').inputValue(), '3');
  // The line the next step runs is marked in the listing and in the editor.
  assert.match(await page.locator('#listing .lrow.current').textContent(), /SUB A,#1/);
  assert.match(await page.locator('.cm-current-step').textContent(), /SUB A,#1/);
  for (let i = 0; i < 12; ++i) await step.click();
  assert.equal(await page.locator('#r-status').textContent(), 'proceso detenido');
  await page.close();
});

test('eco runs to the end with typed keys and the screen shows them', async () => {
  const page = await openPage();
  await menu(page, 'Ejemplos', 'eco.kv4');
  await page.getByRole('button', { name: 'Ensamblar' }).click();
  await messageText(page);
  await menu(page, 'Ejecutar', 'Pppio. a fin');
  assert.equal(await page.locator('#ppio-address').inputValue(), '10');
  await page.getByRole('button', { name: 'entrar' }).click();
  const console_ = page.getByRole('textbox', { name: 'teclado del programa' });
  await console_.waitFor();
  assert.ok(await page.getByRole('button', { name: 'detener' }).isVisible());
  await console_.press('h');
  await console_.press('o');
  await console_.press('l');
  await console_.press('a');
  await console_.press('Enter');
  await page.locator('#result-panel:not([hidden])').waitFor();
  assert.equal(await page.locator('#result-status').textContent(), 'proceso detenido');
  const screen = await page.locator('#screen').textContent();
  const desktop = kv4cli ? execFileSync(kv4cli, ['run', path.join(examples, 'eco.kv4'), '--keys', 'hola\\r']).toString() : '';
  assert.match(screen, /hola/);
  if (kv4cli) {
    const [regs] = desktop.split('\n');
    const a = /A=(\d+)/.exec(regs)[1];
    assert.equal(await page.locator('#res-A').textContent(), a);
  }
  await page.close();
});

test('a program that never ends is stopped by detener, and the page stays responsive', async () => {
  const page = await openPage();
  await typeSource(page, ['.ORG 10;', 'OTRA: BR /OTRA;', 'HALT;', '.END;'].join('\n'));
  await page.getByRole('button', { name: 'Ensamblar' }).click();
  await messageText(page);
  await menu(page, 'Ejecutar', 'Pppio. a fin');
  await page.getByRole('button', { name: 'entrar' }).click();
  await page.getByRole('button', { name: 'detener' }).waitFor();
  const t0 = Date.now();
  assert.equal(await page.evaluate(() => 1 + 1), 2);
  assert.ok(Date.now() - t0 < 1000, 'the page answered while the program ran');
  await page.getByRole('button', { name: 'detener' }).click();
  await page.locator('#result-panel:not([hidden])').waitFor();
  assert.equal(await page.locator('#result-status').textContent(), 'proceso interrumpido');
  await page.close();
});

test('memory is edited through its entry form', async () => {
  const page = await openPage();
  await menu(page, 'Memoria', 'Modificar');
  await page.getByLabel('dirección(decimal)').fill('100');
  await page.getByLabel('dato(decimal)').fill('7');
  await page.getByRole('button', { name: 'cargar memoria' }).click();
  const row = page.locator('.mrow[aria-rowindex="102"]');
  assert.equal(await row.getByRole('rowheader').textContent(), '100');
  assert.equal((await row.getByRole('gridcell').allTextContents())[1], '7');
  await page.getByLabel('dato(decimal)').fill('4096');
  await page.getByRole('button', { name: 'cargar memoria' }).click();
  assert.match(await messageText(page), /Fuera de rango/);
  await page.close();
});

test('files save and reopen byte for byte, as the desktop writes them', async () => {
  const page = await openPage();
  // A source as the desktop saves it: Windows-1252, CR LF after every line.
  const text = fs.readFileSync(path.join(examples, 'eco.kv4'), 'utf8');
  const eco = Buffer.from(text.replace(/\n/g, '\r\n'), 'latin1');
  const ecoFile = tmp('eco.kv4', eco);
  await menu(page, 'Archivo', 'Abrir');
  await chooseKind(page, 'fuente');
  await page.locator('#file-input').setInputFiles(ecoFile);
  await page.waitForFunction(() => document.querySelector('.cm-content').textContent.includes('PTECL'));
  await menu(page, 'Archivo', 'Guardar');
  const saved = await download(page, () => chooseKind(page, 'fuente'));
  assert.ok(saved.equals(eco), 'the saved source is the file opened');

  await page.getByRole('button', { name: 'Ensamblar' }).click();
  await messageText(page);
  await menu(page, 'Archivo', 'Guardar');
  const object = await download(page, () => chooseKind(page, 'objeto'));
  const listing = await download(page, () => page.getByRole('button', { name: 'Guardar', exact: true }).first().click());
  if (kv4cli) {
    const ob4 = tmp('eco.ob4');
    const lst = tmp('eco.lst');
    execFileSync(kv4cli, ['asm', ecoFile, '-o', ob4, '-l', lst]);
    assert.ok(object.equals(fs.readFileSync(ob4)), 'the object image is the desktop\'s');
    assert.ok(listing.equals(fs.readFileSync(lst)), 'the listing file is the desktop\'s');
  }
  assert.equal(object.length, 8184);

  // The saved image opens again as the same memory.
  const again = tmp('again.ob4', object);
  await menu(page, 'Archivo', 'Abrir');
  await chooseKind(page, 'objeto');
  await page.locator('#file-input').setInputFiles(again);
  await menu(page, 'Archivo', 'Guardar');
  const twice = await download(page, () => chooseKind(page, 'objeto'));
  assert.ok(twice.equals(object));
  await page.close();
});

test('unsaved text comes back after a reload, and a second tab keeps its own', async () => {
  const page = await openPage();
  await typeSource(page, '; primera pestaña');
  const other = await openPage();
  await typeSource(other, '; segunda pestaña');
  // The texts are kept a few seconds after the last change.
  await page.waitForTimeout(3600);
  await page.reload();
  await page.waitForFunction(() => window.kv4Ready === true);
  await page.locator('#ask[open]').waitFor();
  assert.match(await page.locator('#ask-text').textContent(), /Se encontró un programa fuente sin guardar: "  Sin Título  ", del .* a las .*\. ¿ Recuperarlo \? /);
  await page.locator('#ask').getByRole('button', { name: 'Sí' }).click();
  await page.waitForFunction(() => document.querySelector('.cm-content').textContent.includes('primera'));
  // The second tab's text was not offered to the first, nor overwritten by it.
  assert.ok(!(await page.locator('.cm-content').textContent()).includes('segunda'));
  const records = await other.evaluate(() => new Promise((resolve) => {
    const r = indexedDB.open('korvale4');
    r.onsuccess = () => {
      const q = r.result.transaction('recovery').objectStore('recovery').getAll();
      q.onsuccess = () => resolve(q.result.map((x) => x.text));
    };
  }));
  assert.ok(records.some((t) => t.includes('segunda')));
  // The next tests start with nothing to offer back.
  await other.evaluate(() => new Promise((resolve) => {
    const r = indexedDB.open('korvale4');
    r.onsuccess = () => {
      const tx = r.result.transaction('recovery', 'readwrite');
      tx.objectStore('recovery').clear();
      tx.oncomplete = () => resolve();
    };
  }));
  await other.close();
  await page.close();
});

test('every control has an accessible name in Chromium\'s accessibility tree', async () => {
  const page = await openPage();
  await menu(page, 'Ejecutar', 'Paso a paso');
  await menu(page, 'Memoria', 'Modificar');
  const cdp = await browser.context.newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const controls = new Set(['button', 'textbox', 'combobox', 'menuitem', 'radio', 'spinbutton', 'grid']);
  const unnamed = nodes.filter((n) => !n.ignored && controls.has(n.role?.value) && !(n.name?.value || '').trim());
  assert.deepEqual(unnamed.map((n) => n.role.value), []);
  const names = nodes.map((n) => n.name?.value);
  for (const name of ['Ensamblar', 'prox. paso', 'paso atrás', 'continuar', 'programa fuente', 'memoria'])
    assert.ok(names.includes(name), name);
  // The keyboard reaches the editor, the menus and the step button.
  await page.keyboard.press('Tab');
  assert.ok(await page.evaluate(() => document.activeElement !== document.body));
  await page.close();
});

test('screenshots at a laptop\'s and a phone\'s width', async () => {
  const out = process.env.KV4_SCREENSHOTS;
  const page = await openPage();
  await menu(page, 'Ejemplos', 'eco.kv4');
  await page.getByRole('button', { name: 'Ensamblar' }).click();
  await messageText(page);
  await menu(page, 'Ejecutar', 'Paso a paso');
  await page.getByRole('button', { name: 'prox. paso' }).click();
  await page.getByRole('button', { name: 'prox. paso' }).click();
  await menu(page, 'Memoria', 'Ver');
  if (out) {
    fs.mkdirSync(out, { recursive: true });
    await page.screenshot({ path: path.join(out, 'page-1366x768.png') });
  }
  await page.setViewportSize({ width: 390, height: 844 });
  // Nothing wider than the phone's screen: the panels stack.
  const wide = await page.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(wide <= 390, `the page is ${wide} px wide`);
  if (out) await page.screenshot({ path: path.join(out, 'page-390x844.png'), fullPage: true });
  await page.close();
});

test('continuar stops at a breakpoint set in the listing, and the register menu works', async () => {
  const page = await openPage();
  await typeSource(page, kCountdown);
  await page.getByRole('button', { name: 'Ensamblar' }).click();
  await messageText(page);
  // The BZ is at 13.
  await page.getByRole('button', { name: 'punto de parada en 13' }).click();
  assert.equal(await page.getByRole('button', { name: 'punto de parada en 13' }).getAttribute('aria-pressed'), 'true');
  await menu(page, 'Ejecutar', 'Paso a paso');
  await page.getByRole('button', { name: 'continuar' }).click();
  await page.waitForFunction(() => document.querySelector('#r-status').textContent === 'punto de parada');
  assert.equal(await page.locator('#r-CP').inputValue(), '13');
  assert.equal(await page.locator('#r-A').inputValue(), '2');
  await page.getByRole('button', { name: 'octal', exact: true }).click();
  assert.equal(await page.locator('#r-status').textContent(), 'datos en octal');
  assert.equal(await page.locator('#r-CP').inputValue(), '0015');
  await page.getByRole('button', { name: 'decimal', exact: true }).click();
  assert.equal(await page.locator('#r-status').textContent(), 'datos en decimal');
  // "mod.reg." takes the boxes, and refuses what is no number with the desktop's message.
  await page.locator('#r-A').fill('9');
  await page.getByRole('button', { name: 'mod.reg.' }).click();
  await page.getByRole('button', { name: 'prox. paso' }).click();
  assert.equal(await page.locator('#r-Z').inputValue(), '0');
  await page.locator('#r-X').fill('zz');
  await page.getByRole('button', { name: 'mod.reg.' }).click();
  assert.match(await messageText(page), /zz/);
  await page.close();
});

test('the editor undoes, goes to a line, zooms and keeps to 32K', async () => {
  const page = await openPage();
  await typeSource(page, 'HALT;\n.END;');
  const lines = () => page.locator('.cm-content .cm-line').count();
  const typed = await lines();
  await page.getByRole('button', { name: 'Deshacer' }).click();
  assert.ok(await lines() < typed);
  await page.getByRole('button', { name: 'Rehacer' }).click();
  assert.equal(await lines(), typed);
  await page.click('.cm-content');
  await page.keyboard.press('Control+g');
  assert.ok(await page.locator('.cm-panel input').isVisible());
  await page.keyboard.press('Escape');
  const size = () => page.evaluate(() => getComputedStyle(document.documentElement).fontSize);
  const before = await size();
  await page.keyboard.press('Control+=');
  assert.notEqual(await size(), before);
  await page.keyboard.press('Control+0');
  assert.equal(await size(), before);
  // A paste that would pass the desktop's 32K is refused whole, with its message.
  await page.click('.cm-content');
  await page.keyboard.insertText('x'.repeat(33000));
  assert.equal(await messageText(page), 'Text greater than 32K');
  assert.ok((await page.locator('.cm-content').textContent()).length < 100);
  await page.close();
});

test('TRACE writes the trace window\'s lines as kv4cli trace does; reset memoria clears memory', async () => {
  const page = await openPage();
  await typeSource(page, kCountdown);
  await page.getByRole('button', { name: 'Ensamblar' }).click();
  await messageText(page);
  await menu(page, 'Ejecutar', 'Trace');
  await page.getByLabel('dirección de comienzo', { exact: true }).fill('10');
  await page.getByLabel('cantidad de pasos').fill('300');
  await page.getByRole('button', { name: 'TRACE', exact: true }).click();
  assert.match(await messageText(page), /\S/);
  await page.getByLabel('cantidad de pasos').fill('8');
  await page.getByRole('button', { name: 'TRACE', exact: true }).click();
  // The trace window's 255 lines after its blank line 0: the trace's 8, then blank ones.
  const shown = (await page.locator('#trace-text').textContent()).split('\n').slice(1, 9);
  if (kv4cli) {
    const source = tmp('t.kv4', kCountdown.split('\n').join('\r\n') + '\r\n');
    const expected = execFileSync(kv4cli, ['trace', source, '--start', '10', '--steps', '8']).toString();
    assert.deepEqual(shown, expected.replace(/\n$/, '').split('\n'));
  }
  await menu(page, 'Memoria', 'Ver');
  await page.getByRole('button', { name: 'reset  memoria' }).click();
  const row = page.locator('.mrow[aria-rowindex="12"]');
  assert.equal((await row.getByRole('gridcell').allTextContents())[1], '0');
  await page.close();
});
