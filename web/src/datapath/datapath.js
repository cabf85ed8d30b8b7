// "RUTA DE DATOS" in the page: the diagram drawn as SVG from the model's own tables (shapes, bus
// paths, signal lines, captions), animated by the datapath session one "ciclo siguiente" at a
// time. The page only paints what a click returns; which strokes are red, the captions, the
// values and the tooltips all come from the module.
import { loadSetting, saveSetting } from '../settings/settings.js';

const SVG = 'http://www.w3.org/2000/svg';
// The window's own background behind the diagram.
const kBackground = '#efefef';
// Cycles per second that "automático" runs at, and the one it starts with.
export const kSpeeds = [1, 2, 5, 10, 50];
const kDefaultSpeed = 2;
export const kZoomSteps = [50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300];

function svg(name, attributes, parent) {
  const e = document.createElementNS(SVG, name);
  for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, v);
  if (parent) parent.appendChild(e);
  return e;
}

function html(name, attributes, parent, text) {
  const e = document.createElement(name);
  for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, v);
  if (text !== undefined) e.textContent = text;
  if (parent) parent.appendChild(e);
  return e;
}

const points = (list) => list.map(([x, y]) => `${x},${y}`).join(' ');

// A rectangle or an ellipse leaves out its right and bottom edges, as the desktop draws them.
function shapeElement(shape, group) {
  const [a, b] = shape.points;
  if (shape.kind === 'polygon') return svg('polygon', { points: points(shape.points) }, group);
  if (shape.kind === 'rectangle') {
    return svg('rect', { x: a[0], y: a[1], width: b[0] - a[0] - 1, height: b[1] - a[1] - 1 }, group);
  }
  return svg('ellipse', {
    cx: (a[0] + b[0] - 1) / 2, cy: (a[1] + b[1] - 1) / 2,
    rx: (b[0] - a[0] - 1) / 2, ry: (b[1] - a[1] - 1) / 2,
  }, group);
}

