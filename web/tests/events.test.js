// The browser's event store: recorded events are kept in the page's storage across a reload and
// numbered on, and with a collector in settings.json they are POSTed with fetch and removed from
// the storage only once the collector took them.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { startPhoneBrowser, waitForFirstFrame, waitForFrames } from './phonePage.js';

let phoneBrowser;

before(async () => {
  phoneBrowser = await startPhoneBrowser();
});

after(async () => {
  await phoneBrowser?.close();
});

// The stored events' numbers, and the install id.
function storedEvents(page) {
  return page.evaluate(() => {
    const numbers = [];
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (key.startsWith('pawmend.event.')) numbers.push(Number(key.slice('pawmend.event.'.length)));
    }
    numbers.sort((a, b) => a - b);
    return { numbers, install: localStorage.getItem('pawmend.install') };
  });
}

describe('recorded events in the browser', () => {
  test('are kept in localStorage across a reload and numbered on', async () => {
    const { context, page, problems } = await phoneBrowser.openPhonePage();
    await page.goto(`${phoneBrowser.url}/index.html`);
    await waitForFirstFrame(page);
    await waitForFrames(page, 90);  // past the analytics sender's start-up wait
    const first = await storedEvents(page);
    assert.ok(first.numbers.length > 0, 'events are stored');
    assert.match(first.install, /^[0-9a-f]{16}$/);
    assert.deepEqual(first.numbers, first.numbers.map((_, i) => i + 1), 'numbered from 1 without gaps');
    const line = JSON.parse(await page.evaluate(() => localStorage.getItem('pawmend.event.1')));
    assert.equal(line.id, `${first.install}-1`);

    await page.reload();
    await waitForFirstFrame(page);
    await waitForFrames(page, 90);
    const second = await storedEvents(page);
    assert.equal(second.install, first.install);
    assert.ok(second.numbers.length > first.numbers.length);
    assert.deepEqual(second.numbers.slice(0, first.numbers.length), first.numbers, 'the first visit\'s events stay');
    assert.equal(second.numbers[first.numbers.length], first.numbers.at(-1) + 1, 'the next visit numbers on');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('are sent to the collector with fetch, again after a failure, and then removed', async () => {
    const { context, page, problems } = await phoneBrowser.openPhonePage();
    const batches = [];
    let answers = 0;
    await page.route('**/settings.json', (route) =>
      route.fulfill({ contentType: 'application/json',
                      body: JSON.stringify({ analytics: { collectorUrl: `${phoneBrowser.url}/collect`, batchSize: 3, retrySeconds: 0.1 } }) }));
    await page.route('**/collect', (route) => {
      const request = route.request();
      batches.push({ type: request.headers()['content-type'], ids: request.postData().trim().split('\n').map((l) => JSON.parse(l).id) });
      answers += 1;
      route.fulfill(answers === 1 ? { status: 503, body: 'busy' } : { status: 200, body: '' });
    });
    await page.goto(`${phoneBrowser.url}/index.html`);
    await waitForFirstFrame(page);
    await waitForFrames(page, 90);
    await page.waitForFunction(() => !Object.keys(localStorage).some((k) => k.startsWith('pawmend.event.')), null, { timeout: 20000 });
    assert.ok(batches.length >= 3, `${batches.length} batches`);
    assert.deepEqual(batches[1].ids, batches[0].ids, 'the batch the collector refused is sent again');
    assert.ok(batches.every((b) => b.ids.length <= 3 && b.type === 'application/x-ndjson'));
    const taken = batches.slice(1).flatMap((b) => b.ids);
    assert.equal(new Set(taken).size, taken.length, 'no event is sent twice once taken');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('an event the collector refuses as malformed moves to the dead-letter key and the rest are sent', async () => {
    const { context, page, problems } = await phoneBrowser.openPhonePage();
    const errors = [];
    page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
    const taken = [];
    let install = '';
    await page.route('**/settings.json', (route) =>
      route.fulfill({ contentType: 'application/json',
                      body: JSON.stringify({ analytics: { collectorUrl: `${phoneBrowser.url}/collect`, batchSize: 4, retrySeconds: 0.1 } }) }));
    await page.route('**/collect', (route) => {
      const ids = route.request().postData().trim().split('\n').map((l) => JSON.parse(l).id);
      install = ids[0].split('-')[0];
      if (ids.includes(`${install}-2`)) {
        route.fulfill({ status: 400, body: 'Cannot parse JSON' });  // as a table with a column of another type does
        return;
      }
      taken.push(...ids);
      route.fulfill({ status: 200, body: '' });
    });
    await page.goto(`${phoneBrowser.url}/index.html`);
    await waitForFirstFrame(page);
    await waitForFrames(page, 90);
    await page.waitForFunction(() => !Object.keys(localStorage).some((k) => k.startsWith('pawmend.event.')), null, { timeout: 20000 });
    const deadLetter = await page.evaluate(() => localStorage.getItem('pawmend.events.deadLetter'));
    assert.deepEqual(deadLetter.trim().split('\n').map((l) => JSON.parse(l).id), [`${install}-2`]);
    assert.ok(taken.includes(`${install}-1`) && taken.includes(`${install}-3`), 'the events around it are sent');
    assert.ok(!taken.includes(`${install}-2`));
    const said = errors.filter((e) => e.includes('refused an event as malformed (400)'));
    assert.equal(said.length, 1, errors.join('\n'));
    assert.ok(said[0].includes('"pawmend.events.deadLetter"'), said[0]);
    assert.deepEqual(problems, []);
    await context.close();
  });
});
