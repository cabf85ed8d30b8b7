// What the page keeps between visits (zoom, decimal or octal, the values panel, the speeds), in
// the browser's local storage under "kv4.". A value that cannot be read is the default.
const kPrefix = 'kv4.';

export function loadSetting(name, fallback) {
  try {
    const raw = localStorage.getItem(kPrefix + name);
    if (raw === null) return fallback;
    const value = JSON.parse(raw);
    return typeof value === typeof fallback ? value : fallback;
  } catch {
    return fallback;
  }
}

export function saveSetting(name, value) {
  try {
    localStorage.setItem(kPrefix + name, JSON.stringify(value));
  } catch {
    // Storage full or refused: the setting lasts for this visit only.
  }
}
