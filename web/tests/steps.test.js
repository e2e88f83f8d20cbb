// The game's pace in the browser: it advances 60 steps a second of real time whatever the page's
// animation frames do. With Chromium's frame-rate limit off (animation frames far above 60 a
// second) and with the page's CPU slowed down four times, the scar level is played by touch, as
// in the play test, and the steps the game ran (a test hook) are counted against the page's clock
// from the first stroke to the finish panel.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { hook, levelTimeoutMs, playUntilLevel, startPhoneBrowser, waitForFirstFrame } from './phonePage.js';

// The game's steps, those dropped, the frames drawn, the page's animation frames and its clock,
// read at one moment.
function pace(page) {
  return page.evaluate(() => ({
    steps: Module.ccall('pawmend_steps_run', 'number', [], []),
    dropped: Module.ccall('pawmend_steps_dropped', 'number', [], []),
    drawn: Module.ccall('pawmend_frames_drawn', 'number', [], []),
    animationFrames: window.animationFramesSeen,
    ms: performance.now(),
  }));
}

// Counts the page's animation frames from now on.
function countAnimationFrames(page) {
  return page.evaluate(() => {
    window.animationFramesSeen = 0;
    const tick = () => {
      ++window.animationFramesSeen;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
}

// Opens level 0 (a scar level).
async function openScarLevel(page, url) {
  await page.goto(`${url}/index.html?level=0`);
  await waitForFirstFrame(page);
  await countAnimationFrames(page);
}

// Plays the open scar level by touch; the pace from its first stroke to its finish panel.
async function playScarLevel(page, context) {
  await hook(page, 'pawmend_guide_start');
  const cdp = await context.newCDPSession(page);
  const start = await pace(page);
  let finish;
  const stages = await playUntilLevel(page, cdp, 1, async (stage) => {
    if (stage === 'finish') finish = await pace(page);
  });
  for (const expected of ['razor', 'cotton', 'spike', 'finish']) assert.ok(stages.includes(expected), `scar level stages: ${stages}`);
  assert.ok(finish, 'no finish panel seen');
  const seconds = (finish.ms - start.ms) / 1000;
  return {
    seconds,
    stepsPerSecond: (finish.steps - start.steps) / seconds,
    drawnPerSecond: (finish.drawn - start.drawn) / seconds,
    animationFramesPerSecond: (finish.animationFrames - start.animationFrames) / seconds,
    dropped: finish.dropped - start.dropped,
  };
}

function report(what, played) {
  console.log(`# ${what}: ${played.stepsPerSecond.toFixed(2)} steps, ${played.drawnPerSecond.toFixed(1)} drawn frames and ` +
              `${played.animationFramesPerSecond.toFixed(1)} animation frames a second over ${played.seconds.toFixed(1)} s ` +
              `of play, ${played.dropped} steps dropped`);
}

// Real time can only be kept while the page gets enough animation frames (at most 4 steps run in
// each, and a few more catch up): a machine too slow to give the page that many (a 2-core machine
// running two browsers: 15 a second under the 4x slowdown) tests nothing about the pace, so the test is skipped there,
// naming its figures, once it has checked that the game never ran ahead of real time.
const fewestAnimationFramesPerSecond = 30;

function skipWhenTheMachineIsTooSlow(t, played) {
  assert.ok(played.stepsPerSecond < 61, `${played.stepsPerSecond} steps a second`);
  if (played.animationFramesPerSecond >= fewestAnimationFramesPerSecond) return false;
  t.skip(`the page got ${played.animationFramesPerSecond.toFixed(1)} animation frames a second, fewer than ` +
         `${fewestAnimationFramesPerSecond}: too slow a machine to test the pace`);
  return true;
}

describe('60 game steps a second of real time', () => {
  test('with the frame-rate limit off, the scar level played by touch', { timeout: levelTimeoutMs + 60000 }, async (t) => {
    const phoneBrowser = await startPhoneBrowser({ args: ['--disable-frame-rate-limit', '--disable-gpu-vsync'] });
    try {
      const { context, page, problems } = await phoneBrowser.openPhonePage();
      await openScarLevel(page, phoneBrowser.url);
      const played = await playScarLevel(page, context);
      report('frame-rate limit off', played);
      assert.deepEqual(problems, []);
      if (skipWhenTheMachineIsTooSlow(t, played)) return;
      // More animation frames than steps (on this machine's software renderer 70 to 110 a second,
      // as many as the page's drawing allows): the frames with no step due draw nothing.
      assert.ok(played.animationFramesPerSecond > 60, `the frame-rate limit is still on: ${played.animationFramesPerSecond}`);
      assert.ok(played.stepsPerSecond > 58 && played.stepsPerSecond < 61, `${played.stepsPerSecond} steps a second`);
      assert.ok(played.drawnPerSecond <= 61, `${played.drawnPerSecond} frames drawn a second`);
      await context.close();
    } finally {
      await phoneBrowser.close();
    }
  });

  test('with the CPU slowed down four times, the scar level played by touch', { timeout: levelTimeoutMs + 60000 }, async (t) => {
    const phoneBrowser = await startPhoneBrowser();
    try {
      const { context, page, problems } = await phoneBrowser.openPhonePage();
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      await openScarLevel(page, phoneBrowser.url);

      const played = await playScarLevel(page, context);
      report('CPU slowed down 4x', played);
      assert.deepEqual(problems, []);
      if (skipWhenTheMachineIsTooSlow(t, played)) return;
      assert.ok(played.stepsPerSecond > 58 && played.stepsPerSecond < 61, `${played.stepsPerSecond} steps a second`);
      await context.close();
    } finally {
      await phoneBrowser.close();
    }
  });
});
