// The text being edited, kept in the browser's IndexedDB a few seconds after each change, so a
// closed tab or a crash loses nothing. Each tab writes its own record, under an id it keeps
// across reloads (sessionStorage), and holds a Web Lock of that id while it is open: a record
// whose lock nobody holds belongs to a tab that has gone, and is offered back.
const kDb = 'korvale4';
const kStore = 'recovery';
const kDelay = 3000;

function open() {
  return new Promise((resolve, reject) => {
    const req = indexedDB.open(kDb, 1);
    req.onupgradeneeded = () => req.result.createObjectStore(kStore, { keyPath: 'id' });
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

function run(db, mode, work) {
  return new Promise((resolve, reject) => {
    const tx = db.transaction(kStore, mode);
    const result = work(tx.objectStore(kStore));
    tx.oncomplete = () => resolve(result && 'result' in result ? result.result : undefined);
    tx.onerror = () => reject(tx.error);
  });
}

function tabId() {
  let id = sessionStorage.getItem('kv4-tab');
  if (!id) {
    id = (crypto.randomUUID ? crypto.randomUUID() : String(Date.now()) + Math.random());
    sessionStorage.setItem('kv4-tab', id);
  }
  return id;
}

export class Recovery {
  constructor() {
    this.id = tabId();
    this.timer = 0;
    this.db = null;
  }

  // Opens the store and takes this tab's lock; the records other gone tabs left, newest first.
  async start() {
    try {
      this.db = await open();
    } catch {
      return [];
    }
    if (navigator.locks) {
      // A duplicated tab comes with a copy of this tab's sessionStorage, so with its id: while
      // another open tab holds that id, this one takes a new one.
      const q = await navigator.locks.query();
      if (q.held.some((l) => l.name === 'kv4-tab-' + this.id)) {
        sessionStorage.removeItem('kv4-tab');
        this.id = tabId();
      }
      await new Promise((held) => {
        navigator.locks.request('kv4-tab-' + this.id, () => { held(); return new Promise(() => {}); });
      });
    }
    const all = await run(this.db, 'readonly', (s) => s.getAll());
    let live = new Set();
    if (navigator.locks) {
      const q = await navigator.locks.query();
      live = new Set(q.held.map((l) => l.name));
    }
    return all
      .filter((r) => r.id === this.id || !live.has('kv4-tab-' + r.id))
      .sort((a, b) => b.time - a.time);
  }

  // Keeps the text a few seconds after the last change.
  changed(text, name) {
    clearTimeout(this.timer);
    this.timer = setTimeout(() => this.keep(text(), name()), kDelay);
  }

  async keep(text, name) {
    if (!this.db) return;
    await run(this.db, 'readwrite', (s) => s.put({ id: this.id, text, name, time: Date.now() }));
  }

  // The text was saved, or the student chose a new one: nothing of this tab to offer back.
  async forget() {
    clearTimeout(this.timer);
    if (this.db) await run(this.db, 'readwrite', (s) => s.delete(this.id));
  }

  // A record offered back was taken or refused: it goes, and the taken text becomes this tab's.
  async drop(record) {
    if (this.db && record.id !== this.id) await run(this.db, 'readwrite', (s) => s.delete(record.id));
  }
}
