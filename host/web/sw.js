// The page's service worker: the page's files are cached on the first
// visit, so the game starts and plays offline after it. The cache is named
// after the build, so a new build installs beside the old one and removes it
// once active; files come from one build only, never a mix.
'use strict';
var VERSION = '@VERSION@';
var CACHE = 'shaadi-' + VERSION;
var FILES = @FILES@;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Past the HTTP cache: the files must be this build's.
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'reload' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) {
      return k.indexOf('shaadi-') === 0 && k !== CACHE;
    }).map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  // The page's address may carry options (?autoplay): it is the same page.
  var key = req.mode === 'navigate' ? './' : req;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, { ignoreSearch: req.mode === 'navigate' }).then(function (hit) {
      return hit || fetch(req);
    });
  }));
});
