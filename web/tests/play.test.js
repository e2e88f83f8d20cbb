// Whole levels played by touch in the browser: the program's touch guide (the built-in player's
// target reading) says where a finger should go, and the test sends those points as real touch
// events through Chromium's input pipeline, a move each 1/60 s, as a person's finger would.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { hook, levelTimeoutMs, playUntilLevel, startPhoneBrowser, waitForFirstFrame } from './phonePage.js';

let phoneBrowser;

before(async () => {
  phoneBrowser = await startPhoneBrowser();
});

after(async () => {
  await phoneBrowser?.close();
});

describe('levels played by touch', () => {
  test('a scar level, a rope level and a decal level, each finished by touch', { timeout: 3 * levelTimeoutMs + 60000 }, async () => {
    const { context, page, problems } = await phoneBrowser.openPhonePage();
    await page.goto(`${phoneBrowser.url}/index.html?level=0`);
    await waitForFirstFrame(page);
    await hook(page, 'pawmend_guide_start');
    const cdp = await context.newCDPSession(page);

    const started = Date.now();
    const scar = await playUntilLevel(page, cdp, 1);
    for (const expected of ['razor', 'cotton', 'spike', 'finish']) assert.ok(scar.includes(expected), `scar level stages: ${scar}`);
    const rope = await playUntilLevel(page, cdp, 2);
    assert.ok(rope.includes('rope') && rope.includes('finish'), `rope level stages: ${rope}`);
    const decal = await playUntilLevel(page, cdp, 3);
    assert.ok(decal.includes('decal') && decal.includes('finish'), `decal level stages: ${decal}`);
    console.log(`# three levels by touch in ${Math.round((Date.now() - started) / 1000)} s`);

    assert.deepEqual(problems, []);
    await context.close();
  });
});
