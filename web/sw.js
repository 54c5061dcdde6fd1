// Offline play: the first visit caches every file of the page; later visits are served from that
// cache, even without a network. Each build writes its own id and file list below
// (scripts/web-page), so a new build installs a new cache and the old one is deleted.
'use strict';

const BUILD_ID = 'unstamped';
const FILES = ['./', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'hedgerow.js', 'hedgerow.wasm', 'hedgerow.data'];

const CACHE_PREFIX = 'hedgerow-';
const CACHE = CACHE_PREFIX + BUILD_ID;
// A page folder whose sw.js was not stamped has no id to tell builds apart: it caches nothing,
// so it can never serve an old game.
const STAMPED = BUILD_ID !== 'unstamped';

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    if (STAMPED) {
      const cache = await caches.open(CACHE);
      // 'no-cache' revalidates with the server, so a file the browser has just downloaded costs a
      // 304 and never an old copy.
      await cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })));
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(CACHE_PREFIX) && (name !== CACHE || !STAMPED)) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (!STAMPED || request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;  // other sites go straight to the network
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page's address may carry ?args=...: it is still the one cached page.
    const navigation = request.mode === 'navigate';
    const cached = await cache.match(navigation ? './' : request, { ignoreSearch: navigation });
    return cached || fetch(request);
  })());
});
