// The tailor scene played by touch in the browser: opened from the clinic's SEW button by a tap,
// the shirt cut along its paths by a real finger held down (the touch guide says where), and the
// finish panel's button tapped, which goes back to the clinic with the saved level kept.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { hook, playGuidedGesture, startPhoneBrowser, tapElement, textHook, waitForFirstFrame, waitForFrames, waitForScene } from './phonePage.js';

let phoneBrowser;

before(async () => {
  phoneBrowser = await startPhoneBrowser();
});

after(async () => {
  await phoneBrowser?.close();
});

// The scene takes about 6 s of cutting; simulated seconds are real seconds in the browser, and a
// slow machine draws fewer frames, so this leaves plenty of room.
const sceneTimeoutMs = 180000;

describe('the tailor scene played by touch', () => {
  test('opened from the clinic, cut by a held finger, and left by its finish panel', { timeout: sceneTimeoutMs + 60000 }, async () => {
    const { context, page, problems } = await phoneBrowser.openPhonePage();
    await page.goto(`${phoneBrowser.url}/index.html?level=3`);
    await waitForFirstFrame(page);
    const cdp = await context.newCDPSession(page);
    await waitForFrames(page, 2);
    await tapElement(page, cdp, 'Canvas/TailorButton');
    await waitForScene(page, 'tailor');
    await hook(page, 'pawmend_guide_start');

    const started = Date.now();
    const stages = [];
    while (!stages.includes('finish') || await textHook(page, 'pawmend_scene_name') === 'tailor') {
      assert.ok(Date.now() - started < sceneTimeoutMs, `the tailor scene not finished by touch in time; stages seen: ${stages.join(', ')}`);
      const current = await textHook(page, 'pawmend_guide_stage');
      if (stages.at(-1) !== current) stages.push(current);
      if (await playGuidedGesture(page, cdp)) await waitForFrames(page, 2);
    }
    assert.deepEqual(stages.filter((s) => s === 'cut' || s === 'finish'), ['cut', 'finish']);
    console.log(`# the tailor scene by touch in ${Math.round((Date.now() - started) / 1000)} s`);

    // The finish panel's first button (BACK) went back to the clinic; the saved level stayed.
    await waitForScene(page, 'clinic');
    assert.equal(await hook(page, 'pawmend_saved_level'), 3);
    assert.deepEqual(problems, []);
    await context.close();
  });
});
