// The source editor: CodeMirror with the assembler's own reader colouring each line (through the
// WebAssembly module), line numbers, undo, find and replace, the faulty line of an assembly and
// the line the next step runs.
import { EditorState, StateEffect, StateField, RangeSetBuilder } from '@codemirror/state';
import {
  EditorView, Decoration, ViewPlugin, keymap, lineNumbers, highlightActiveLine,
  drawSelection, highlightSpecialChars,
} from '@codemirror/view';
import { history, historyKeymap, defaultKeymap, undo, redo, indentWithTab } from '@codemirror/commands';
import { search, searchKeymap, openSearchPanel, gotoLine } from '@codemirror/search';

// In the reader's order of kinds.
const kTokenClasses = ['mnemonic', 'directive', 'register', 'sign', 'number', 'label',
  'symdef', 'symuse', 'comment', 'ignored', 'bad'];
const tokenMarks = kTokenClasses.map((k) => Decoration.mark({ class: 'tk-' + k }));

function colourLines(view, machine) {
  const builder = new RangeSetBuilder();
  for (const { from, to } of view.visibleRanges) {
    for (let pos = from; pos <= to;) {
      const line = view.state.doc.lineAt(pos);
      const spans = machine.tokens(line.text);
      for (let i = 0; i + 2 < spans.length; i += 3) {
        const start = line.from + spans[i];
        const end = Math.min(start + spans[i + 1], line.to);
        if (end > start) builder.add(start, end, tokenMarks[spans[i + 2]]);
      }
      pos = line.to + 1;
    }
  }
  return builder.finish();
}

const markLineEffect = StateEffect.define(); // {kind, line} or {kind, line: 0} to clear
const lineDecos = {
  error: Decoration.line({ class: 'cm-error-line', attributes: { 'aria-invalid': 'true' } }),
  current: Decoration.line({ class: 'cm-current-step' }),
};

const markedLines = StateField.define({
  create: () => ({ error: 0, current: 0 }),
  update(value, tr) {
    let v = value;
    for (const e of tr.effects)
      if (e.is(markLineEffect)) v = { ...v, [e.value.kind]: e.value.line };
    // An edit takes the error mark away: it named the text as it was.
    if (tr.docChanged && v.error) v = { ...v, error: 0 };
    return v;
  },
  provide: (f) => EditorView.decorations.from(f, (v) => (view) => {
    const builder = new RangeSetBuilder();
    const doc = view.state.doc;
    const marks = [];
    for (const kind of ['error', 'current'])
      if (v[kind] > 0 && v[kind] <= doc.lines) marks.push([doc.line(v[kind]).from, kind]);
    marks.sort((a, b) => a[0] - b[0]);
    for (const [from, kind] of marks) builder.add(from, from, lineDecos[kind]);
    return builder.finish();
  }),
});

// The Spanish words of the find panel.
const phrases = {
  'Find': 'Buscar', 'Replace': 'Reemplazar', 'next': 'siguiente', 'previous': 'anterior',
  'all': 'todo', 'match case': 'mayúsculas y minúsculas', 'regexp': 'expresión regular',
  'by word': 'palabra entera', 'replace': 'reemplazar', 'replace all': 'reemplazar todo',
  'close': 'cerrar', 'Go to line': 'Ir a línea', 'go': 'ir',
  'current match': 'coincidencia actual', 'on line': 'en la línea',
  'Control character': 'Carácter de control',
};

// Characters of the text as a file holds them: one byte each in Windows-1252 and a CR LF per
// line break, as the desktop's editor counts them.
export function fileLength(doc) {
  return doc.length + (doc.lines - 1);
}

export function createEditor(parent, machine, { limit, onChange, onLimit, onAssemble }) {
  const colours = ViewPlugin.fromClass(class {
    constructor(view) { this.decorations = colourLines(view, machine); }
    update(u) {
      if (u.docChanged || u.viewportChanged) this.decorations = colourLines(u.view, machine);
    }
  }, { decorations: (p) => p.decorations });

  const limitFilter = EditorState.transactionFilter.of((tr) => {
    if (tr.docChanged && fileLength(tr.newDoc) > limit && fileLength(tr.newDoc) > fileLength(tr.startState.doc)) {
      queueMicrotask(onLimit);
      return [];
    }
    return tr;
  });

  const extensions = [
        lineNumbers(), highlightSpecialChars(), history(), drawSelection(), highlightActiveLine(),
        colours, markedLines, limitFilter, search({ top: true }),
        EditorState.phrases.of(phrases),
        keymap.of([
          { key: 'Ctrl-F2', run: () => { onAssemble(); return true; } },
          { key: 'Ctrl-y', run: redo, preventDefault: true },
          { key: 'Ctrl-h', run: openSearchPanel, preventDefault: true },
          { key: 'Ctrl-g', run: gotoLine, preventDefault: true },
          ...searchKeymap, ...historyKeymap, ...defaultKeymap, indentWithTab,
        ]),
        EditorView.updateListener.of((u) => { if (u.docChanged) onChange(); }),
        EditorView.contentAttributes.of({ 'aria-label': 'programa fuente', spellcheck: 'false' }),
  ];
  const view = new EditorView({ parent, state: EditorState.create({ doc: '', extensions }) });
  return {
    view,
    text: () => view.state.doc.toString(),
    setText(text) {
      view.setState(EditorState.create({ doc: text, extensions }));
    },
    markLine(kind, line) {
      const effects = [markLineEffect.of({ kind, line })];
      if (line > 0 && line <= view.state.doc.lines)
        effects.push(EditorView.scrollIntoView(view.state.doc.line(line).from, { y: 'center' }));
      view.dispatch({ effects });
    },
    undo: () => undo(view),
    redo: () => redo(view),
    find: () => openSearchPanel(view),
    gotoLine: () => gotoLine(view),
    focus: () => view.focus(),
  };
}
