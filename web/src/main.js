// The browser edition's page: it shows and forwards. Every behaviour of the machine, of the
// assembler and of the windows is the C++ of the desktop program, reached through kv4web.js.
import createKv4 from './kv4web.js';
import { createEditor } from './editor.js';
import { Recovery } from './recovery.js';
import { installPanels } from './panels.js';
import { loadSetting, saveSetting } from './settings/settings.js';

const $ = (id) => document.getElementById(id);
const kSpeeds = [1, 2, 5, 10, 50, 200, 1000, 0];
// A slice of a run: about this many milliseconds, then the page repaints and takes keys.
const kSliceMs = 8;

const kv4 = await createKv4();
const machine = new kv4.Machine();
const texts = kv4.texts();

let sourceName = '';      // the file name the source came from or was saved as
let sourceHandle = null;  // its File System Access handle, where the browser has one
let decimal = loadSetting('decimal', true); // the register window's base, kept between visits
const recovery = new Recovery();

// ---- messages -----------------------------------------------------------------------------
function message(text) {
  return new Promise((resolve) => {
    const d = $('message');
    $('message-text').textContent = text;
    d.onclose = () => resolve();
    d.showModal();
  });
}
function ask(text) {
  return new Promise((resolve) => {
    const d = $('ask');
    $('ask-text').textContent = text;
    d.onclose = () => resolve(d.returnValue === 'yes');
    d.returnValue = '';
    d.showModal();
  });
}
// "Archivo": Fuente or Objeto.
function chooseKind() {
  return new Promise((resolve) => {
    const d = $('optar');
    d.returnValue = '';
    d.onclose = () => resolve(d.returnValue === 'ok'
      ? d.querySelector('input[name=kind]:checked').value : null);
    d.showModal();
  });
}

function show(id, on = true) {
  $(id).hidden = !on;
}

// ---- the editor ---------------------------------------------------------------------------
const editor = createEditor($('editor'), machine, {
  limit: texts.sourceTextLimit,
  onChange: () => recovery.changed(editor.text, () => sourceName),
  onLimit: () => message(texts.textGreaterThan32K),
  onAssemble: () => assemble(),
});

function setSource(text, name) {
  editor.setText(text);
  sourceName = name;
  $('editor-status').textContent = name || 'Sin Título';
}

async function assemble() {
  const r = machine.assemble(editor.text(), sourceName);
  refreshMemory();
  if (r.result === 'error' && r.line > 0) editor.markLine('error', r.line);
  else editor.markLine('error', 0);
  if (r.result === 'success') {
    showListing();
  }
  await message(r.message);
  if (r.result !== 'success') editor.focus();
}

// ---- the listing --------------------------------------------------------------------------
let listingLines = [];
let addressOfLine = new Map();
let lineOfAddress = new Map();

function showListing() {
  listingLines = machine.listingText().split('\n');
  listingLines.pop();
  addressOfLine = new Map();
  lineOfAddress = new Map();
  const p = machine.placements();
  for (let i = 0; i + 1 < p.length; i += 2) {
    addressOfLine.set(p[i], p[i + 1]);
    lineOfAddress.set(p[i + 1], p[i]);
  }
  const list = $('listing');
  list.replaceChildren();
  listingLines.forEach((text, i) => {
    const row = document.createElement('div');
    row.className = 'lrow';
    row.setAttribute('role', 'listitem');
    row.dataset.line = i;
    const margin = document.createElement('button');
    margin.className = 'margin';
    const address = addressOfLine.get(i);
    if (address !== undefined) {
      margin.setAttribute('aria-label', 'punto de parada en ' + address);
      margin.setAttribute('aria-pressed', String(machine.breakAt(address)));
      margin.onclick = () => {
        machine.setBreak(address, !machine.breakAt(address));
        margin.setAttribute('aria-pressed', String(machine.breakAt(address)));
      };
    } else {
      margin.disabled = true;
      margin.tabIndex = -1;
      margin.setAttribute('aria-hidden', 'true');
    }
    const code = document.createElement('span');
    code.className = 'ltext';
    code.textContent = text;
    row.append(margin, code);
    list.append(row);
  });
  show('listing-panel');
  markCurrentLine();
}

