// What every browser test needs: the web build served as `make serve` serves it (Caddy,
// caddyServer.js) on the loopback interface, Debian's Chromium, a 390 x 844 portrait phone
// context with touch (device scale 2 and that size unless asked for others), and the program's
// test hooks (src/app/web/WebMain.cpp). The frame-rate script in web/bench/ uses it too.
//   PAWMEND_WEB_DIST  the folder to serve (default: ../dist)
//   PAWMEND_CHROMIUM  the Chromium program (default: /usr/bin/chromium, else chromium on PATH)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveWithCaddy } from './caddyServer.js';

const here = path.dirname(fileURLToPath(import.meta.url));
export const distDir = process.env.PAWMEND_WEB_DIST ?? path.join(here, '..', 'dist');
export const phone = { width: 390, height: 844, scale: 2 };
export const firstFrameTimeoutMs = 30000;

export function chromiumProgram() {
  if (process.env.PAWMEND_CHROMIUM) return process.env.PAWMEND_CHROMIUM;
  if (existsSync('/usr/bin/chromium')) return '/usr/bin/chromium';
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// The server and the browser for one test file; `close()` ends both.
// `launchOptions` are added to playwright's launch options (the frame-rate script's sandbox), and
// their `args` to Chromium's own; `folder` is served instead of the build, `collectorUrl` is where
// the server sends the events.
export async function startPhoneBrowser({ args = [], ...launchOptions } = {}, { folder = distDir, collectorUrl } = {}) {
  assert.ok(existsSync(path.join(folder, 'index.html')) && existsSync(path.join(folder, 'sw.js')),
            `no web build in ${folder}: run make web`);
  const server = await serveWithCaddy(folder, { collectorUrl });
  const browser = await chromium.launch({
    executablePath: chromiumProgram(),
    // WebGL2 without a GPU: ANGLE on SwiftShader.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', ...args],
    ...launchOptions,
  });
  // `width` and `height`: another phone's viewport in CSS pixels. The service worker is kept out
  // unless asked for: with it, the page's later loads come from its cache, past playwright's routes.
  async function openPhonePage({ scale = phone.scale, width = phone.width, height = phone.height,
                                 serviceWorkers = false } = {}) {
    const context = await browser.newContext({
      viewport: { width, height },
      deviceScaleFactor: scale,
      hasTouch: true,
      isMobile: true,
      serviceWorkers: serviceWorkers ? 'allow' : 'block',
    });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    return { context, page, problems };
  }
  async function close() {
    await browser.close();
    await server.close();
  }
  return { url: server.url, server, browser, openPhonePage, close };
}

export async function waitForFirstFrame(page) {
  await page.waitForFunction(() => window.pawmendFirstFrameMs !== undefined || window.pawmendStartProblem !== undefined,
                             null, { timeout: firstFrameTimeoutMs });
  const problem = await page.evaluate(() => window.pawmendStartProblem);
  assert.equal(problem, undefined, `the game did not start: ${problem}`);
  return page.evaluate(() => window.pawmendFirstFrameMs);
}

// Calls one of the program's test hooks with number arguments and a number result.
export function hook(page, name, ...args) {
  return page.evaluate(({ name, args }) => Module.ccall(name, 'number', args.map(() => 'number'), args), { name, args });
}

// Calls one of the program's test hooks that takes nothing and answers with text.
export function textHook(page, name) {
  return page.evaluate((name) => Module.ccall(name, 'string', [], []), name);
}

export async function waitForFrames(page, count) {
  const start = await hook(page, 'pawmend_frames_drawn');
  await page.waitForFunction((target) => Module.ccall('pawmend_frames_drawn', 'number', [], []) >= target, start + count);
}

// The touch guide's planned gesture (its first `count` points), in CSS pixels of the page: game
// pixels have their origin at the bottom-left of the canvas.
export function guidePoints(page, count) {
  return page.evaluate((count) => {
    const rect = document.querySelector('#canvas').getBoundingClientRect();
    const width = Module.ccall('pawmend_screen_width', 'number', [], []);
    const height = Module.ccall('pawmend_screen_height', 'number', [], []);
    const points = [];
    for (let i = 0; i < count; ++i) {
      const x = Module.ccall('pawmend_guide_x', 'number', ['number'], [i]);
      const y = Module.ccall('pawmend_guide_y', 'number', ['number'], [i]);
      points.push({ x: rect.left + (x / width) * rect.width, y: rect.top + ((height - y) / height) * rect.height });
    }
    return points;
  }, count);
}

// The centre of the UI element at scene path `path` (a shown one) in CSS pixels of the page; null
// when there is none.
export function elementPoint(page, path) {
  return page.evaluate((path) => {
    const rect = document.querySelector('#canvas').getBoundingClientRect();
    const width = Module.ccall('pawmend_screen_width', 'number', [], []);
    const height = Module.ccall('pawmend_screen_height', 'number', [], []);
    const centre = (axis) => Module.ccall('pawmend_element_centre', 'number', ['string', 'number'], [path, axis]);
    const x = centre(0);
    const y = centre(1);
    return x < 0 ? null : { x: rect.left + (x / width) * rect.width, y: rect.top + ((height - y) / height) * rect.height };
  }, path);
}

// A tap of one finger on the UI element at `path`, held for a frame.
export async function tapElement(page, cdp, path) {
  const point = await elementPoint(page, path);
  assert.ok(point, `no ${path} on screen`);
  const touch = fingerOn(cdp);
  await touch('touchStart', point);
  await waitForFrames(page, 1);
  await touch('touchEnd');
}

// Sends one finger's touches through the browser's input pipeline: touch('touchStart', {x, y}).
export function fingerOn(cdp) {
  return (type, point) => cdp.send('Input.dispatchTouchEvent',
                                   { type, touchPoints: type === 'touchEnd' ? [] : [{ x: point.x, y: point.y, id: 1 }] });
}

// The game's step: the touch guide plans a point for each.
const stepMs = 1000 / 60;
const sleepUntil = (ms) => new Promise((resolve) => setTimeout(resolve, Math.max(0, ms - performance.now())));

// One gesture of the touch guide by a real finger at the guide's pace, a point each 1/60 s of real
// time (a game step each, however fast the page draws: the touches carry their time), cut short
// when the guide no longer wants it or `stop()` says so; false when the guide had nothing to touch
// (a frame has passed then). As with a real finger, the browser may merge the moves that come
// while the page is busy.
export async function playGuidedGesture(page, cdp, stop = () => false) {
  const touch = fingerOn(cdp);
  const count = await hook(page, 'pawmend_guide_plan');
  if (count === 0) {
    await waitForFrames(page, 1);
    return false;
  }
  const points = await guidePoints(page, count);
  let wanted = true;
  const sent = [touch('touchStart', points[0])];
  const start = performance.now();
  let i = 1;
  for (; i < points.length; ++i) {
    await sleepUntil(start + i * stepMs);
    // Asked now and then, without waiting for the answer (the page may be busy drawing).
    if (i % 4 === 0) hook(page, 'pawmend_guide_still_wanted').then((still) => { wanted = still !== 0; }, () => {});
    if (stop() || !wanted) break;
    sent.push(touch('touchMove', points[i]));
  }
  await sleepUntil(start + i * stepMs);
  sent.push(touch('touchEnd'));
  await Promise.all(sent);
  return true;
}

// Simulated seconds are real seconds in the browser; a level takes well under a minute on a fast
// machine (three levels: ~36 s on 15 cores with the adaptive 3D view; ~140 s on 2 cores before it),
// so this leaves room for a slow one.
export const levelTimeoutMs = 300000;

// Plays by touch until the saved level reaches `level`; returns the stages the guide went through.
// `onStage(stage)` is called as each stage is first seen.
export async function playUntilLevel(page, cdp, level, onStage = () => {}) {
  const stages = [];
  const deadline = Date.now() + levelTimeoutMs;
  while (await hook(page, 'pawmend_saved_level') < level) {
    assert.ok(Date.now() < deadline, `level ${level - 1} not finished by touch in time; stages seen: ${stages.join(', ')}`);
    const current = await textHook(page, 'pawmend_guide_stage');
    if (stages.at(-1) !== current) {
      stages.push(current);
      await onStage(current);
    }
    if (await playGuidedGesture(page, cdp)) await waitForFrames(page, 2);
  }
  return stages;
}

// Waits until the scene named `name` is the one loaded (a scene load takes a frame or more).
export async function waitForScene(page, name) {
  const deadline = Date.now() + 30000;
  while (await textHook(page, 'pawmend_scene_name') !== name) {
    assert.ok(Date.now() < deadline, `scene ${name} not loaded; now in ${await textHook(page, 'pawmend_scene_name')}`);
    await waitForFrames(page, 1);
  }
}
