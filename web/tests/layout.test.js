// The game framed to the phone: the labels, bars and buttons keep to the screen's edges inside the
// safe areas (a notch and a home bar emulated with CDP), the banner has its own slot that nothing
// else enters, and nothing overlaps, at 9:16, 9:19.5 and 9:20, with ads on and the banner showing.
// At 390 x 844 the clinic, the rope scene and the station are compared with golden pictures inside
// those elements (tests/golden/; PAWMEND_UPDATE_GOLDEN=1 writes them, and build/web/layout/ gets
// every picture taken, to look at). Turned, the page keeps a portrait view and asks to turn.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { copyOfBuild } from './builds.js';
import { hook, startPhoneBrowser, tapElement, textHook, waitForFirstFrame, waitForFrames, waitForScene } from './phonePage.js';
import { decodePng } from './picture.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const goldenDir = path.join(here, 'golden');
const pictureDir = path.join(here, '..', '..', 'build', 'web', 'layout');
const ads = JSON.parse(readFileSync(path.join(here, '..', '..', 'config', 'settings.example.json'), 'utf8')).ads;

let deployment;
let phoneBrowser;

before(async () => {
  deployment = copyOfBuild({ settings: { ads } });  // ads on: the banner's slot is kept
  phoneBrowser = await startPhoneBrowser({}, { folder: deployment.folder });
});

after(async () => {
  await phoneBrowser?.close();
  deployment?.remove();
});

const screens = [
  { name: '9:16', width: 360, height: 640, insets: { top: 0, bottom: 0 } },
  { name: '9:19.5', width: 390, height: 844, insets: { top: 47, bottom: 34 } },
  { name: '9:20', width: 360, height: 800, insets: { top: 32, bottom: 24 } },
];
const scenes = [
  { name: 'clinic', query: '?level=0', scene: 'clinic' },
  { name: 'rope', query: '?level=1', scene: 'rescue' },
  // Reached from the clinic's buttons, as a player does (the ad manager comes with the clinic).
  { name: 'station', query: '?level=0', via: 'Canvas/StationDoor', scene: 'station' },
  { name: 'tailor', query: '?level=0', via: 'Canvas/TailorButton', scene: 'tailor' },
];

// A page of the scene on the screen, the banner showing, settled.
async function openScene(scene, screen, scale = 2) {
  const { context, page, problems } = await phoneBrowser.openPhonePage({ width: screen.width, height: screen.height, scale });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', {
    insets: { top: screen.insets.top, topMax: screen.insets.top, bottom: screen.insets.bottom,
              bottomMax: screen.insets.bottom, left: 0, leftMax: 0, right: 0, rightMax: 0 } });
  await page.goto(`${phoneBrowser.url}/index.html${scene.query}`);
  await waitForFirstFrame(page);
  if (scene.via) {
    await waitForFrames(page, 10);
    await tapElement(page, cdp, scene.via);
  }
  await waitForScene(page, scene.scene);
  await waitForFrames(page, 30);  // the ad client is up
  assert.equal(await hook(page, 'pawmend_show_banner'), 1, `${scene.name}: ads are on`);
  await waitForFrames(page, 60);
  return { context, page, problems, layout: JSON.parse(await textHook(page, 'pawmend_ui_layout')) };
}

const inside = (rect, area, slack = 0.5) =>
  rect[0] >= area[0] - slack && rect[1] >= area[1] - slack && rect[2] <= area[2] + slack && rect[3] <= area[3] + slack;
const overlap = (a, b) => Math.min(a[2], b[2]) - Math.max(a[0], b[0]) > 0.5 && Math.min(a[3], b[3]) - Math.max(a[1], b[1]) > 0.5;
const related = (a, b) => a.path.startsWith(`${b.path}/`) || b.path.startsWith(`${a.path}/`);

function checkLayout(layout, screen, where) {
  // The page's safe area reached the game: its top and bottom are the emulated insets in.
  const [, height] = layout.screen;
  const perCss = height / screen.height;
  assert.ok(Math.abs(layout.safe[3] - (height - screen.insets.top * perCss)) < 1, `${where}: the safe area's top ${layout.safe}`);
  assert.ok(Math.abs(layout.safe[1] - screen.insets.bottom * perCss) < 1, `${where}: the safe area's bottom ${layout.safe}`);
  const banner = layout.boxes.filter((box) => box.banner);
  const others = layout.boxes.filter((box) => !box.banner);
  assert.equal(banner.length, 1, `${where}: the banner shows`);
  assert.ok(layout.slot, `${where}: the banner's slot is kept`);
  assert.ok(inside(banner[0].rect, layout.slot), `${where}: the banner ${banner[0].rect} is inside its slot ${layout.slot}`);
  assert.ok(others.length >= 2, `${where}: anchored labels and buttons: ${others.map((b) => b.path)}`);
  for (const box of others) {
    assert.ok(inside(box.rect, layout.safe), `${where}: ${box.path} ${box.rect} is inside the safe area ${layout.safe}`);
    assert.ok(!overlap(box.rect, layout.slot), `${where}: ${box.path} ${box.rect} keeps out of the banner's slot`);
  }
  for (let i = 0; i < others.length; ++i) {
    for (let j = i + 1; j < others.length; ++j) {
      if (related(others[i], others[j])) continue;
      assert.ok(!overlap(others[i].rect, others[j].rect),
                `${where}: ${others[i].path} ${others[i].rect} and ${others[j].path} ${others[j].rect} overlap`);
    }
  }
}

