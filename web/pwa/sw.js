// The page's service worker: after one visit every file of the page is in the browser's cache,
// so the page loads and runs with the network off. A build of the page gives this file a new
// version; the browser then installs it beside the old one, which it replaces at once, and the
// page says that the next load shows the new version.
const kVersion = '@VERSION@';
const kFiles = @FILES@;
const kCache = `kv4-${kVersion}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    // Fetched past the browser's HTTP cache: the files of this version, not older copies.
    await cache.addAll(kFiles.map((f) => new Request(f, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('kv4-') && name !== kCache) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The cached file when there is one (the folder's address is its index.html), else the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const url = new URL(request.url);
    const scope = new URL(self.registration.scope);
    const key = url.pathname === scope.pathname ? new URL('index.html', scope).href : url.href.split('#')[0];
    return (await cache.match(key, { ignoreSearch: true })) || fetch(request);
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'version') event.source.postMessage({ version: kVersion });
});
