// "RUTA DE DATOS" in the page against what the model says: for the micro-cycles of a direct LD
// and of an indirect ST with an interrupt request (the cases of kv4cli cycles' golden files,
// taken from the desktop's sequencer), every click lights exactly the strokes of the pictures
// the golden file names, and the values panel and the status text say what it says.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { root, usePanels } from './harness.js';

const cliData = path.join(root, 'tests/cli/data');

const panels = usePanels();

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
    const wrong = [...document.querySelectorAll('#datapath polyline[data-kind]')].filter((e) =>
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
    const page = await panels.open();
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
  const page = await panels.open();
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
  const page = await panels.open();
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

// The desktop window's own pictures (tests/gui/datapath/data/diagram, taken by its snapshot
// test after the same clicks): at the middle of every segment of every bus path and signal
// line, and inside every shape, where the desktop's pixel is one of the diagram's plain
// colours, the page's pixel at 100 % is the same colour.
test('the diagram is the desktop window\'s picture after each of its snapshot steps', async () => {
  const page = await panels.open();
  await page.selectOption('#dp-zoom', '100'); // another test may have left another
  // LD A,/10 at 20, then HALT, as in the desktop's snapshot test.
  assert.equal(await page.evaluate(() => kv4Panels.machine.assemble(
    '        .ORG 20;\n        LD A,/10;\n        HALT;\n        .END;\n')), null);
  await page.evaluate(() => kv4Panels.setRegisters(20, 0, 0));
  const steps = [
    ['idle', null, 0], ['fetch-increment', 'ciclo siguiente', 1], ['fetch-read', 'ciclo siguiente', 1],
    ['fetch-decode', 'ciclo siguiente', 1], ['memory-read', 'ciclo siguiente', 4],
    ['keyboard-request', 'Teclado', 1], ['register-load', 'ciclo siguiente', 2],
    ['screen-request', 'Pantalla', 1], ['halt-inhibited', 'ciclo siguiente', 10],
  ];
  const diagramDir = path.join(root, 'tests/gui/datapath/data/diagram');
  let compared = 0;
  for (const [picture, button, presses] of steps) {
    for (let i = 0; i < presses; ++i) await page.getByRole('button', { name: button, exact: true }).click();
    await page.mouse.move(0, 0);
    const shot = await page.locator('#datapath svg').screenshot();
    const desktop = fs.readFileSync(path.join(diagramDir, `${picture}.png`));
    const result = await page.evaluate(async ([shotData, desktopData]) => {
      const pixels = async (base64) => {
        const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const g = canvas.getContext('2d');
        g.drawImage(bitmap, 0, 0);
        return { w: bitmap.width, data: g.getImageData(0, 0, bitmap.width, bitmap.height).data };
      };
      const [mine, theirs] = [await pixels(shotData), await pixels(desktopData)];
      const kPlain = { '255,0,0': 'red', '0,0,255': 'blue', '255,255,255': 'white',
        '0,255,255': 'aqua', '192,192,192': 'silver' };
      const at = (img, x, y) => {
        const i = (y * img.w + x) * 4;
        return kPlain[`${img.data[i]},${img.data[i + 1]},${img.data[i + 2]}`] || 'other';
      };
      const d = kv4Panels.diagram;
      const points = [];
      for (const list of [d.busPaths.slice(0, 17), d.signalLines])
        for (const p of list)
          for (let i = 0; i + 1 < p.vertices.length; ++i) {
            const [[x1, y1], [x2, y2]] = [p.vertices[i], p.vertices[i + 1]];
            if (x1 !== x2 || y1 !== y2) points.push([p.name, Math.floor((x1 + x2) / 2), Math.floor((y1 + y2) / 2)]);
          }
      for (const s of d.shapes) {
        const xs = s.points.map((p) => p[0]), ys = s.points.map((p) => p[1]);
        points.push([s.element, Math.floor((Math.min(...xs) + Math.max(...xs)) / 2),
          Math.floor((Math.min(...ys) + Math.max(...ys)) / 2)]);
      }
      // Captions are drawn in the page's fonts: a point under one is not compared.
      const captions = [...document.querySelectorAll('#datapath svg text')].filter((t) => t.textContent)
        .map((t) => t.getBBox());
      const underCaption = (x, y) => captions.some((b) =>
        x >= b.x - 1 && x <= b.x + b.width + 1 && y >= b.y - 1 && y <= b.y + b.height + 1);
      const differ = [];
      let same = 0;
      for (const [name, x, y] of points) {
        if (underCaption(x, y)) continue;
        const want = at(theirs, x, y);
        if (want === 'other') continue;
        const got = at(mine, x, y);
        if (got === want) same += 1;
        else differ.push(`${name} at ${x},${y}: ${got}, the desktop ${want}`);
      }
      return { same, differ };
    }, [shot.toString('base64'), desktop.toString('base64')]);
    assert.deepEqual(result.differ, [], picture);
    assert.ok(result.same > 60, `${picture}: ${result.same} points`);
    compared += result.same;
  }
  assert.ok(compared > 600);
  await page.close();
});
