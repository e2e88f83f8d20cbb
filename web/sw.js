// The service worker: keeps one build of the game (the page, its settings and its hashed files)
// in a cache of its own, answers the page's requests from it (a return visit, also offline, waits
// for no network), and takes a new deployment as a whole: a new sw.js installs the new build's
// files beside the old ones and becomes the worker at once, so the next start is the new build.
// A page already running keeps what it loaded; every file it names is hashed, so no start ever
// mixes two builds. scripts/web.sh writes the build's id and its files into this template.
const BUILD_ID = '{{BUILD_ID}}';
const FILES = {{FILES}};
const CACHE_PREFIX = 'pawmend-';
const CACHE = CACHE_PREFIX + BUILD_ID;
// Builds kept: this one and the one before (a page of that build may still be starting).
const BUILDS_KEPT = 2;

const scopePath = new URL(self.registration.scope).pathname;

// The page of this build, fetched from the server past the HTTP cache: it must name this build.
async function fetchOwnPage() {
  const response = await fetch('./', { cache: 'no-cache' });
  if (!response.ok) throw new Error(`the page answered ${response.status}`);
  const text = await response.clone().text();
  if (!text.includes(BUILD_ID)) throw new Error('the server has another build of the page than of sw.js');
  // A page that came by a redirect ("/" to "/index.html") cannot answer a navigation as it is.
  return response.redirected ? new Response(text, { headers: response.headers }) : response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.put('./', await fetchOwnPage());
    // Hashed files never change under their name: the HTTP cache may answer (the first visit
    // downloaded them already). The settings are the deployment's own: fetched afresh.
    await Promise.all(FILES.filter((file) => file !== './').map(async (file) => {
      const response = await fetch(file, { cache: file === 'settings.json' ? 'no-cache' : 'default' });
      if (!response.ok) throw new Error(`${file} answered ${response.status}`);
      await cache.put(file, response);
    }));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const builds = (await caches.keys()).filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE);
    // caches.keys() lists caches in the order they were made: the oldest go.
    const kept = builds.slice(Math.max(0, builds.length - (BUILDS_KEPT - 1)));
    await Promise.all(builds.filter((name) => !kept.includes(name)).map((name) => caches.delete(name)));
    await self.clients.claim();
  })());
});

async function fromCache(request, options) {
  const cache = await caches.open(CACHE);
  return cache.match(request, options);
}

// The page: this build's, even for ?level=2 and the like.
async function page(request) {
  return (await fromCache('./', { ignoreVary: true })) ?? fetch(request);
}

// The settings: the kept copy at once, refreshed from the server for the next start.
async function settings(event) {
  const kept = await fromCache('settings.json', { ignoreVary: true });
  const refresh = fetch(event.request, { cache: 'no-cache' }).then(async (response) => {
    if (response.ok) await (await caches.open(CACHE)).put('settings.json', response.clone());
    return response;
  });
  if (!kept) return refresh;
  event.waitUntil(refresh.catch(() => {}));
  return kept;
}

// Any other file: from a kept build (hashed names say which), else from the network.
async function file(request) {
  return (await caches.match(request, { ignoreVary: true })) ?? fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  // Events (POST) and anything of another origin go straight to the network.
  if (request.method !== 'GET' || url.origin !== self.location.origin || !url.pathname.startsWith(scopePath)) return;
  const path = url.pathname.slice(scopePath.length);
  if (path === '' || path === 'index.html') event.respondWith(page(request));
  else if (path === 'settings.json') event.respondWith(settings(event));
  else if (path !== 'sw.js') event.respondWith(file(request));
});
