// Keeps the page's files in the browser, so that the game starts and plays without the network.
// The build puts the digest of the files into `version`: a new version served is a new worker,
// which keeps the new files and lets the old ones go.
'use strict';

var version = '@PAGE_VERSION@';
var kept = 'ttt3d-' + version;
var files = ['./', 'index.html', 'ttt3d.js', 'ttt3d.wasm', 'manifest.webmanifest', 'ttt3d.svg',
  'ttt3d-128.png', 'ttt3d-256.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(kept).then(function (cache) {
    // Past the browser's HTTP cache: the files of this version, not older ones.
    return cache.addAll(files.map(function (file) {
      return new Request(file, { cache: 'reload' });
    }));
  }).then(function () {
    // The next load takes the new version; a page already open has all its files.
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('ttt3d-') === 0 && name !== kept;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }));
});

// The page's options are in its address: every address of the page is the one page.
self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') {
    return;
  }
  event.respondWith(caches.open(kept).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true });
  }).then(function (response) {
    return response || fetch(event.request);
  }));
});
