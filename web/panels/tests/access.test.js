// Every control of the panels has a name in Chromium's accessibility tree and is reached with
// the Tab key; "ciclo siguiente" works from the keyboard.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { usePanels } from './harness.js';

const panels = usePanels();

test('every control is named and reached with Tab', async () => {
  const page = await panels.open();
  await page.check('#dp-values');
  const cdp = await panels.browser.context.newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const kControls = new Set(['button', 'checkbox', 'combobox', 'textbox', 'searchbox', 'link']);
  const controls = nodes.filter((n) => !n.ignored && kControls.has(n.role?.value));
  assert.ok(controls.length >= 20, `${controls.length} controls`);
  const unnamed = controls.filter((n) => !n.name?.value?.trim()).map((n) => n.role.value);
  assert.deepEqual(unnamed, []);
  const names = controls.map((n) => n.name.value);
  for (const name of ['ciclo siguiente', 'Teclado', 'Pantalla', 'automático', 'pausa', 'TRACE',
    'RUTINA PERIFERICO', 'dirección de comienzo', 'cantidad de pasos', 'Contenido', 'Atrás',
    'Adelante', 'Siguiente', 'Anterior', 'velocidad', 'zoom', 'valores'])
    assert.ok(names.includes(name), name);

  // Tab visits every control of this document that is enabled (and the manual's links, in its
  // frame, between them).
  const reachable = await page.evaluate(() => [...document.querySelectorAll('button, input, select, textarea, [tabindex]')]
    .filter((e) => !e.disabled && e.tabIndex >= 0 && e.checkVisibility()).map((e) => e.id || e.dataset.name || e.textContent));
  const seen = new Set();
  await page.locator('body').focus();
  for (let i = 0; i < 1000 && reachable.some((r) => !seen.has(r)); ++i) {
    await page.keyboard.press('Tab');
    seen.add(await page.evaluate(() => {
      const e = document.activeElement;
      return e.id || e.dataset.name || e.textContent;
    }));
  }
  assert.deepEqual(reachable.filter((r) => !seen.has(r)), []);
  // Enter on "ciclo siguiente" shows the first cycle.
  await page.locator('[data-name=Button1]').focus();
  await page.keyboard.press('Enter');
  assert.equal(await page.locator('text[data-label=Label60]').textContent(), 'busqueda');
  assert.deepEqual(page.errors, []);
  await page.close();
});