function markCurrentLine() {
  const line = lineOfAddress.get(currentCP());
  for (const row of $('listing').querySelectorAll('.lrow.current')) row.classList.remove('current');
  if (line !== undefined) {
    const row = $('listing').children[line];
    if (row) {
      row.classList.add('current');
      row.scrollIntoView({ block: 'nearest' });
    }
  }
  editor.markLine('current', line !== undefined && !$('reg-panel').hidden ? line + 1 : 0);
}

function currentCP() {
  return Number.parseInt(machine.panel(true).CP, 10);
}

async function saveBytes(bytes, suggested, types, handle = null) {
  // The File System Access API where the browser has it, else a download.
  if (window.showSaveFilePicker) {
    try {
      const h = handle || await window.showSaveFilePicker({ suggestedName: suggested, types });
      const w = await h.createWritable();
      await w.write(bytes);
      await w.close();
      return h;
    } catch (e) {
      if (e.name === 'AbortError') return null;
      await message('Cannot create file ' + suggested);
      return null;
    }
  }
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  a.download = suggested;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  return true;
}

function baseName(name, ext) {
  const stem = (name || 'programa').replace(/\.[^.]*$/, '');
  return stem + ext;
}

// ---- registers and steps ------------------------------------------------------------------
const regBoxes = ['A', 'X', 'CP', 'Z', 'EI', 'RI', 'TECL', 'PANT'];
function showRegisters() {
  const p = machine.panel(decimal);
  for (const k of regBoxes) $('r-' + k).value = p[k];
  $('r-instruction').value = p.instruction;
  markCurrentLine();
  refreshScreen();
}
function setStatus(text) {
  $('r-status').value = text;
}

function pasoAPaso() {
  machine.prepare();
  show('reg-panel');
  for (const k of ['A', 'CP', 'X', 'Z', 'TECL', 'PANT', 'EI']) $('r-' + k).value = '0';
  $('r-RI').value = '000000000000';
  $('r-instruction').value = machine.panel(decimal).instruction;
  $('b-step').focus();
}

function step() {
  if (continuing) return;
  const status = machine.step();
  if (status !== null) setStatus(status);
  showRegisters();
}

function back() {
  if (continuing) return;
  if (!machine.back()) {
    setStatus(texts.nothingToUndo);
    return;
  }
  setStatus('');
  showRegisters();
}

let continuing = false;
let pauseAsked = false;
async function continueRun() {
  if (continuing) {
    pauseAsked = true;
    return;
  }
  continuing = true;
  pauseAsked = false;
  machine.requestStop(false);
  setStepControls(false);
  setStatus(texts.running);
  openConsole();
  const speed = kSpeeds[$('b-speed').selectedIndex];
  let first = true;
  let r;
  for (;;) {
    r = machine.continueRun(speed ? 1 : texts.fullSpeedSlice, !first);
    first = false;
    if (!r.running || pauseAsked) break;
    if (speed) showRegisters();
    await pause(speed ? 1000 / speed : 0);
  }
  continuing = false;
  closeConsole();
  setStepControls(true);
  setStatus(r.running ? texts.paused : r.status);
  showRegisters();
}

function setStepControls(on) {
  for (const id of ['b-step', 'b-back']) $(id).disabled = !on;
  for (const b of $('reg-panel').querySelectorAll('.toolbar button')) b.disabled = !on;
}

function takeRegisters() {
  setStatus('');
  const messages = machine.takeRegisters($('r-CP').value, $('r-A').value, $('r-X').value, decimal);
  (async () => { for (const m of messages) await message(m); })();
}

