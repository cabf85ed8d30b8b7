// "RUTA DE DATOS" in the page against what the model says: for the micro-cycles of a direct LD
// and of an indirect ST with an interrupt request (the cases of kv4cli cycles' golden files,
// taken from the desktop's sequencer), every click lights exactly the strokes of the pictures
// the golden file names, and the values panel and the status text say what it says.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, openPanels } from './harness.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../../..');
const pageDir = path.resolve(process.env.KV4_PANELS_DIR || path.join(root, 'build/panels'));
const cliData = path.join(root, 'tests/cli/data');

let server;
let browser;
before(async () => {
  server = await serve(pageDir);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

// The golden file's clicks: pictures, status and the VALUES fields.
function goldenClicks(name) {
  const lines = fs.readFileSync(path.join(cliData, name), 'utf8').split('\n').filter(Boolean);
  const clicks = [];
  for (let i = 0; i < lines.length; i += 2) {
    const [before, pictures, afterCounter, , , status] = lines[i].split('\t');
    const values = Object.fromEntries(lines[i + 1].replace(/^VALUES /, '').split(' ')
      .map((kv) => kv.split('=')));
    clicks.push({ before: Number(before), after: Number(afterCounter),
      pictures: pictures === '-' ? [] : pictures.split('+'), status, values });
  }
  return clicks;
}

async function loadCycles(page, cp, z, ei) {
  const bytes = [...fs.readFileSync(path.join(cliData, 'cycles.ob4'))];
  const message = await page.evaluate(([b, cp, z, ei]) => {
    const m = kv4Panels.loadObject(new Uint8Array(b));
    kv4Panels.setRegisters(cp, z, ei);
    return m;
  }, [bytes, cp, z, ei]);
  assert.equal(message, null);
}

// The panel's rows that the VALUES line names.
const kRowOfField = { A: 'ValueA', X: 'ValueX', CP: 'ValueCP', RA: 'ValueRA', RI: 'ValueRI',
  Z: 'ValueZ', EI: 'ValueEI', 'MP[RA]': 'ValueWord', DATOS: 'ValueDatos', DIR: 'ValueDir',
  DIRINT: 'ValueDirint' };

async function shown(page) {
  return page.evaluate(() => {
    const lit = [...document.querySelectorAll('#datapath [data-lit]')]
      .map((e) => `${e.dataset.kind}:${e.dataset.index}`).sort();
    const wrong = [...document.querySelectorAll('#datapath polyline')].filter((e) =>
      (e.dataset.lit ? '#ff0000' : e.dataset.kind === 'line' ? '#ffffff' : '#0000ff')
        !== e.getAttribute('stroke')).map((e) => e.dataset.name);
    const rows = Object.fromEntries([...document.querySelectorAll('#dp-values-panel tr')]
      .map((tr) => [tr.dataset.name, tr.querySelector('td').textContent]));
    const status = document.querySelector('text[data-label=Label60]').textContent;
    return { lit, wrong, rows, status };
  });
}

const cases = [
  // LD A,/20 at 10: eleven clicks, then the fetch of the EI after it.
  { golden: 'cycles-ld-values.out', cp: 10, z: 0, ei: 0, requestBefore: [] },
  // ST A,(/21)(.X) at 12 with "Teclado" before the fourth click: the attention sequence.
  { golden: 'cycles-st-interrupt-values.out', cp: 12, z: 1, ei: 1, requestBefore: [4] },
];

for (const c of cases) {
  test(`the lit strokes and the values of ${c.golden}`, async () => {
    const page = await openPanels(browser.context, server.url + 'index.html');
    await loadCycles(page, c.cp, c.z, c.ei);
    await page.check('#dp-values');
    const diagram = await page.evaluate(() => kv4Panels.diagram);
    const clicks = goldenClicks(c.golden);
    assert.ok(clicks.length >= 10);
    for (const [i, click] of clicks.entries()) {
      const where = `${c.golden}, click ${i + 1}`;
      if (c.requestBefore.includes(i + 1)) {
        await page.getByRole('button', { name: 'Teclado' }).click();
        assert.equal((await shown(page)).status, 'solicita atención de teclado', where);
      }
      await page.getByRole('button', { name: 'ciclo siguiente' }).click();
      const now = await shown(page);
      const expected = click.pictures.flatMap((p) => [
        ...diagram.pictures[p].lines.map((l) => `line:${l}`),
        ...diagram.pictures[p].paths.map((b) => `path:${b}`)]);
      assert.deepEqual(now.lit, [...new Set(expected)].sort(), where);
      assert.deepEqual(now.wrong, [], where);
      assert.equal(now.status, click.status, where);
      for (const [field, value] of Object.entries(click.values))
        assert.equal(now.rows[kRowOfField[field]], value === '-' ? '' : value, `${where}: ${field}`);
      assert.equal(now.rows.ValueCycle, String(click.before), where);
      assert.equal(now.rows.ValueCounter, String(click.after), where);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

// The tooltip under the pointer, at 100 % and at 200 %: the desktop window's own texts.
test('tooltips name the element under the pointer at every zoom', async () => {
  const page = await openPanels(browser.context, server.url + 'index.html');
  await loadCycles(page, 10, 0, 0);
  const tipAt = async (x, y, zoom) => {
    await page.locator('#datapath svg').hover({ position: { x: (x + 0.5) * zoom, y: (y + 0.5) * zoom },
      force: true });
    const tip = page.locator('#dp-tip');
    return (await tip.isVisible()) ? tip.textContent() : '';
  };
  for (const zoom of [1, 2]) {
    await page.selectOption('#dp-zoom', String(zoom * 100));
    await page.evaluate(() => { kv4Panels.datapath.show(); kv4Panels.datapath.activate(); });
    assert.equal(await tipAt(56, 105, zoom), 'puerta op-a: A al bucle de registros');
    assert.equal(await tipAt(340, 22, zoom), 'BUS DIRECCIONES INTERNO: libre');
    assert.equal(await tipAt(440, 170, zoom), 'CP (contador de programa): 10');
    assert.equal(await tipAt(100, 430, zoom), ''); // plain background
    // Seven clicks: the memory read of LD A,/20 (5 at 20).
    for (let i = 0; i < 7; ++i) await page.getByRole('button', { name: 'ciclo siguiente' }).click();
    assert.equal(await tipAt(200, 390, zoom), 'BUS DATOS: 5 (en uso en este ciclo)');
    assert.equal(await tipAt(400, 210, zoom), 'read: lectura de MP o de la U E\\S (en uso en este ciclo)');
    // A caption names its element.
    await page.locator('text[data-label=Label26]').hover({ force: true });
    assert.equal(await page.locator('#dp-tip').textContent(), 'RA (registro de direcciones): 20');
  }
  // Every stroke and shape carries the desktop's name of its element.
  const unnamed = await page.evaluate(() => [...document.querySelectorAll('#datapath [data-kind]')]
    .filter((e) => !e.getAttribute('aria-label')).map((e) => e.dataset.name));
  assert.deepEqual(unnamed, []);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// "automático" clicks by itself at the chosen speed and stops at the fetch after the HALT;
// the speed, the zoom, "valores" and octal are there again at the next visit.
test('automatic runs to the fetch after a HALT; the settings are kept', async () => {
  const page = await openPanels(browser.context, server.url + 'index.html');
  await loadCycles(page, 14, 0, 0); // HALT
  await page.selectOption('#dp-speed', '50');
  await page.selectOption('#dp-zoom', '150');
  await page.check('#dp-values');
  await page.uncheck('#decimal');
  await page.getByRole('button', { name: 'automático' }).click();
  assert.equal(await page.getByRole('button', { name: 'pausa' }).isEnabled(), true);
  // The HALT's cycles, 225 idle clicks and the fetch again: about five seconds at 50 a second.
  await page.getByRole('button', { name: 'automático' }).and(page.locator(':enabled'))
    .waitFor({ timeout: 20000 });
  assert.equal(await page.getByRole('button', { name: 'pausa' }).isEnabled(), false);
  const status = await page.locator('text[data-label=Label60]').textContent();
  assert.equal(status, 'busqueda');
  await page.reload();
  await page.waitForFunction(() => window.kv4Ready === true);
  assert.equal(await page.inputValue('#dp-speed'), '50');
  assert.equal(await page.inputValue('#dp-zoom'), '150');
  assert.equal(await page.isChecked('#dp-values'), true);
  assert.equal(await page.locator('#dp-values-panel').isVisible(), true);
  // Octal, as the register window was left.
  assert.equal(await page.isChecked('#decimal'), false);
  await loadCycles(page, 14, 0, 0);
  assert.equal(await page.locator('#dp-values-panel tr[data-name=ValueCP] td').textContent(), '0016');
  const width = (await page.locator('#datapath svg').boundingBox()).width;
  assert.ok(Math.abs(width - 644 * 1.5) < 1, `diagram ${width} px wide at 150 %`);
  await page.close();
});