// Builds the panel into `root`. `module` is the WebAssembly module, `machine` its PanelMachine;
// `decimal()` says whether the register window shows decimal.
export function createDatapathPanel(root, module, machine, { decimal = () => true } = {}) {
  const diagram = module.datapathDiagram();
  const session = new module.DatapathPanel(machine);
  const colours = diagram.colours;

  root.classList.add('datapath');
  html('h2', { class: 'panel-title' }, root, 'RUTA DE DATOS');
  const body = html('div', { class: 'dp-body' }, root);
  const scroller = html('div', { class: 'dp-scroller' }, body);
  const frame = html('div', { class: 'dp-diagram' }, scroller);
  const picture = svg('svg', {
    viewBox: `0 0 ${diagram.width} ${diagram.height}`, role: 'img',
    'aria-label': 'RUTA DE DATOS', 'shape-rendering': 'crispEdges',
  }, frame);
  svg('rect', { x: 0, y: 0, width: diagram.width, height: diagram.height, fill: kBackground }, picture);

  // Pixel centres: a 1-pixel outline on integer coordinates lies on whole pixels.
  const layer = svg('g', { transform: 'translate(0.5 0.5)' }, picture);
  const shapesGroup = svg('g', { stroke: colours.shapeLine, 'stroke-width': diagram.signalWidth }, layer);
  const shapes = diagram.shapes.map((shape, index) => {
    const e = shapeElement(shape, shapesGroup);
    e.dataset.kind = 'shape';
    e.dataset.index = index;
    e.dataset.name = shape.element;
    e.setAttribute('aria-label', shape.title);
    return e;
  });
  const strokeGroup = (width) => svg('g', {
    fill: 'none', 'stroke-width': width, 'stroke-linecap': 'round', 'stroke-linejoin': 'round',
    'shape-rendering': 'geometricPrecision',
  }, layer);
  const busGroup = strokeGroup(diagram.busWidth);
  const paths = diagram.busPaths.map((path, index) => {
    const e = svg('polyline', { points: points(path.vertices) }, busGroup);
    Object.assign(e.dataset, { kind: 'path', index, name: path.name });
    e.setAttribute('aria-label', path.title);
    return e;
  });
  const lineGroup = strokeGroup(diagram.signalWidth);
  lineGroup.setAttribute('shape-rendering', 'crispEdges');
  const lines = diagram.signalLines.map((line, index) => {
    const e = svg('polyline', { points: points(line.vertices) }, lineGroup);
    Object.assign(e.dataset, { kind: 'line', index, name: line.name });
    e.setAttribute('aria-label', line.title);
    return e;
  });
  // A cycle's red strokes, over every idle one in the order the cycle draws them.
  const litGroup = svg('g', { fill: 'none', 'stroke-linecap': 'round', 'stroke-linejoin': 'round',
    'aria-hidden': 'true' }, layer);

  // Captions over the drawing; an opaque one hides what lies under it.
  const captionGroup = svg('g', {}, picture);
  const captions = {};
  for (const label of diagram.labels) {
    const g = svg('g', { 'data-label': label.name }, captionGroup);
    const back = label.transparent ? null : svg('rect', { fill: kBackground }, g);
    const text = svg('text', {
      x: label.left, y: label.top, 'dominant-baseline': 'text-before-edge',
      'font-size': label.size, 'font-weight': label.bold ? 'bold' : 'normal',
      'font-family': label.family === 'Tahoma' ? "'DejaVu Sans', sans-serif"
        : "'DejaVu Sans Condensed', 'DejaVu Sans', sans-serif",
      fill: label.colour, 'xml:space': 'preserve',
    }, g);
    text.textContent = label.caption;
    text.dataset.label = label.name;
    captions[label.name] = { text, back };
  }
  const fitBack = ({ text, back }) => {
    if (!back) return;
    const box = text.getBBox();
    Object.entries({ x: box.x, y: box.y, width: box.width, height: box.height })
      .forEach(([k, v]) => back.setAttribute(k, v));
  };

  const buttons = {};
  for (const b of diagram.buttons) {
    const button = html('button', { type: 'button', class: 'dp-button', 'data-name': b.name }, frame, b.caption);
    button.style.setProperty('--left', b.left);
    button.style.setProperty('--top', b.top);
    button.style.setProperty('--width', b.width);
    button.style.setProperty('--height', b.height);
    buttons[b.name] = button;
  }

  const tip = html('div', { class: 'dp-tip', role: 'tooltip', id: 'dp-tip', hidden: '' }, frame);

  // The column beside the diagram: the switches, then the values.
  const side = html('div', { class: 'dp-side' }, body);
  const valuesLabel = html('label', { class: 'dp-check' }, side);
  const valuesBox = html('input', { type: 'checkbox', id: 'dp-values' }, valuesLabel);
  valuesLabel.append('valores');
  const autoButton = html('button', { type: 'button', id: 'dp-auto' }, side, 'automático');
  const pauseButton = html('button', { type: 'button', id: 'dp-pause', disabled: '' }, side, 'pausa');
  const speedBox = html('select', { id: 'dp-speed', 'aria-label': 'velocidad' }, side);
  for (const speed of kSpeeds) html('option', { value: speed }, speedBox, `${speed} por segundo`);
  const zoomBox = html('select', { id: 'dp-zoom', 'aria-label': 'zoom' }, side);
  for (const step of kZoomSteps) html('option', { value: step }, zoomBox, `${step} %`);
  const valuesTable = html('table', { class: 'dp-values', id: 'dp-values-panel' }, side);
  const valuesBody = html('tbody', {}, valuesTable);
  const rows = {};

  let penRed = false; // the colour the desktop's pen was last given: white after a full paint
  let timer = null;

  function setStroke(e, colour) {
    e.setAttribute('stroke', colour);
  }

  // The plain diagram: no bus in use, nothing red.
  function paintIdle() {
    shapes.forEach((e) => { e.setAttribute('fill', colours.shapeFill); setStroke(e, colours.shapeLine); });
    idleLines();
    shapes[diagram.screenArrow].setAttribute('fill', colours.shapeFill);
    shapes[diagram.keyboardArrow].setAttribute('fill', colours.shapeFill);
    penRed = false;
    session.idle();
  }

  // What every cycle paints first: the buses and lines as they are idle, the arrows cleared.
  function idleLines() {
    paths.forEach((e, i) => {
      setStroke(e, colours.bus);
      e.style.display = diagram.busPaths[i].drawnIdle ? '' : 'none';
      delete e.dataset.lit;
    });
    lines.forEach((e) => { setStroke(e, colours.signal); delete e.dataset.lit; });
    litGroup.replaceChildren();
    for (const i of [diagram.screenArrow, diagram.keyboardArrow]) {
      shapes[i].setAttribute('fill', colours.bus);
      setStroke(shapes[i], colours.signal);
    }
  }

  function showCaptions(c) {
    captions.Label37.text.textContent = c.label37;
    captions.Label60.text.textContent = c.label60;
    captions.Label5.text.setAttribute('fill', c.label5Colour);
    captions.Label6.text.setAttribute('fill', c.label6Colour);
    fitBack(captions.Label37);
    fitBack(captions.Label60);
  }

  let shownLine = '';
  function showValues() {
    const { rows: list, line } = session.values(decimal());
    shownLine = line;
    for (const r of list) {
      let row = rows[r.name];
      if (!row) {
        const tr = html('tr', { 'data-name': r.name }, valuesBody);
        row = { name: html('th', { scope: 'row' }, tr), value: html('td', {}, tr) };
        rows[r.name] = row;
      }
      row.name.textContent = r.caption;
      row.value.textContent = r.text;
      row.value.classList.toggle('changed', r.emphasised);
    }
  }

  function nextCycle() {
    const cycle = session.nextCycle();
    idleLines();
    for (const s of cycle.strokes) {
      const e = s.kind === 'line' ? lines[s.index] : paths[s.index];
      setStroke(e, colours.lit);
      e.dataset.lit = '1';
      const copy = svg('polyline', {
        points: e.getAttribute('points'), stroke: colours.lit,
        'stroke-width': s.kind === 'line' ? diagram.signalWidth : diagram.busWidth,
        'shape-rendering': s.kind === 'line' ? 'crispEdges' : 'geometricPrecision',
      }, litGroup);
      copy.classList.add('lit-copy');
    }
    if (cycle.silverBlock) {
      const block = shapes[diagram.sequencerBlock];
      block.setAttribute('fill', colours.inhibited);
      setStroke(block, colours.lit);
    }
    penRed = true;
    showCaptions(cycle.captions);
    showValues();
    if (cycle.stopsAutomatic) stopAuto();
    return cycle;
  }

  // The arrow is outlined in the colour the pen was last given.
  function request(answer) {
    const arrow = shapes[answer.arrow === 'keyboard' ? diagram.keyboardArrow : diagram.screenArrow];
    arrow.setAttribute('fill', colours.lit);
    setStroke(arrow, penRed ? colours.lit : colours.signal);
    showCaptions(answer.captions);
  }

  function startAuto() {
    stopAuto();
    timer = setInterval(nextCycle, 1000 / Number(speedBox.value));
    autoButton.disabled = true;
    pauseButton.disabled = false;
  }
  function stopAuto() {
    if (timer) clearInterval(timer);
    timer = null;
    autoButton.disabled = false;
    pauseButton.disabled = true;
  }

  function setZoom(percent) {
    root.style.setProperty('--z', percent / 100);
    zoomBox.value = String(percent);
    alignToPixels();
  }

  // The diagram starts on a whole device pixel wherever the layout puts it, so that its
  // one-pixel lines stay one pixel wide.
  function alignToPixels() {
    frame.style.translate = '';
    const box = frame.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const dx = Math.round(box.left * ratio) / ratio - box.left;
    const dy = Math.round(box.top * ratio) / ratio - box.top;
    if (dx || dy) frame.style.translate = `${dx}px ${dy}px`;
  }
  new ResizeObserver(alignToPixels).observe(document.body);
  new ResizeObserver(alignToPixels).observe(root);

  // Tooltips: a caption names its element, elsewhere the diagram's geometry does.
  function showTip(event) {
    const box = picture.getBoundingClientRect();
    const scale = box.width / diagram.width;
    const x = Math.floor((event.clientX - box.left) / scale);
    const y = Math.floor((event.clientY - box.top) / scale);
    const label = event.target.closest?.('[data-label]')?.dataset.label || '';
    const answer = session.tipAt(x, y, label, decimal());
    if (!answer) { tip.hidden = true; return; }
    tip.textContent = answer.text;
    tip.hidden = false;
    tip.style.left = `${event.clientX - frame.getBoundingClientRect().left + 12}px`;
    tip.style.top = `${event.clientY - frame.getBoundingClientRect().top + 16}px`;
  }
  picture.addEventListener('mousemove', showTip);
  // A touch screen has no pointer to rest: a tap shows the tooltip.
  picture.addEventListener('pointerdown', showTip);
  picture.addEventListener('mouseleave', () => { tip.hidden = true; });

  buttons.Button1.addEventListener('click', () => nextCycle());
  buttons.Button2.addEventListener('click', () => request(session.keyboardRequest()));
  buttons.Button3.addEventListener('click', () => request(session.screenRequest()));
  autoButton.addEventListener('click', startAuto);
  pauseButton.addEventListener('click', stopAuto);
  speedBox.addEventListener('change', () => {
    saveSetting('datapath.velocidad', Number(speedBox.value));
    if (timer) startAuto();
  });
  valuesBox.addEventListener('change', () => {
    valuesTable.hidden = !valuesBox.checked;
    saveSetting('datapath.valores', valuesBox.checked);
    showValues();
  });
  zoomBox.addEventListener('change', () => {
    setZoom(Number(zoomBox.value));
    saveSetting('datapath.zoom', Number(zoomBox.value));
  });
  // While the panel is shown it follows the machine, which runs, steps, traces and the memory
  // commands change: what changed so is shown, nothing in red, as no cycle changed it.
  setInterval(() => {
    if (!root.checkVisibility() || session.values(decimal()).line === shownLine) return;
    session.machineChanged();
    showValues();
  }, 100);
  // A hidden page stops "automático", as hiding the desktop's window does.
  document.addEventListener('visibilitychange', () => { if (document.hidden) stopAuto(); });
  // Coming back to the panel starts a new instruction's cycles, as activating the window does.
  root.addEventListener('focusin', (e) => {
    if (!root.contains(e.relatedTarget)) session.activate();
  });

  const speed = loadSetting('datapath.velocidad', kDefaultSpeed);
  speedBox.value = String(kSpeeds.includes(speed) ? speed : kDefaultSpeed);
  valuesBox.checked = loadSetting('datapath.valores', false) === true;
  valuesTable.hidden = !valuesBox.checked;
  const zoom = loadSetting('datapath.zoom', 100);
  setZoom(kZoomSteps.includes(zoom) ? zoom : 100);

  paintIdle();
  Object.values(captions).forEach(fitBack);
  showValues();

  return {
    nextCycle,
    keyboard: () => request(session.keyboardRequest()),
    screen: () => request(session.screenRequest()),
    // The machine changed outside the cycles: the panel shows it, nothing in red.
    machineChanged() { session.machineChanged(); showValues(); },
    // Showing the panel again paints the plain diagram.
    show() { stopAuto(); paintIdle(); showValues(); },
    refreshValues: showValues,
    activate: () => session.activate(),
    stopAuto,
    setZoom,
  };
}
