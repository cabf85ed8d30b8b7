// "Parámetros de TRACE", "Trace" and the console of "RUTINA PERIFERICO" in the page. The boxes
// are checked and the trace is run by the trace session in the module; the page shows the
// lines and the messages as they come.

function html(name, attributes, parent, text) {
  const e = document.createElement(name);
  for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, v);
  if (text !== undefined) e.textContent = text;
  if (parent) parent.appendChild(e);
  return e;
}

// The code a key gives the console, as the desktop's console reads it: Enter, Backspace,
// Escape, or a character of Windows-1252 (Latin-1 here).
function keyCode(event) {
  if (event.key === 'Enter') return 13;
  if (event.key === 'Backspace') return 8;
  if (event.key === 'Escape') return 27;
  if (event.key.length === 1 && !event.ctrlKey && !event.metaKey) {
    const c = event.key.codePointAt(0);
    if (c < 256) return c;
  }
  return null;
}

// `onMachineChanged` is called after a trace, which changes the machine.
export function createTracePanel(root, module, machine, { onMachineChanged = () => {}, showMessage } = {}) {
  const panel = new module.TracePanel(machine);
  const texts = module.traceTexts();
  root.classList.add('trace');

  const params = html('form', { class: 'trace-params', 'aria-labelledby': 'trace-params-title' }, root);
  html('h2', { class: 'panel-title', id: 'trace-params-title' }, params, 'Parámetros de TRACE');
  html('p', {}, params, 'introduzca los parámetros');
  const grid = html('div', { class: 'trace-grid' }, params);
  const box = (id, caption, range) => {
    html('label', { for: id }, grid, caption);
    const input = html('input', { id, type: 'text', inputmode: 'numeric', autocomplete: 'off', size: 8 }, grid);
    html('span', { class: 'trace-range' }, grid, range);
    return input;
  };
  const startBox = box('trace-start', 'dirección de comienzo', 'rango:0..4091');
  const stepsBox = box('trace-steps', 'cantidad de pasos', 'rango:1..255');
  const buttons = html('div', { class: 'trace-buttons' }, params);
  const traceButton = html('button', { type: 'submit', id: 'trace-run' }, buttons, 'TRACE');
  const routineButton = html('button', { type: 'button', id: 'trace-routine' }, buttons, 'RUTINA PERIFERICO');

  const consoleBox = html('section', { class: 'trace-console', 'aria-labelledby': 'trace-console-title' }, root);
  html('h3', { id: 'trace-console-title' }, consoleBox, 'Ejecutando...');
  const keys = html('textarea', {
    id: 'trace-keys', rows: 2, readonly: '', 'aria-label': 'teclado de RUTINA PERIFERICO',
  }, consoleBox);

  const traceWindow = html('section', { class: 'trace-window', 'aria-labelledby': 'trace-title' }, root);
  html('h2', { class: 'panel-title', id: 'trace-title' }, traceWindow, 'Trace');
  const text = html('pre', { id: 'trace-text', tabindex: 0, 'aria-label': 'Trace' }, traceWindow);
  // Line 0 is always blank.
  const shown = new Array(texts.windowLines).fill('');

  const refresh = () => { text.textContent = shown.join('\n'); };
  const blank = (count) => {
    for (let i = 1; i <= Math.min(count, texts.windowLines - 1); ++i) shown[i] = '';
    refresh();
  };
  const message = showMessage || ((m) => window.alert(m));

  function run(peripheral) {
    const answer = panel.run(startBox.value, stepsBox.value, peripheral);
    if (answer.message !== undefined) {
      message(answer.message);
      return null;
    }
    blank(texts.maxSteps);
    answer.lines.forEach((line, i) => { if (i + 1 < texts.windowLines) shown[i + 1] = line; });
    refresh();
    keys.value = '';
    onMachineChanged();
    return answer.lines;
  }

  params.addEventListener('submit', (e) => { e.preventDefault(); run(false); });
  routineButton.addEventListener('click', () => run(true));
  // Going back to the parameters blanks the last trace's lines.
  params.addEventListener('focusin', (e) => {
    if (!params.contains(e.relatedTarget)) blank(panel.linesToBlank());
  });
  keys.addEventListener('keydown', (e) => {
    if (e.key === 'Tab') return;
    const code = keyCode(e);
    e.preventDefault();
    if (code === null || !panel.typeKey(code)) return;
    keys.value += code === 13 ? '\u21b5' : code < 32 ? '\u00b7' : String.fromCharCode(code);
  });
  refresh();

  return {
    run,
    typeKey: (code) => panel.typeKey(code),
    waitingKeys: () => panel.waitingKeys(),
    lines: () => shown.slice(),
    trace: traceButton,
  };
}
