// "Ayuda de KORVALE+i4" in the page: the manual's own pages (help/) in a frame, with the desktop
// help window's bar (contents, back, forward, find). On the examples page every example gets a
// button that opens it in the editor.

function html(name, attributes, parent, text) {
  const e = document.createElement(name);
  for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, v);
  if (text !== undefined) e.textContent = text;
  if (parent) parent.appendChild(e);
  return e;
}

const kContents = 'help/KORVALE4.html';

// `openExample(name, bytes)` gives the editor an example's file, as opening it would.
export function createHelpPanel(root, { openExample = () => {} } = {}) {
  root.classList.add('help');
  html('h2', { class: 'panel-title', id: 'help-title' }, root, 'Ayuda de KORVALE+i4');
  const bar = html('div', { class: 'help-bar', role: 'toolbar', 'aria-label': 'Ayuda' }, root);
  const contents = html('button', { type: 'button', id: 'help-contents' }, bar, 'Contenido');
  const back = html('button', { type: 'button', id: 'help-back', disabled: '' }, bar, 'Atrás');
  const forward = html('button', { type: 'button', id: 'help-forward', disabled: '' }, bar, 'Adelante');
  const findLabel = html('label', { for: 'help-find' }, bar, ' Buscar: ');
  const find = html('input', { type: 'search', id: 'help-find' }, bar);
  const next = html('button', { type: 'button', id: 'help-find-next' }, bar, 'Siguiente');
  const previous = html('button', { type: 'button', id: 'help-find-previous' }, bar, 'Anterior');
  void findLabel;
  const frame = html('iframe', { id: 'help-text', title: 'Ayuda de KORVALE+i4' }, root);
  // The manual is loaded when it is first shown.
  const load = () => { if (!frame.getAttribute('src')) frame.src = kContents; };
  if (root.checkVisibility()) load();

  // The pages visited, as the desktop's back and forward follow them.
  const visited = [];
  let at = -1;
  let moving = false;
  const buttons = () => {
    back.disabled = at <= 0;
    forward.disabled = at >= visited.length - 1;
  };
  const go = (index) => {
    at = index;
    moving = true;
    frame.contentWindow.location.replace(visited[at]);
    buttons();
  };

  frame.addEventListener('load', () => {
    const doc = frame.contentDocument;
    if (!doc) return;
    const here = frame.contentWindow.location.href;
    if (moving) {
      moving = false;
    } else if (visited[at] !== here) {
      visited.splice(at + 1);
      visited.push(here);
      at = visited.length - 1;
    }
    buttons();
    // A link within the manual moves the frame, whose address then joins the history above.
    doc.addEventListener('click', (e) => {
      const link = e.target.closest?.('a[href]');
      if (link && link.hash && link.pathname === frame.contentWindow.location.pathname) {
        setTimeout(() => {
          const now = frame.contentWindow.location.href;
          if (visited[at] !== now) {
            visited.splice(at + 1);
            visited.push(now);
            at = visited.length - 1;
            buttons();
          }
        });
      }
    });
    addExampleButtons(doc);
  });

  // Each "<h2><a name=...>... — name.kv4</a></h2>" section of the examples page.
  function addExampleButtons(doc) {
    for (const anchor of doc.querySelectorAll('h2 > a[name]')) {
      const file = anchor.textContent.trim().split(/\s+/).pop();
      if (!/^[a-z0-9_-]+\.kv4$/i.test(file)) continue;
      const button = doc.createElement('button');
      button.type = 'button';
      button.className = 'abrir-ejemplo';
      button.textContent = `Abrir ${file} en el editor`;
      button.addEventListener('click', async () => {
        const response = await fetch(new URL(`../examples/${file}`, frame.contentWindow.location.href));
        if (response.ok) openExample(file, new Uint8Array(await response.arrayBuffer()));
      });
      anchor.parentNode.after(button);
    }
  }

  const search = (backwards) => {
    if (find.value) frame.contentWindow.find(find.value, false, backwards, true);
  };
  contents.addEventListener('click', () => { load(); frame.contentWindow.location.href = new URL(kContents, location.href).href; });
  back.addEventListener('click', () => { if (at > 0) go(at - 1); });
  forward.addEventListener('click', () => { if (at < visited.length - 1) go(at + 1); });
  next.addEventListener('click', () => search(false));
  previous.addEventListener('click', () => search(true));
  find.addEventListener('keydown', (e) => { if (e.key === 'Enter') search(e.shiftKey); });

  return {
    frame,
    show: load,
    open(page) { frame.contentWindow.location.href = new URL(`help/${page}`, location.href).href; },
  };
}
