// Keeps the page's files so that the game, once played, installs to the home screen and plays offline. The network
// comes first, so that a rebuilt page is what a connected phone gets; the kept copy answers when there is none. The
// files go together: a .js from one build never meets the .wasm or .data of another.
"use strict";
const KEPT = "karvold-page";
const FILES = ["./", "index.html", "page.js", "karvold.js", "karvold.wasm", "karvold.data", "manifest.webmanifest",
               "icon.svg"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(KEPT).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(KEPT).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, {ignoreSearch: true}).then((kept) => kept || Response.error())));
});