// ---- the console and run to end -----------------------------------------------------------
const kSpecial = { Enter: 0, Backspace: 1, Escape: 2, Tab: 3 };
function typeKey(e) {
  if (e.altKey || e.metaKey) return;
  const special = kSpecial[e.key] ?? 4;
  const letter = e.ctrlKey && /^Key[A-Z]$/.test(e.code) ? e.code.charCodeAt(3) : 0;
  const text = special === 4 && !e.ctrlKey && [...e.key].length === 1 ? e.key : '';
  if (special === 4 && !letter && !text) return;
  e.preventDefault();
  machine.typeKey(special, letter, text);
}
$('console').addEventListener('keydown', typeKey);

function openConsole() {
  show('console-panel');
  show('screen-panel');
  $('console').focus();
}
function closeConsole() {
  show('console-panel', false);
}

function pause(ms) {
  return new Promise((resolve) => {
    if (ms > 0) { setTimeout(resolve, ms); return; }
    const ch = new MessageChannel();
    ch.port1.onmessage = () => resolve();
    ch.port2.postMessage(0);
  });
}

let lastScreen = '';
function refreshScreen() {
  const s = machine.screen();
  const text = ['', s.line1, s.line2, '', ''].join('\n');
  if (text !== lastScreen) {
    lastScreen = text;
    $('screen').textContent = text;
  }
}

function pppioAFin() {
  const d = $('ppio');
  $('ppio-address').value = String(machine.startAddress());
  d.returnValue = '';
  d.showModal();
  $('ppio-address').select();
}
$('ppio').addEventListener('close', () => {
  if ($('ppio').returnValue === 'entrar') runToEnd($('ppio-address').value);
});

let runSteps = 20000; // grows or shrinks so a slice takes about kSliceMs
async function runToEnd(addressText) {
  const refused = machine.startRun(addressText);
  if (refused) {
    await message(refused);
    return;
  }
  show('result-panel', false);
  openConsole();
  const started = performance.now();
  let r = null;
  for (;;) {
    const t0 = performance.now();
    r = machine.runSlice(runSteps);
    if (r) break;
    const took = performance.now() - t0;
    if (took < kSliceMs / 2 && runSteps < 1 << 26) runSteps *= 2;
    else if (took > kSliceMs * 2 && runSteps > 1000) runSteps >>= 1;
    refreshScreen();
    // A posted message, not the next frame: the browser still paints between two slices,
    // and the run does not wait idle for the frame to come.
    await pause(0);
  }
  // For the benchmark: how long the run took in the page, and how many instructions it ran.
  window.kv4LastRun = { ms: performance.now() - started, steps: r.steps };
  closeConsole();
  refreshScreen();
  showResult(r);
}
$('b-stop').addEventListener('click', () => {
  if (machine.running()) machine.requestStop(true);
  else if (continuing) machine.requestStop(true);
});

function showResult(r) {
  const dl = $('result');
  dl.replaceChildren();
  for (const [k, label] of [['A', 'A'], ['X', 'X'], ['CP', 'CP'], ['Z', 'Z'], ['EI', 'EIO'],
    ['TECL', 'TECL'], ['PANT', 'PANT']]) {
    const dt = document.createElement('dt');
    dt.textContent = label;
    const dd = document.createElement('dd');
    dd.textContent = String(r[k]);
    dd.id = 'res-' + k;
    dl.append(dt, dd);
  }
  $('result-status').value = r.status;
  show('result-panel');
  refreshMemory();
  $('result-panel').querySelector('button').focus();
}

