// "Parámetros de TRACE" and "Trace" in the page: the desktop's golden trace texts (those kv4cli
// trace prints, line for line as the trace window shows them), "RUTINA PERIFERICO" taking the
// keys typed into its console, and the boxes' messages.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { root, usePanels } from './harness.js';

const cliData = path.join(root, 'tests/cli/data');

const panels = usePanels();

async function load(page, file) {
  const bytes = [...fs.readFileSync(path.join(cliData, file))];
  assert.equal(await page.evaluate((b) => kv4Panels.loadObject(new Uint8Array(b)), bytes), null);
}

// The trace window's text: line 0 blank, then lines 1 to 255.
async function traceLines(page) {
  return (await page.locator('#trace-text').textContent()).split('\n');
}

function golden(name) {
  return fs.readFileSync(path.join(cliData, name), 'utf8').replace(/\n$/, '').split('\n');
}

async function fill(page, start, steps) {
  await page.getByLabel('dirección de comienzo').fill(start);
  await page.getByLabel('cantidad de pasos').fill(steps);
}

test('TRACE and RUTINA PERIFERICO write the desktop trace window\'s lines', async () => {
  const page = await panels.open();
  await load(page, 'trace-add.ob4');
  await fill(page, '0', '4');
  await page.getByRole('button', { name: 'TRACE', exact: true }).click();
  let lines = await traceLines(page);
  assert.equal(lines.length, 256);
  assert.equal(lines[0], '');
  assert.deepEqual(lines.slice(1, 5), golden('trace-add.out'));

  // EI, then a loop: the first key typed into the console enters the routine at 4000.
  await load(page, 'trace-keys.ob4');
  await page.getByLabel('teclado de RUTINA PERIFERICO').focus();
  await page.keyboard.type('ab');
  assert.equal(await page.evaluate(() => kv4Panels.trace.waitingKeys()), 2);
  await fill(page, '0', '6');
  await page.getByRole('button', { name: 'RUTINA PERIFERICO' }).click();
  lines = await traceLines(page);
  assert.deepEqual(lines.slice(1, 7), golden('trace-keys-peripheral.out'));
  // A shorter trace leaves none of the longer one's lines; Enter in a box presses TRACE, which
  // never looks at the keys (on a fresh machine, as the golden file's).
  await page.reload();
  await page.waitForFunction(() => window.kv4Ready === true);
  await load(page, 'trace-keys.ob4');
  await page.getByLabel('teclado de RUTINA PERIFERICO').focus();
  await page.keyboard.type('a');
  await fill(page, '0', '4');
  await page.getByLabel('cantidad de pasos').press('Enter');
  lines = await traceLines(page);
  assert.deepEqual(lines.slice(1, 5), golden('trace-keys.out'));
  assert.deepEqual(lines.slice(5), new Array(251).fill(''));
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the boxes are checked with the desktop\'s messages and ranges', async () => {
  const page = await panels.open();
  await load(page, 'trace-add.ob4');
  for (const text of ['rango:0..4091', 'rango:1..255', 'introduzca los parámetros'])
    assert.equal(await page.getByText(text, { exact: true }).count(), 1, text);
  const cases = [
    ['', '3', 'ingrese parametros para continuar.'],
    ['10', '', 'ingrese parametros para continuar.'],
    ['10', '0', 'fuera de rango.'],
    ['10', '256', 'fuera de rango.'],
    ['4092', '5', 'fuera de rango.'],
    ['x', '3', "'x' is not a valid integer value"],
    ['0', 'y', "'y' is not a valid integer value"],
  ];
  for (const [start, steps, message] of cases) {
    await fill(page, start, steps);
    await page.getByRole('button', { name: 'TRACE', exact: true }).click();
    const box = page.locator('#message[open]');
    await box.waitFor();
    assert.equal(await page.locator('#message-text').textContent(), message, `${start} ${steps}`);
    await box.getByRole('button', { name: 'OK' }).click();
  }
  // The ends of both ranges are taken; the trace that leaves memory ends with its line.
  await load(page, 'trace-outside.ob4');
  await fill(page, '4091', '255');
  await page.getByRole('button', { name: 'TRACE', exact: true }).click();
  const outside = golden('trace-outside.out');
  assert.equal(outside.at(-1), 'dirección fuera de memoria');
  assert.deepEqual((await traceLines(page)).slice(1, outside.length + 1), outside);
  // Coming back to the parameters blanks as many lines as the last step count.
  await page.getByLabel('cantidad de pasos').focus();
  await page.locator('#trace-text').focus();
  await page.getByLabel('dirección de comienzo').focus();
  assert.deepEqual(await traceLines(page), new Array(256).fill(''));
  assert.deepEqual(page.errors, []);
  await page.close();
});
