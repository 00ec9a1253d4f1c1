// The game's service worker (the build puts kCacheName and kOfflineFiles above this line): after
// the first visit the whole game is kept in the browser's cache, so it starts with no network.
// The page is asked from the network first, so a new build shows as soon as there is one; the
// content-hashed files never change under their names, so the cache answers for them at once.
'use strict';

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(kCacheName)
      .then((cache) => cache.addAll(kOfflineFiles.map((f) => new Request(f, { cache: 'reload' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('ringmerge-') && n !== kCacheName)
                                        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

function isPage(request) {
  return request.mode === 'navigate' || new URL(request.url).pathname.endsWith('/index.html');
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (isPage(request)) {
    // ?level=3 and the like are the page's own options: any of them is the one cached page.
    event.respondWith(
      fetch(request)
        .then((response) => {
          if (response.ok) {
            const copy = response.clone();
            caches.open(kCacheName).then((cache) => cache.put('./', copy));
          }
          return response;
        })
        .catch(() => caches.open(kCacheName).then((cache) => cache.match('./'))
          .then((cached) => cached || Response.error())));
    return;
  }
  event.respondWith(
    caches.open(kCacheName)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(request)));
});
