// The panels from a 360-pixel phone to a projector: nothing wider than the screen but the
// diagram, which scrolls inside its own box; panels stack on a phone and stand side by side on
// a wide screen; every text against its background at least 4.5:1 (WCAG AA).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { usePanels } from './harness.js';

const panels = usePanels();

// Each text's colour against the colour behind it, for the HTML texts and the diagram's captions.
function contrasts() {
  const rgb = (s) => {
    const m = s.match(/rgba?\(([^)]+)\)/);
    if (m) { const [r, g, b, a = 1] = m[1].split(/[ ,/]+/).filter(Boolean).map(Number); return { r, g, b, a }; }
    const h = s.match(/^#([0-9a-f]{6})$/i);
    if (h) { const n = parseInt(h[1], 16); return { r: n >> 16, g: (n >> 8) & 255, b: n & 255, a: 1 }; }
    return null;
  };
  const lum = ({ r, g, b }) => [r, g, b].map((v) => {
    v /= 255;
    return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  }).reduce((s, v, i) => s + v * [0.2126, 0.7152, 0.0722][i], 0);
  const ratio = (a, b) => {
    const [x, y] = [lum(a), lum(b)].sort((p, q) => q - p);
    return (x + 0.05) / (y + 0.05);
  };
  const background = (e) => {
    for (let n = e; n; n = n.parentElement) {
      const c = rgb(getComputedStyle(n).backgroundColor);
      if (c && c.a > 0) return c;
    }
    return { r: 255, g: 255, b: 255 };
  };
  const out = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let t = walker.nextNode(); t; t = walker.nextNode()) {
    const e = t.parentElement;
    if (!t.textContent.trim() || e.closest('svg') || !e.checkVisibility()) continue;
    const style = getComputedStyle(e);
    const fg = rgb(style.color);
    const disabled = e.closest('button:disabled, select:disabled');
    if (disabled) continue; // WCAG asks nothing of a disabled control
    out.push({ text: t.textContent.trim().slice(0, 30), ratio: ratio(fg, background(e)) });
  }
  // The diagram's captions lie on the window's background or on a shape of it.
  const svg = document.querySelector('#datapath svg');
  const box = svg.getBoundingClientRect();
  for (const text of svg.querySelectorAll('text')) {
    if (!text.textContent.trim()) continue;
    const r = text.getBBox();
    const scale = box.width / 644;
    const x = box.left + (r.x + r.width / 2) * scale;
    const y = box.top + (r.y + r.height / 2) * scale;
    const under = document.elementsFromPoint(x, y).find((e) => e.matches('#datapath svg rect, #datapath svg polygon, #datapath svg ellipse') && !e.closest('[data-label]') || e.closest('[data-label]') && e.tagName === 'rect' && e.closest('[data-label]') === text.parentNode);
    const fill = under ? under.getAttribute('fill') : '#efefef';
    out.push({ text: text.textContent, ratio: ratio(rgb(text.getAttribute('fill')), rgb(fill) || rgb('#efefef')) });
  }
  return out;
}

const sizes = [
  { name: 'phone', width: 360, height: 740, stacked: true },
  { name: 'laptop', width: 1366, height: 768, stacked: false, beside: ['#program', '#datapath'] },
  { name: 'projector', width: 2560, height: 1440, stacked: false,
    beside: ['#program', '#datapath', '#trace'] },
];

for (const size of sizes) {
  test(`the panels at ${size.width} pixels wide (${size.name})`, async () => {
    const page = await panels.open();
    await page.setViewportSize({ width: size.width, height: size.height });
    await page.check('#dp-values');
    const layout = await page.evaluate(() => {
      const rect = (s) => document.querySelector(s).getBoundingClientRect();
      const scroller = document.querySelector('.dp-scroller');
      return {
        pageWidth: document.documentElement.scrollWidth,
        panels: ['#program', '#datapath', '#trace', '#help'].map((s) => ({ s, ...rect(s).toJSON() })),
        scrolls: scroller.scrollWidth > scroller.clientWidth,
        scrollerStyle: getComputedStyle(scroller).overflowX,
      };
    });
    assert.ok(layout.pageWidth <= size.width, `the page is ${layout.pageWidth} px wide`);
    for (const p of layout.panels) assert.ok(p.right <= size.width + 0.5, `${p.s} ends at ${p.right}`);
    if (size.stacked) {
      // One above the other, each the screen's width; the diagram scrolls in its box.
      for (let i = 1; i < layout.panels.length; ++i)
        assert.ok(layout.panels[i].top >= layout.panels[i - 1].bottom, `${layout.panels[i].s} below`);
      assert.equal(layout.scrolls, true);
      assert.equal(layout.scrollerStyle, 'auto');
      // A tap names what it touches, as the pointer does on a desktop.
      await page.locator('#datapath svg').click({ position: { x: 56.5, y: 105.5 } });
      assert.equal(await page.locator('#dp-tip').textContent(), 'puerta op-a: A al bucle de registros');
      // The last button of the diagram is reached by scrolling it.
      await page.getByRole('button', { name: 'Teclado' }).click();
      assert.equal(await page.locator('text[data-label=Label60]').textContent(), 'solicita atención de teclado');
    } else {
      assert.equal(layout.scrolls, false);
      const panel = (s) => layout.panels.find((p) => p.s === s);
      for (let i = 1; i < size.beside.length; ++i) {
        const [left, right] = [panel(size.beside[i - 1]), panel(size.beside[i])];
        assert.ok(right.top < left.bottom && right.left >= left.right, `${right.s} beside ${left.s}`);
      }
    }
    const checked = await page.evaluate(contrasts);
    assert.ok(checked.length > 100, `${checked.length} texts`);
    assert.deepEqual(checked.filter((c) => c.ratio < 4.5), []);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}
