// The page's events reach a real column store through the server (make serve's forwarding,
// web/Caddyfile): the page posts to /events on its own origin, holding no credentials; the server
// adds the collector's address, credentials and insert; nothing but that insert gets through.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { copyOfBuild } from './builds.js';
import { clickhouseMissing, startClickhouse } from './clickhouse.js';
import { hook, startPhoneBrowser, waitForFirstFrame, waitForFrames } from './phonePage.js';

const missing = clickhouseMissing();
let store;
let deployment;
let phoneBrowser;

before(async () => {
  if (missing) return;
  store = await startClickhouse();
  // A long back-off: a delivery soon after the network is back is the page's "online" retry.
  deployment = copyOfBuild({ settings: { analytics: { collectorUrl: '/events', batchSize: 20, retrySeconds: 60,
                                                      maxRetrySeconds: 120 } } });
  phoneBrowser = await startPhoneBrowser({}, { folder: deployment.folder, collectorUrl: store.writerInsertUrl });
});

after(async () => {
  await phoneBrowser?.close();
  deployment?.remove();
  await store?.stop();
});

const storedEventCount = (page) =>
  page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith('pawmend.event.')).length);

async function idsInStore(install) {
  const text = await store.query(`SELECT DISTINCT id FROM events FINAL WHERE install = '${install}' FORMAT TabSeparated`);
  return text.split('\n').filter(Boolean).sort();
}

// The posts to /events the page makes, with the ids they carry and their headers.
function recordPosts(page) {
  const posts = [];
  page.on('request', (request) => {
    if (new URL(request.url()).pathname !== '/events') return;
    posts.push({ method: request.method(), headers: request.headers(),
                 ids: (request.postData() ?? '').trim().split('\n').filter(Boolean).map((line) => JSON.parse(line).id) });
  });
  return posts;
}

describe('events through the server', { skip: missing ?? false }, () => {
  test('reach the column store, and the page holds no credentials', async () => {
    const { context, page, problems } = await phoneBrowser.openPhonePage();
    const posts = recordPosts(page);
    await page.goto(`${phoneBrowser.url}/index.html`);
    await waitForFirstFrame(page);
    await waitForFrames(page, 90);  // past the analytics sender's start-up wait
    await page.waitForFunction(() => !Object.keys(localStorage).some((k) => k.startsWith('pawmend.event.')), null,
                               { timeout: 30000 });
    const install = await page.evaluate(() => localStorage.getItem('pawmend.install'));
    const sent = [...new Set(posts.flatMap((post) => post.ids))].sort();
    assert.ok(sent.length > 0, 'events were sent');
    assert.deepEqual(await idsInStore(install), sent);
    for (const post of posts) {
      assert.equal(post.method, 'POST');
      assert.equal(post.headers.authorization, undefined, 'the page sends no credentials');
    }
    const settings = await (await fetch(`${phoneBrowser.url}/settings.json`)).text();
    assert.doesNotMatch(settings, new RegExp(`${store.writerPassword}|pawmend_writer|@`), 'the settings hold no credentials');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('nothing but the insert gets through', async () => {
    const rows = async (install) => Number(await store.query(`SELECT count() FROM events FINAL WHERE install = '${install}'`));
    const send = (target, init = {}) => fetch(`${phoneBrowser.url}${target}`, init);
    const line = (install, seq = 1) => JSON.stringify({ id: `${install}-${seq}`, install, seq, time: 1,
                                                        client: 'analytics', call: 'probe' });
    const refused = [
      ['GET /events', '/events', {}],
      ['a query of its own', `/events?query=${encodeURIComponent('DROP TABLE events')}`, { method: 'POST', body: line('probe') }],
      ['settings of its own', '/events?readonly=0&database=system', { method: 'POST', body: line('probe') }],
      ['another path below', '/events/ping', { method: 'POST', body: line('probe') }],
      ['PUT', '/events', { method: 'PUT', body: line('probe') }],
    ];
    for (const [name, target, init] of refused) assert.equal((await send(target, init)).status, 403, name);
    assert.equal(await rows('probe'), 0, 'nothing was written, and the table is still there');

    // A body over 1 MiB is cut off before the store; a body is only ever the insert's data.
    const big = Array.from({ length: 12000 }, (_, i) => line('probe-big', i + 1)).join('\n');
    assert.ok(big.length > 1 << 20);
    assert.notEqual((await send('/events', { method: 'POST', body: big })).status, 200);
    assert.equal(await rows('probe-big'), 0);
    assert.equal((await send('/events', { method: 'POST', body: 'DROP TABLE events' })).status, 200);
    assert.equal(await store.query("SELECT count() FROM events WHERE line = 'DROP TABLE events'"), '1\n',
                 'kept as a line of data, the table still there');
    // The request's own credentials are dropped: the server's take their place.
    const response = await send('/events', { method: 'POST', body: line('probe'),
                                             headers: { Authorization: `Basic ${Buffer.from('nobody:wrong').toString('base64')}`,
                                                        'X-ClickHouse-User': 'nobody', 'X-ClickHouse-Key': 'wrong' } });
    assert.equal(response.status, 200, await response.text());
    assert.deepEqual(await idsInStore('probe'), ['probe-1']);
    // The store itself wants the credentials the server adds.
    assert.notEqual((await fetch(`${store.url}/?query=SELECT%201`)).status, 200);
  });

  test('events written offline are delivered when the network is back, and the saved level stays', async () => {
    const { context, page, problems } = await phoneBrowser.openPhonePage({ serviceWorkers: true });
    await page.goto(`${phoneBrowser.url}/index.html`);
    await waitForFirstFrame(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await waitForFrames(page, 90);
    await page.waitForFunction(() => !Object.keys(localStorage).some((k) => k.startsWith('pawmend.event.')), null,
                               { timeout: 30000 });

    await context.setOffline(true);
    await page.goto(`${phoneBrowser.url}/index.html?level=4`);  // the kept copy starts; its start is recorded
    await waitForFirstFrame(page);
    await waitForFrames(page, 120);  // its posts fail and back off for a minute
    const waiting = await storedEventCount(page);
    assert.ok(waiting > 0, 'events wait in the storage');
    const install = await page.evaluate(() => localStorage.getItem('pawmend.install'));
    const waitingIds = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('pawmend.event.'))
      .map((k) => JSON.parse(localStorage.getItem(k)).id).sort());

    const backOnline = Date.now();
    await context.setOffline(false);
    await page.waitForFunction(() => !Object.keys(localStorage).some((k) => k.startsWith('pawmend.event.')), null,
                               { timeout: 30000 });
    assert.ok(Date.now() - backOnline < 30000, 'delivered well before the minute of back-off');
    const inStore = await idsInStore(install);
    for (const id of waitingIds) assert.ok(inStore.includes(id), `${id} reached the store`);

    await page.goto(`${phoneBrowser.url}/index.html`);
    await waitForFirstFrame(page);
    assert.equal(await hook(page, 'pawmend_saved_level'), 4);
    assert.deepEqual(problems, []);
    await context.close();
  });
});
