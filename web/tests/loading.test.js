// The loading screen: a bar that follows the bytes as they arrive, and a message that says what
// went wrong and what to try when the game cannot start.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { firstFrameTimeoutMs, startPhoneBrowser, waitForFirstFrame } from './phonePage.js';

let phoneBrowser;

before(async () => {
  phoneBrowser = await startPhoneBrowser();
});

after(async () => {
  await phoneBrowser?.close();
});

// Records every value the bar shows, from the page's first script on.
function recordBar(page) {
  return page.addInitScript(() => {
    window.pawmendBarValues = [];
    new MutationObserver(() => {
      const bar = document.getElementById('bar');
      if (!bar) return;
      const value = Number(bar.getAttribute('aria-valuenow'));
      if (window.pawmendBarValues.at(-1) !== value) window.pawmendBarValues.push(value);
    }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['aria-valuenow'] });
  });
}

async function waitForProblem(page) {
  await page.waitForFunction(() => window.pawmendStartProblem !== undefined, null, { timeout: firstFrameTimeoutMs });
  return { title: await page.textContent('#loading-text'), advice: await page.textContent('#problem-advice'),
           detail: await page.textContent('#problem-detail'), shown: await page.isVisible('#problem'),
           reload: await page.isVisible('#problem button') };
}

describe('the loading screen', () => {
  test('the bar moves with the bytes of a slow download, up to full, then the game starts', async () => {
    const { context, page } = await phoneBrowser.openPhonePage();
    await recordBar(page);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    // About 1.9 MB of program at 1.6 Mbit/s takes a few seconds: long enough to watch.
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 50, downloadThroughput: 200000,
                                                          uploadThroughput: 100000 });
    await page.goto(`${phoneBrowser.url}/index.html`);
    await waitForFirstFrame(page);
    const values = await page.evaluate(() => window.pawmendBarValues);
    assert.ok(values.length >= 8, `the bar showed ${values}`);
    assert.deepEqual(values, values.slice().sort((a, b) => a - b), `the bar only grows: ${values}`);
    assert.equal(values.at(-1), 100);
    assert.ok(values.some((v) => v > 10 && v < 90), `the bar passed through the middle: ${values}`);
    assert.equal(await page.isVisible('#loading'), false);
    await context.close();
  });

  // A plain static host may not know the type: the wasm is then compiled once it is all there.
  test('starts when the server sends the wasm under another type than application/wasm', async () => {
    const { context, page, problems } = await phoneBrowser.openPhonePage();
    await page.route(/pawmend\.[0-9a-f]+\.wasm$/, async (route) => {
      const response = await route.fetch();
      await route.fulfill({ response, headers: { ...response.headers(), 'content-type': 'application/octet-stream' } });
    });
    await page.goto(`${phoneBrowser.url}/index.html`);
    await waitForFirstFrame(page);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('says what went wrong and what to try when the game cannot start', async () => {
    // Each case changes the page before it loads; `expected` is what the message must say.
    const cases = [
      { name: 'offline on the first visit',
        prepare: async (page, context) => page.route(/\.(wasm|js)$/, async (route) => {
          if (!/pawmend\./.test(route.request().url())) return route.continue();
          await context.setOffline(true);
          return route.abort('internetdisconnected');
        }),
        title: /offline/, advice: /Connect to the internet and reload/ },
      { name: 'a server error',
        prepare: (page) => page.route(/pawmend\.[0-9a-f]+\.wasm$/, (route) => route.fulfill({ status: 503, body: 'busy' })),
        title: /server could not send/, advice: /Try again/, detail: /503 for pawmend\.[0-9a-f]+\.wasm/ },
      { name: 'a browser without WebGL 2',
        prepare: (page) => page.addInitScript(() => { delete window.WebGL2RenderingContext; }),
        title: /cannot draw/, advice: /WebGL 2.*up-to-date/ },
      { name: 'WebGL 2 that cannot make a context',
        prepare: (page) => page.addInitScript(() => {
          const getContext = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
            return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
          };
        }),
        title: /cannot draw/, advice: /hardware acceleration/, detail: /WebGL2/ },
    ];
    for (const c of cases) {
      const { context, page } = await phoneBrowser.openPhonePage();
      await c.prepare(page, context);
      await page.goto(`${phoneBrowser.url}/index.html`);
      const shown = await waitForProblem(page);
      assert.match(shown.title, c.title, c.name);
      assert.match(shown.advice, c.advice, c.name);
      if (c.detail) assert.match(shown.detail, c.detail, c.name);
      assert.ok(shown.shown && shown.reload, `${c.name}: the message and its reload button are shown`);
      assert.equal(await page.evaluate(() => window.pawmendFirstFrameMs), undefined, c.name);
      await context.close();
    }
  });
});
