// Installed and offline: the service worker keeps the build, a return visit with the network cut
// and the HTTP cache emptied plays a level, and a new deployment replaces the old one as a whole
// on the next start.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { copyOfBuild, layOutBuild } from './builds.js';
import { hook, playUntilLevel, startPhoneBrowser, waitForFirstFrame } from './phonePage.js';

let deployment;
let phoneBrowser;

before(async () => {
  deployment = copyOfBuild();
  phoneBrowser = await startPhoneBrowser({}, { folder: deployment.folder });
});

after(async () => {
  await phoneBrowser?.close();
  deployment?.remove();
});

// The build the page runs, and the builds of the program files it loaded (every one of them must
// be of that build).
function runningBuild(page) {
  return page.evaluate(() => ({
    build: window.pawmendBuild,
    files: performance.getEntriesByType('resource').map((entry) => new URL(entry.name).pathname.slice(1))
      .filter((name) => /^pawmend\.[0-9a-f]{12}\.(js|wasm)$/.test(name)).sort(),
    controlled: Boolean(navigator.serviceWorker.controller),
  }));
}

// The hashed program files that the served page names.
async function namedFiles(url) {
  const page = await (await fetch(`${url}/index.html`)).text();
  return [...new Set(page.match(/pawmend\.[0-9a-f]{12}\.(js|wasm)/g))].sort();
}

async function emptyHttpCache(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.clearBrowserCache');
}

describe('the game offline', () => {
  test('a return visit with the network cut and the HTTP cache emptied plays a level', { timeout: 360000 }, async () => {
    const { context, page, problems } = await phoneBrowser.openPhonePage({ serviceWorkers: true });
    await page.goto(`${phoneBrowser.url}/index.html?level=2`);
    await waitForFirstFrame(page);
    await page.evaluate(() => navigator.serviceWorker.ready);

    await context.setOffline(true);
    await emptyHttpCache(context, page);
    await page.goto(`${phoneBrowser.url}/index.html`);
    await waitForFirstFrame(page);
    assert.equal((await runningBuild(page)).controlled, true, 'the service worker answered');
    assert.equal(await hook(page, 'pawmend_saved_level'), 2, 'the saved level is kept');
    await hook(page, 'pawmend_guide_start');
    const cdp = await context.newCDPSession(page);
    const stages = await playUntilLevel(page, cdp, 3);
    assert.ok(stages.includes('decal') && stages.includes('finish'), `decal level stages: ${stages}`);
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('a new deployment', () => {
  test('replaces the old one on the next start, never mixing the two', async () => {
    const { context, page, problems } = await phoneBrowser.openPhonePage({ serviceWorkers: true });
    await page.addInitScript(() => {
      window.pawmendWorkerChanges = 0;
      navigator.serviceWorker.addEventListener('controllerchange', () => { window.pawmendWorkerChanges += 1; });
    });
    const url = `${phoneBrowser.url}/index.html`;
    const oldFiles = await namedFiles(phoneBrowser.url);
    await page.goto(url);
    await waitForFirstFrame(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const first = await runningBuild(page);
    assert.deepEqual(first.files, oldFiles);

    const newBuild = layOutBuild(deployment.folder, { note: `another deployment ${Date.now()}` });
    const newFiles = await namedFiles(phoneBrowser.url);
    assert.notDeepEqual(newFiles, oldFiles);

    // The start after the deployment still runs the kept build, whole; meanwhile the worker takes
    // the new one.
    await page.goto(url);
    await waitForFirstFrame(page);
    const second = await runningBuild(page);
    assert.equal(second.build, first.build);
    assert.deepEqual(second.files, oldFiles);
    await page.waitForFunction(() => window.pawmendWorkerChanges > 0, null, { timeout: 30000 });

    // The next start is the new build, whole, and plays.
    await page.goto(url);
    await waitForFirstFrame(page);
    const third = await runningBuild(page);
    assert.equal(third.build, newBuild);
    assert.deepEqual(third.files, newFiles);
    assert.equal(third.controlled, true);
    assert.deepEqual(problems, []);
    await context.close();
  });
});