// ---- memory -------------------------------------------------------------------------------
const kRowHeight = 22;
const kRows = 4092;
function setupMemory() {
  const head = $('memory-head');
  head.replaceChildren(document.createElement('span'), ...[0, 1, 2, 3].map((c) => {
    const s = document.createElement('span');
    s.textContent = machine.memoryHeader(c);
    return s;
  }));
  const view = $('memory');
  const spacer = document.createElement('div');
  spacer.style.height = kRows * kRowHeight + 'px';
  spacer.className = 'spacer';
  view.replaceChildren(spacer);
  view.addEventListener('scroll', () => refreshMemory());
}
function refreshMemory() {
  const view = $('memory');
  if ($('memory-panel').hidden) return;
  const first = Math.max(0, Math.floor(view.scrollTop / kRowHeight) - 2);
  const count = Math.ceil(view.clientHeight / kRowHeight) + 4;
  const spacer = view.firstChild;
  spacer.replaceChildren();
  for (let a = first; a < Math.min(kRows, first + count); ++a) {
    const row = document.createElement('div');
    row.className = 'mrow';
    row.setAttribute('role', 'row');
    row.setAttribute('aria-rowindex', String(a + 2));
    row.style.top = a * kRowHeight + 'px';
    const number = document.createElement('span');
    number.setAttribute('role', 'rowheader');
    number.className = 'addr';
    number.textContent = String(a);
    row.append(number);
    for (const text of machine.memoryRow(a)) {
      const cell = document.createElement('span');
      cell.setAttribute('role', 'gridcell');
      cell.textContent = text;
      row.append(cell);
    }
    spacer.append(row);
  }
}
function showMemory() {
  show('memory-panel');
  refreshMemory();
}
function goToAddress(address) {
  $('memory').scrollTop = Math.max(0, address * kRowHeight - 2 * kRowHeight);
  refreshMemory();
}

let entryDecimal = true;
function openEntry(isDecimal) {
  entryDecimal = isDecimal;
  showMemory();
  const f = $('entry');
  f.hidden = false;
  $('entry-title').textContent = isDecimal ? 'ENTRADA DE DATOS EN DECIMAL' : 'ENTRADA DE DATOS EN OCTAL';
  $('entry-address-label').textContent = isDecimal ? 'dirección(decimal)' : 'dirección (decimal)';
  $('entry-value-label').textContent = isDecimal ? 'dato(decimal)' : 'dato(octal)';
  $('entry-range').textContent = isDecimal ? "'0...4095'" : "'0000...7777'";
  $('entry-store').textContent = isDecimal ? ' cargar memoria' : 'cargar memoria';
  $('entry-address').focus();
}
$('entry').addEventListener('submit', async (e) => {
  e.preventDefault();
  const address = $('entry-address').value;
  const r = machine.storeEntry(entryDecimal, address, $('entry-value').value);
  if (r.message) {
    await message(r.message);
    if (r.emptyBox) {
      $('entry-address').value = '';
      $('entry-value').value = '';
    }
    return;
  }
  goToAddress(Number.parseInt(address, 10) || 0);
});

// ---- datapath, trace and help ----------------------------------------------------------------
const panels = installPanels(kv4, machine, {
  datapath: $('datapath-place'), trace: $('trace-place'), help: $('help-place'),
}, {
  decimal: () => decimal,
  showMessage: message,
  machineChanged: () => { showRegistersIfOpen(); refreshScreen(); refreshMemory(); },
  openExample: (name, bytes) => {
    setSource(machine.decodeSource(bytes), name);
    sourceHandle = null;
    editor.focus();
  },
});

function showRegistersIfOpen() {
  if (!$('reg-panel').hidden) showRegisters();
}

// ---- files --------------------------------------------------------------------------------
async function openFile(file, kind) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const isObject = kind ? kind === 'objeto' : /\.ob4$/i.test(file.name);
  if (isObject) {
    const refused = machine.loadObject(bytes);
    if (refused) await message(refused);
    showMemory();
    return;
  }
  const text = machine.decodeSource(bytes);
  if (text === null) {
    await message(texts.textGreaterThan32K);
    return;
  }
  setSource(text, file.name);
  await recovery.forget();
  editor.focus();
}

// What "Abrir" chose; a file given to the picker another way opens by its name's ending.
let openKind = null;
$('file-input').addEventListener('change', async () => {
  const input = $('file-input');
  const file = input.files[0];
  const kind = openKind;
  openKind = null;
  input.value = '';
  if (file) await openFile(file, kind);
});

