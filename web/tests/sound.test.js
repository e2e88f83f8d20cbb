// Sound and the phone's buzz in the browser, under a phone's rule that a page sounds only after
// the player touched it: the audio context runs after the first touch and not before, a rope's
// snip buzzes the phone (navigator.vibrate), and the sound and vibration switches silence both
// and hold across a reload.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { elementPoint, fingerOn, hook, playGuidedGesture, startPhoneBrowser, tapElement, waitForFirstFrame, waitForFrames } from './phonePage.js';

let phoneBrowser;

before(async () => {
  phoneBrowser = await startPhoneBrowser({ args: ['--autoplay-policy=user-gesture-required'] });
});

after(async () => {
  await phoneBrowser?.close();
});

const levelTimeoutMs = 240000;

// A phone page whose navigator.vibrate calls are kept in window.pawmendBuzzes (a desktop
// Chromium has no motor to buzz).
async function openPhoneWithBuzzes() {
  const opened = await phoneBrowser.openPhonePage();
  await opened.context.addInitScript(() => {
    window.pawmendBuzzes = [];
    Object.defineProperty(Navigator.prototype, 'vibrate', {
      configurable: true,
      value(milliseconds) {
        window.pawmendBuzzes.push(milliseconds);
        return true;
      },
    });
  });
  return opened;
}

// The page's WebAudio as the game's bridge holds it (src/platform/audio/WebAudioDevice.cpp).
function audio(page) {
  return page.evaluate(() => {
    const a = Module.pawmendAudio;
    return { state: a && a.ctx ? a.ctx.state : 'none', started: a ? a.started : 0, gain: a ? a.gain : -1,
             buzzes: window.pawmendBuzzes.slice() };
  });
}

// Plays the rope level by touch until `done(audio)` holds or the saved level moves on.
async function playRopes(page, cdp, done) {
  const deadline = Date.now() + levelTimeoutMs;
  await hook(page, 'pawmend_guide_start');
  while (await hook(page, 'pawmend_saved_level') < 2 && !done(await audio(page))) {
    assert.ok(Date.now() < deadline, 'the rope level not played in time');
    if (await playGuidedGesture(page, cdp)) await waitForFrames(page, 2);
  }
}

describe('sound and vibration in the browser', () => {
  test('the audio starts at the first touch, and a snip buzzes the phone', { timeout: levelTimeoutMs + 60000 }, async () => {
    const { context, page, problems } = await openPhoneWithBuzzes();
    await page.goto(`${phoneBrowser.url}/index.html?level=1`);
    await waitForFirstFrame(page);
    await waitForFrames(page, 30);
    const before = await audio(page);
    assert.notEqual(before.state, 'running', 'sound before any touch');
    assert.equal(before.started, 0);

    // The first touch, a tap on the sand: the browser lets the page sound from then on.
    const cdp = await context.newCDPSession(page);
    const touch = fingerOn(cdp);
    await touch('touchStart', { x: 60, y: 120 });
    await waitForFrames(page, 1);
    await touch('touchEnd');
    await page.waitForFunction(() => Module.pawmendAudio.ctx && Module.pawmendAudio.ctx.state === 'running', null,
                               { timeout: 5000 });

    await playRopes(page, cdp, (now) => now.buzzes.length > 0 && now.started > 0);
    const after = await audio(page);
    assert.equal(after.buzzes[0], 30, `the snip's buzz: ${after.buzzes}`);
    assert.ok(after.started > 0, 'sounds play on WebAudio');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the switches silence the sound and the buzz, and hold across a reload', { timeout: levelTimeoutMs + 60000 }, async () => {
    const { context, page, problems } = await openPhoneWithBuzzes();
    await page.goto(`${phoneBrowser.url}/index.html?scene=station`);
    await waitForFirstFrame(page);
    const cdp = await context.newCDPSession(page);
    await waitForFrames(page, 5);
    for (const name of ['Canvas/SoundSwitch', 'Canvas/VibrationSwitch']) {
      await tapElement(page, cdp, name);
      await waitForFrames(page, 2);
    }
    assert.equal(await hook(page, 'pawmend_sound_on'), 0);
    assert.equal(await hook(page, 'pawmend_vibration_on'), 0);
    assert.equal((await audio(page)).gain, 0, 'the master gain is down');
    assert.ok(await elementPoint(page, 'Canvas/SoundSwitch/Off/Cross'), 'the sound switch shows it is off');
    assert.equal(await elementPoint(page, 'Canvas/SoundSwitch/On/Wave1'), null);

    // A new visit: the rope level, played to its end, makes no buzz and no sound.
    await page.goto(`${phoneBrowser.url}/index.html?level=1`);
    await waitForFirstFrame(page);
    assert.equal(await hook(page, 'pawmend_sound_on'), 0);
    assert.equal(await hook(page, 'pawmend_vibration_on'), 0);
    const reloadedCdp = await context.newCDPSession(page);
    await playRopes(page, reloadedCdp, () => false);
    await waitForFrames(page, 10);
    const played = await audio(page);
    assert.ok(played.started > 0, 'the snips were started');
    assert.equal(played.gain, 0, 'silenced');
    assert.deepEqual(played.buzzes, [], 'no buzz of the snips or the finish');

    // And back at the station the switches still show off.
    await page.goto(`${phoneBrowser.url}/index.html?scene=station`);
    await waitForFirstFrame(page);
    await waitForFrames(page, 2);
    assert.ok(await elementPoint(page, 'Canvas/VibrationSwitch/Off/Cross'));
    assert.ok(await elementPoint(page, 'Canvas/SoundSwitch/Off/Cross'));
    assert.deepEqual(problems, []);
    await context.close();
  });
});
