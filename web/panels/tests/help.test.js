// "Ayuda de KORVALE+i4" in the page: every link of every page of the manual resolves (the page
// and the anchor it names), the bar's buttons move as the desktop's do, and the examples page
// opens each example in the editor.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { root, usePanels } from './harness.js';

const panels = usePanels();

test('every link of the manual leads to a page and an anchor that are there', async () => {
  const page = await panels.open();
  const pages = fs.readdirSync(path.join(root, 'resources/help')).filter((f) => f.endsWith('.html'));
  const broken = await page.evaluate(async (pages) => {
    const parse = async (url) => {
      const response = await fetch(url);
      if (!response.ok) return null;
      return new DOMParser().parseFromString(await response.text(), 'text/html');
    };
    const bad = [];
    let links = 0;
    for (const name of pages) {
      const from = new URL(`help/${name}`, location.href);
      const doc = await parse(from);
      for (const e of doc.querySelectorAll('a[href], link[href], img[src]')) {
        const target = new URL(e.getAttribute('href') ?? e.getAttribute('src'), from);
        links += 1;
        if (target.origin !== location.origin) { bad.push(`${name}: ${target} is not in the manual`); continue; }
        const targetDoc = target.pathname.endsWith('.html') ? await parse(target) : null;
        if (!target.pathname.endsWith('.html')) {
          if (!(await fetch(target)).ok) bad.push(`${name}: ${target.pathname}`);
          continue;
        }
        if (!targetDoc) { bad.push(`${name}: ${target.pathname}`); continue; }
        const id = decodeURIComponent(target.hash.slice(1));
        if (id && !targetDoc.getElementById(id) && !targetDoc.querySelector(`a[name="${CSS.escape(id)}"]`))
          bad.push(`${name}: ${target.pathname}${target.hash}`);
      }
    }
    return { bad, links };
  }, pages);
  assert.ok(broken.links > 100, `${broken.links} links`);
  assert.deepEqual(broken.bad, []);
  await page.close();
});

test('links move the manual in the page; back and forward follow them', async () => {
  const page = await panels.open();
  const frame = page.frameLocator('#help-text');
  const where = () => page.evaluate(() => {
    const l = document.getElementById('help-text').contentWindow.location;
    return l.pathname.split('/').pop() + l.hash;
  });
  await frame.locator('body').waitFor();
  assert.equal(await where(), 'KORVALE4.html');
  await frame.locator('a[href="ejemplos.html"]').first().click();
  await page.waitForFunction(() => document.getElementById('help-text').contentWindow.location.pathname.endsWith('ejemplos.html'));
  await frame.locator('a[href="#eco"]').first().click();
  await page.waitForFunction(() => document.getElementById('help-text').contentWindow.location.hash === '#eco');
  await page.getByRole('button', { name: 'Atrás' }).click();
  await page.waitForFunction(() => document.getElementById('help-text').contentWindow.location.hash === '');
  assert.equal(await where(), 'ejemplos.html');
  await page.getByRole('button', { name: 'Atrás' }).click();
  await page.waitForFunction(() => document.getElementById('help-text').contentWindow.location.pathname.endsWith('KORVALE4.html'));
  assert.equal(await page.getByRole('button', { name: 'Atrás' }).isDisabled(), true);
  await page.getByRole('button', { name: 'Adelante' }).click();
  await page.waitForFunction(() => document.getElementById('help-text').contentWindow.location.pathname.endsWith('ejemplos.html'));
  // "Buscar:" selects the next occurrence in the page shown.
  await page.getByLabel('Buscar:').fill('pantalla');
  await page.getByRole('button', { name: 'Siguiente', exact: true }).click();
  assert.equal(await page.evaluate(() =>
    document.getElementById('help-text').contentWindow.getSelection().toString().toLowerCase()), 'pantalla');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the examples page opens each example in the editor', async () => {
  const page = await panels.open();
  await page.evaluate(() => kv4Panels.help.open('ejemplos.html'));
  const frame = page.frameLocator('#help-text');
  const examples = fs.readdirSync(path.join(root, 'examples')).filter((f) => f.endsWith('.kv4')).sort();
  assert.ok(examples.length >= 5);
  for (const name of examples) {
    await frame.getByRole('button', { name: `Abrir ${name} en el editor` }).click();
    await page.waitForFunction((n) => document.getElementById('source').dataset.file === n, name);
    const expected = new TextDecoder('windows-1252').decode(fs.readFileSync(path.join(root, 'examples', name)))
      .replace(/\r\n/g, '\n');
    assert.equal(await page.inputValue('#source'), expected, name);
    // And it assembles as it is.
    await page.getByRole('button', { name: 'Ensamblar' }).click();
    assert.equal(await page.locator('#status').textContent(), '', name);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});
