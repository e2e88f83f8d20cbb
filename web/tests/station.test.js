// The pet-care station treated by touch in the browser at a phone's viewport: the station player's
// plan (the same one the headless run plays) says where a finger should go, tool bar taps
// included, and the test sends those points as real touch events through Chromium's input pipeline.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { hook, playGuidedGesture, startPhoneBrowser, textHook, waitForFirstFrame, waitForFrames } from './phonePage.js';

let phoneBrowser;

before(async () => {
  phoneBrowser = await startPhoneBrowser();
});

after(async () => {
  await phoneBrowser?.close();
});

// The station takes about 15 simulated seconds; simulated seconds are real seconds here.
const stationTimeoutMs = 240000;

describe('the developer keys in a desktop browser', () => {
  test('K, J and H, held, light the shower, the sponge and the needles', async () => {
    const { context, page, problems } = await phoneBrowser.openPhonePage();
    await page.goto(`${phoneBrowser.url}/index.html?scene=station`);
    await waitForFirstFrame(page);
    assert.equal(await hook(page, 'pawmend_station_tool'), 0, 'the station starts with the syringe');
    for (const [key, tool] of [['KeyK', 2], ['KeyJ', 1], ['KeyH', 4]]) {
      await page.keyboard.down(key);
      await waitForFrames(page, 3);
      await page.keyboard.up(key);
      await waitForFrames(page, 2);
      assert.equal(await hook(page, 'pawmend_station_tool'), tool, key);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('the station played by touch', () => {
  test('every treatment done by touch, to the finish panel', { timeout: stationTimeoutMs + 60000 }, async () => {
    const { context, page, problems } = await phoneBrowser.openPhonePage();
    await page.goto(`${phoneBrowser.url}/index.html?scene=station`);
    await waitForFirstFrame(page);
    await hook(page, 'pawmend_guide_start');
    const cdp = await context.newCDPSession(page);

    const started = Date.now();
    const stages = [];
    while (stages.at(-1) !== 'finish') {
      assert.ok(Date.now() - started < stationTimeoutMs, `the station was not finished by touch in time; stages seen: ${stages.join(', ')}`);
      if (await playGuidedGesture(page, cdp)) await waitForFrames(page, 3);
      const current = await textHook(page, 'pawmend_guide_stage');
      if (stages.at(-1) !== current) stages.push(current);
    }
    for (const expected of ['syringe', 'foam', 'rinse', 'glass', 'fleas', 'needles', 'finish']) {
      assert.ok(stages.includes(expected), `station stages: ${stages}`);
    }
    console.log(`# the station by touch in ${Math.round((Date.now() - started) / 1000)} s`);
    assert.deepEqual(problems, []);
    await context.close();
  });
});
