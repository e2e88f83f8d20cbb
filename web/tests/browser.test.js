// The browser build on a phone (see phonePage.js): loading, the canvas, touches, the saved level.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { firstFrameTimeoutMs, hook, phone, startPhoneBrowser, waitForFirstFrame, waitForFrames } from './phonePage.js';

let phoneBrowser;
let server;
let openPhonePage;

// The game's device size and current resolution, from the program's hooks.
async function gameScreen(page) {
  return { device: [await hook(page, 'pawmend_device_width'), await hook(page, 'pawmend_device_height')],
           resolution: [await hook(page, 'pawmend_screen_width'), await hook(page, 'pawmend_screen_height')] };
}

function drawingBuffer(page) {
  return page.evaluate(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; });
}

before(async () => {
  phoneBrowser = await startPhoneBrowser();
  server = { url: phoneBrowser.url };
  openPhonePage = phoneBrowser.openPhonePage;
});

after(async () => {
  await phoneBrowser?.close();
});

describe('the page on a phone', () => {
  test('draws the clinic\'s first frame on a device-pixel canvas and hides the loading indicator', async () => {
    const { context, page, problems } = await openPhonePage();
    await page.goto(`${server.url}/index.html`);
    const firstFrameMs = await waitForFirstFrame(page);
    console.log(`# first frame ${Math.round(firstFrameMs)} ms after navigation`);

    assert.equal(await page.isVisible('#loading'), false);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight,
               webgl2: c.getContext('webgl2') !== null };
    });
    assert.deepEqual(canvas, { width: phone.width * phone.scale, height: phone.height * phone.scale,
                               cssWidth: phone.width, cssHeight: phone.height, webgl2: true });
    // The game's device is the canvas at reference density (the 1080 x 1920 phone just fits);
    // the clinic renders at half of it.
    assert.deepEqual(await gameScreen(page), { device: [1080, 2337], resolution: [540, 1168] });
    await waitForFrames(page, 3);  // it keeps running
    // The centre pixel right after a frame that drew (an animation frame with no game step due
    // draws nothing, and its drawing buffer is blank): opaque and not blank, so WebGL2 drew it.
    const pixel = await page.evaluate(() => new Promise((resolve) => {
      const drawn = () => Module.ccall('pawmend_frames_drawn', 'number', [], []);
      let before = drawn();
      const look = () => {
        if (drawn() === before) {
          before = drawn();
          requestAnimationFrame(look);
          return;
        }
        const gl = Module.ctx;
        const rgba = new Uint8Array(4);
        gl.readPixels(gl.drawingBufferWidth / 2, gl.drawingBufferHeight / 2, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
        resolve([...rgba]);
      };
      requestAnimationFrame(look);
    }));
    assert.equal(pixel[3], 255, `centre pixel ${pixel}`);
    assert.ok(pixel[0] + pixel[1] + pixel[2] > 0, `centre pixel ${pixel}`);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the game screen is the same at every pixel ratio; only the drawing buffer differs, up to ratio 2', async () => {
    for (const scale of [1, 3]) {
      const { context, page } = await openPhonePage({ scale });
      await page.goto(`${server.url}/index.html`);
      await waitForFirstFrame(page);
      const drawn = Math.min(scale, 2);  // a denser screen gets a buffer at ratio 2, scaled up
      assert.deepEqual(await drawingBuffer(page), [phone.width * drawn, phone.height * drawn], `ratio ${scale}`);
      assert.deepEqual(await gameScreen(page), { device: [1080, 2337], resolution: [540, 1168] }, `ratio ${scale}`);
      await context.close();
    }
  });

  test('the drawing buffer and the game screen follow a resized viewport', async () => {
    const { context, page } = await openPhonePage();
    await page.goto(`${server.url}/index.html?scene=demo`);  // a scene that keeps the device's resolution
    await waitForFirstFrame(page);
    await page.setViewportSize({ width: 360, height: 740 });
    await waitForFrames(page, 2);
    assert.deepEqual(await drawingBuffer(page), [720, 1480]);
    assert.deepEqual(await gameScreen(page), { device: [1080, 2220], resolution: [1080, 2220] });
    await context.close();
  });

  test('the clinic\'s half resolution holds when the address bar goes and the phone turns', async () => {
    const { context, page } = await openPhonePage();
    await page.goto(`${server.url}/index.html`);
    await waitForFirstFrame(page);
    // Turned, the canvas stays a portrait column of 9:16 in the middle of the page.
    for (const [width, height, expected] of [[390, 780, { device: [1080, 2160], resolution: [540, 1080] }],
                                             [844, 390, { device: [1080, 1920], resolution: [540, 960] }],
                                             [390, 844, { device: [1080, 2337], resolution: [540, 1168] }]]) {
      await page.setViewportSize({ width, height });
      await waitForFrames(page, 2);
      assert.deepEqual(await gameScreen(page), expected, `${width} x ${height}`);
    }
    await context.close();
  });

  test('shows the loading indicator until the program is there', async () => {
    const { context, page } = await openPhonePage();
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route('**/pawmend.*.wasm', async (route) => { await held; await route.continue(); });
    await page.goto(`${server.url}/index.html`, { waitUntil: 'domcontentloaded' });
    assert.equal(await page.isVisible('#loading'), true);
    assert.equal(await page.evaluate(() => window.pawmendFirstFrameMs), undefined);
    release();
    await waitForFirstFrame(page);
    assert.equal(await page.isVisible('#loading'), false);
    await context.close();
  });

  test('a finger dragged over the canvas reaches the game as a press, moves and a release', async () => {
    const { context, page, problems } = await openPhonePage();
    await page.goto(`${server.url}/index.html?scene=demo`);  // the whole device's resolution
    await waitForFirstFrame(page);
    const { resolution: [width, height] } = await gameScreen(page);

    // Real touch events through the browser's input pipeline, one finger from (80, 700) to (300, 200).
    const cdp = await context.newCDPSession(page);
    const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
                                           { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
    await touch('touchStart', 80, 700);
    for (let step = 1; step <= 5; ++step) await touch('touchMove', 80 + step * 44, 700 - step * 100);
    await touch('touchEnd');
    await waitForFrames(page, 2);

    assert.equal(await hook(page, 'pawmend_pointer_downs'), 1);
    assert.ok(await hook(page, 'pawmend_pointer_moves') >= 1, 'no move reached the game');
    assert.equal(await hook(page, 'pawmend_pointer_ups'), 1);
    // The release at CSS (300, 200) in the game's pixels: origin bottom-left, at reference density.
    assert.ok(Math.abs(await hook(page, 'pawmend_pointer_x') - (300 / phone.width) * width) < 1);
    assert.ok(Math.abs(await hook(page, 'pawmend_pointer_y') - ((phone.height - 200) / phone.height) * height) < 1);
    assert.deepEqual(problems, []);
    await context.close();
  });

  // A desktop browser has a keyboard: the developer keys work there (V advances the saved level in
  // the clinic). The primary pointer reads as held while the mouse button or the finger is down.
  test('keys reach the game, and a held mouse button or finger reads as held', async () => {
    const { context, page, problems } = await openPhonePage();
    await page.goto(`${server.url}/index.html?level=2`);  // a decal level stays in the clinic
    await waitForFirstFrame(page);
    await page.keyboard.press('KeyV');
    await waitForFrames(page, 2);
    assert.equal(await hook(page, 'pawmend_saved_level'), 3);

    await page.goto(`${server.url}/index.html?scene=demo`);
    await waitForFirstFrame(page);
    const cdp = await context.newCDPSession(page);
    const touch = (type) => cdp.send('Input.dispatchTouchEvent',
                                     { type, touchPoints: type === 'touchEnd' ? [] : [{ x: 200, y: 400, id: 1 }] });
    const held = () => hook(page, 'pawmend_pointer_held');
    for (const [press, release] of [[() => page.mouse.down(), () => page.mouse.up()],
                                    [() => touch('touchStart'), () => touch('touchEnd')]]) {
      await page.mouse.move(200, 400);
      await press();
      await waitForFrames(page, 2);
      assert.equal(await held(), 1);
      await release();
      await waitForFrames(page, 2);
      assert.equal(await held(), 0);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the saved level is kept across reloads, from a hook and from the URL', async () => {
    const { context, page } = await openPhonePage();
    await page.goto(`${server.url}/index.html`);
    await waitForFirstFrame(page);
    assert.equal(await hook(page, 'pawmend_saved_level'), 0, 'a fresh browser has no saved level');

    await hook(page, 'pawmend_save_level', 7);
    await page.reload();
    await waitForFirstFrame(page);
    assert.equal(await hook(page, 'pawmend_saved_level'), 7);
    assert.equal(await page.evaluate(() => localStorage.getItem('pawmend.CURRENTLEVEL')), '7');

    await page.goto(`${server.url}/index.html?level=4`);
    await waitForFirstFrame(page);
    await page.goto(`${server.url}/index.html`);
    await waitForFirstFrame(page);
    assert.equal(await hook(page, 'pawmend_saved_level'), 4);
    await context.close();
  });

  // A negative level (a hand-edited store) plays as level 0.
  test('a value in localStorage that is not a whole number reads as no saved level', async () => {
    const { context, page } = await openPhonePage();
    await page.goto(`${server.url}/index.html`);
    await waitForFirstFrame(page);
    for (const [text, expected] of [['12', 12], ['12x', 0], ['', 0], ['99999999999', 0], ['-3', 0]]) {
      await page.evaluate((value) => localStorage.setItem('pawmend.CURRENTLEVEL', value), text);
      assert.equal(await hook(page, 'pawmend_saved_level'), expected, `stored '${text}'`);
    }
    await context.close();
  });

  test('an unknown URL parameter is shown on the page instead of a game', async () => {
    const { context, page } = await openPhonePage();
    await page.goto(`${server.url}/index.html?lvl=3`);
    await page.waitForFunction(() => window.pawmendStartProblem !== undefined, null, { timeout: firstFrameTimeoutMs });
    assert.match(await page.textContent('#problem'), /unknown page parameter '--lvl=3'/);
    assert.equal(await page.isVisible('#loading'), true);
    await context.close();
  });
});
