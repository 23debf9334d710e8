// The page's service worker: keeps this build's files for offline play and swaps in a new build
// on the next visit. The build fills in the file list with each file's content hash; a new build
// is a new list, so a new worker, which fetches the files afresh and drops the old copies.
const FILES = /*@PARKADE_FILES@*/[];
const BUILD = /*@PARKADE_BUILD@*/'';
const CACHE = 'parkade-' + BUILD;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Around the browser's HTTP cache: a file that changed must not come back stale.
    await cache.addAll(FILES.map((f) => new Request(f.url, {cache: 'reload'})));
    // The page open now keeps the files it already has; the next visit gets this build.
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('parkade-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page's address carries play-testing switches (?level=3): the same file for all.
    let found = await cache.match(request, {ignoreSearch: true});
    if (!found && request.mode === 'navigate') found = await cache.match('parkade.html');
    return found || fetch(request);
  })());
});