async function abrir() {
  const kind = await chooseKind();
  if (!kind) return;
  openKind = kind;
  $('file-input').click();
}

async function guardar(as) {
  const kind = await chooseKind();
  if (kind === 'objeto') {
    const bytes = machine.objectFile();
    if (typeof bytes === 'string') {
      await message(bytes);
      return;
    }
    await saveBytes(bytes, baseName(sourceName, '.ob4'),
      [{ description: 'KORVALE+i4 objeto', accept: { 'application/octet-stream': ['.ob4'] } }]);
  } else if (kind === 'fuente') {
    const h = await saveBytes(machine.encodeSource(editor.text()), sourceName || 'programa.kv4',
      [{ description: 'KORVALE+i4 fuente', accept: { 'text/plain': ['.kv4'] } }],
      as ? null : sourceHandle);
    if (h) {
      if (h !== true) {
        sourceHandle = h;
        sourceName = h.name;
        $('editor-status').textContent = sourceName;
      }
      await recovery.forget();
    }
  }
}

// Files dropped on the page open as "A&brir" opens them, a .ob4 as an image.
document.addEventListener('dragover', (e) => e.preventDefault());
document.addEventListener('drop', async (e) => {
  e.preventDefault();
  const file = e.dataTransfer.files[0];
  if (file) await openFile(file, null);
});

async function loadExamples() {
  const menu = $('examples');
  try {
    const names = await (await fetch('examples/index.json')).json();
    for (const name of names) {
      const b = document.createElement('button');
      b.setAttribute('role', 'menuitem');
      b.textContent = name;
      b.onclick = async () => {
        closeMenus();
        const bytes = new Uint8Array(await (await fetch('examples/' + name)).arrayBuffer());
        setSource(machine.decodeSource(bytes), name);
        sourceHandle = null;
        editor.focus();
      };
      menu.append(b);
    }
  } catch {
    // Served without the examples: the menu stays empty.
  }
}

// ---- menus and commands -------------------------------------------------------------------
function closeMenus() {
  for (const b of document.querySelectorAll('.menubar > .menu > button[aria-haspopup]')) {
    b.setAttribute('aria-expanded', 'false');
    b.nextElementSibling.classList.remove('open');
  }
}
for (const b of document.querySelectorAll('.menubar > .menu > button[aria-haspopup]')) {
  b.addEventListener('click', () => {
    const open = b.getAttribute('aria-expanded') === 'true';
    closeMenus();
    if (!open) {
      b.setAttribute('aria-expanded', 'true');
      b.nextElementSibling.classList.add('open');
      b.nextElementSibling.querySelector('button')?.focus();
    }
  });
}
document.addEventListener('click', (e) => {
  if (!e.target.closest('.menubar')) closeMenus();
});
document.addEventListener('keydown', (e) => {
  if (e.key === 'Escape') closeMenus();
});

