// The game's service worker: it keeps the page, the program and the packed content, so the
// game starts and plays with no network after the first visit. scripts/web.sh writes the
// version (made from the files' contents) and the list of files into this script, so a new
// build is a new worker.
//
// On a first visit the page waits for this worker before it loads the game, and each file
// is kept as it passes through on its way to the page: nothing is downloaded twice. A new
// version (an update, with an older worker's cache present) takes the whole list before it
// replaces the old one, so an offline start always finds a whole game.
// Anything not in the list (adverts, the services) goes to the network as usual and simply
// fails offline, as it does on a phone with no network.
"use strict";

const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "wordpets-" + VERSION;
const LISTED = new Set(FILES.map((f) => new URL(f, self.location).href));

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const older = (await caches.keys()).some((n) => n.startsWith("wordpets-") && n !== CACHE);
    const cache = await caches.open(CACHE);
    const page = FILES.filter((f) => !/\.(data|wasm|js)$/.test(f));
    await cache.addAll(older ? FILES : page);
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("wordpets-") && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page's own address may carry a query (?control=1): the kept page serves it.
    const navigate = request.mode === "navigate";
    const kept = await cache.match(request, {ignoreSearch: navigate});
    if (kept) return kept;
    const response = await fetch(request);
    const url = new URL(request.url);
    if (navigate) url.search = "";
    if (response.ok && LISTED.has(url.href)) event.waitUntil(cache.put(url.href, response.clone()));
    return response;
  })());
});