// The share of the pixels inside `rects` (CSS pixels, origin top-left: {left, top, right, bottom})
// whose colour differs from the golden's by more than `tolerance` in any channel.
function differingShare(actual, golden, rects, tolerance = 48) {
  if (actual.width !== golden.width || actual.height !== golden.height)
    return { share: 1, reason: `${actual.width} x ${actual.height}, the golden is ${golden.width} x ${golden.height}` };
  let counted = 0;
  let differing = 0;
  for (const rect of rects) {
    for (let y = Math.max(0, Math.floor(rect.top)); y < Math.min(actual.height, Math.ceil(rect.bottom)); ++y) {
      for (let x = Math.max(0, Math.floor(rect.left)); x < Math.min(actual.width, Math.ceil(rect.right)); ++x) {
        const i = (y * actual.width + x) * 4;
        counted += 1;
        if (Math.max(Math.abs(actual.rgba[i] - golden.rgba[i]), Math.abs(actual.rgba[i + 1] - golden.rgba[i + 1]),
                     Math.abs(actual.rgba[i + 2] - golden.rgba[i + 2])) > tolerance) differing += 1;
      }
    }
  }
  return { share: counted === 0 ? 0 : differing / counted, reason: `${differing} of ${counted} pixels` };
}

// The boxes in CSS pixels of the page, origin top-left.
function cssRects(layout, width, height) {
  const [w, h] = layout.screen;
  return layout.boxes.map(({ rect }) => ({ left: (rect[0] / w) * width, right: (rect[2] / w) * width,
                                           top: ((h - rect[3]) / h) * height, bottom: ((h - rect[1]) / h) * height }));
}

describe('the layout on phones of three shapes', () => {
  for (const screen of screens) {
    test(`labels, bars and buttons stay inside the safe area and apart at ${screen.name}`, { timeout: 240000 }, async () => {
      for (const scene of scenes) {
        const { context, problems, layout } = await openScene(scene, screen);
        checkLayout(layout, screen, `${scene.name} at ${screen.name}`);
        assert.deepEqual(problems, []);
        await context.close();
      }
    });
  }

  test('the clinic, the rope scene and the station at 390 x 844 match their golden pictures', { timeout: 240000 },
       async () => {
    const screen = screens[1];
    mkdirSync(pictureDir, { recursive: true });
    for (const scene of scenes.slice(0, 3)) {
      const { context, page, layout } = await openScene(scene, screen, 1);
      const picture = await page.screenshot();
      const name = `${scene.name}-${screen.width}x${screen.height}.png`;
      writeFileSync(path.join(pictureDir, name), picture);
      const golden = path.join(goldenDir, name);
      if (process.env.PAWMEND_UPDATE_GOLDEN === '1' || !existsSync(golden)) {
        assert.ok(process.env.PAWMEND_UPDATE_GOLDEN === '1', `no golden ${golden} (run with PAWMEND_UPDATE_GOLDEN=1 to make it)`);
        mkdirSync(goldenDir, { recursive: true });
        writeFileSync(golden, picture);
      } else {
        // Inside the labels, bars and buttons: the 3D view behind them may differ a little
        // (its size follows the frame rate, and the animals move).
        const { share, reason } = differingShare(decodePng(picture), decodePng(readFileSync(golden)),
                                                 cssRects(layout, screen.width, screen.height));
        assert.ok(share < 0.05, `${name} differs from its golden in ${reason} (see ${path.join(pictureDir, name)})`);
      }
      await context.close();
    }
  });
});

describe('a phone turned to landscape', () => {
  test('keeps a portrait view in the middle and asks to turn the phone', async () => {
    const { context, page, problems } = await phoneBrowser.openPhonePage({ width: 844, height: 390 });
    await page.goto(`${phoneBrowser.url}/index.html`);
    await waitForFirstFrame(page);
    const canvas = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, right: r.right, width: r.width, height: r.height };
    });
    assert.ok(Math.abs(canvas.width / canvas.height - 9 / 16) < 0.01, `a portrait canvas: ${JSON.stringify(canvas)}`);
    assert.ok(Math.abs(canvas.left - (844 - canvas.right)) < 1, 'in the middle');
    assert.equal(await page.isVisible('#turn'), true);
    assert.match(await page.textContent('#turn'), /Turn your phone upright/);
    await page.setViewportSize({ width: 390, height: 844 });
    await waitForFrames(page, 2);
    assert.equal(await page.isVisible('#turn'), false);
    assert.deepEqual(problems, []);
    await context.close();
  });
});