const commands = {
  nuevo: async () => { setSource('', ''); sourceHandle = null; await recovery.forget(); editor.focus(); },
  abrir,
  guardar: () => guardar(false),
  guardarcomo: () => guardar(true),
  editar: () => { show('editor-panel'); editor.focus(); },
  listado: () => showListing(),
  pasoapaso: pasoAPaso,
  pppioafin: pppioAFin,
  ver: showMemory,
  modificar: () => openEntry(true),
  contenido: () => { show('help-panel'); panels.help.show(); $('help-contents').focus(); },
  cerrarayuda: () => show('help-panel', false),
  rutadedatos: () => { show('datapath-panel'); panels.datapath.show(); $('datapath-panel').scrollIntoView(); },
  cerrarruta: () => { panels.datapath.stopAuto(); show('datapath-panel', false); },
  ensamblar: assemble,
  deshacer: () => editor.undo(),
  rehacer: () => editor.redo(),
  buscar: () => editor.find(),
  reemplazar: () => editor.find(),
  iralinea: () => editor.gotoLine(),
  guardarlistado: () => saveBytes(machine.listingFile(), baseName(sourceName, '.lst'),
    [{ description: 'KORVALE+i4 listado', accept: { 'text/plain': ['.lst'] } }]),
  cerrarlistado: () => show('listing-panel', false),
  regdecimal: () => { decimal = true; saveSetting('decimal', decimal); machine.chooseBase(); showRegisters(); setStatus(texts.dataInDecimal); panels.datapath.refreshValues(); },
  regoctal: () => { decimal = false; saveSetting('decimal', decimal); machine.chooseBase(); showRegisters(); setStatus(texts.dataInOctal); panels.datapath.refreshValues(); },
  modreg: takeRegisters,
  resetreg: () => {
    machine.reset();
    for (const k of ['CP', 'A', 'X', 'EI', 'TECL', 'PANT', 'Z']) $('r-' + k).value = '0';
    $('r-instruction').value = machine.panel(decimal).instruction;
  },
  cerrarpantalla: () => show('screen-panel', false),
  cerrarresultado: () => { show('result-panel', false); show('screen-panel', false); },
  entradaoctal: () => openEntry(false),
  resetmemoria: () => { machine.resetMemory(); refreshMemory(); },
  trace: () => { show('trace-panel'); $('trace-start').focus(); },
  cerrartrace: () => show('trace-panel', false),
  entradadecimal: () => openEntry(true),
  salirmemoria: () => { show('memory-panel', false); $('entry').hidden = true; },
};
document.addEventListener('click', (e) => {
  const b = e.target.closest('[data-cmd]');
  if (!b) return;
  closeMenus();
  commands[b.dataset.cmd]?.();
});
$('b-step').addEventListener('click', step);
$('b-back').addEventListener('click', back);
$('b-continue').addEventListener('click', continueRun);
for (const [box, hint] of [['A', texts.hintA], ['X', texts.hintX], ['CP', texts.hintCP]])
  $('r-' + box).addEventListener('focus', () => setStatus(hint));
$('b-speed').replaceChildren(...kSpeeds.map((s) => {
  const o = document.createElement('option');
  o.textContent = s ? String(s) : texts.fullSpeed;
  return o;
}));
$('b-speed').selectedIndex = kSpeeds.length - 1;
$('b-continue').textContent = texts.continueCaption;
$('b-back').textContent = texts.stepBackCaption;

// Zoom: Ctrl with plus, minus or 0 sizes the whole page's text, not the browser's page.
let zoom = Number(localStorage.getItem('kv4-zoom')) || 100;
function applyZoom() {
  document.documentElement.style.setProperty('--zoom', zoom / 100);
  localStorage.setItem('kv4-zoom', String(zoom));
}
document.addEventListener('keydown', (e) => {
  if (!e.ctrlKey || e.altKey) return;
  if (e.key === '+' || e.key === '=') zoom = Math.min(300, zoom + 10);
  else if (e.key === '-') zoom = Math.max(50, zoom - 10);
  else if (e.key === '0') zoom = 100;
  else return;
  e.preventDefault();
  applyZoom();
});
applyZoom();

setupMemory();
loadExamples();
setSource('', '');
editor.focus();
window.kv4ReadyAt = performance.now(); // the editor has the focus: the page is usable
window.kv4Ready = true;

// Unsaved text of a tab that has gone is offered back.
const found = await recovery.start();
for (const record of found) {
  if (!record.text) continue;
  const when = new Date(record.time);
  const pad = (n) => String(n).padStart(2, '0');
  const date = `${pad(when.getDate())}/${pad(when.getMonth() + 1)}/${when.getFullYear()}`;
  const time = `${pad(when.getHours())}:${pad(when.getMinutes())}`;
  const name = record.name || 'Sin Título';
  const yes = await ask(`Se encontró un programa fuente sin guardar: "  ${name}  ", del ${date} a las ${time}. ¿ Recuperarlo ? `);
  await recovery.drop(record);
  if (yes) {
    setSource(record.text, record.name);
    recovery.changed(editor.text, () => sourceName);
    editor.focus();
    break;
  }
}
