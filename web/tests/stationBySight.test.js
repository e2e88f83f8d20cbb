// The pet-care station finished by a finger that knows only what the screen shows, as a new
// player meets it: from the clinic by a tap on PET CARE, then every stroke planned from a
// screenshot of the page alone (the tool bar's tiles, the mud, the foam, the markers at the edges,
// the glass, the fleas and the needles found by their colours), at two phone sizes, until the
// finish panel shows. The game is asked nothing but how many frames it has drawn.
//   PAWMEND_SIGHT_SHOTS=DIR  keeps every screenshot the finger looked at in DIR
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fingerOn, startPhoneBrowser, waitForFirstFrame, waitForFrames } from './phonePage.js';
import { count, decodePng, patches, pick } from './picture.js';

let phoneBrowser;

before(async () => {
  phoneBrowser = await startPhoneBrowser();
});

after(async () => {
  await phoneBrowser?.close();
});

// Simulated seconds are real seconds in the browser; a slow machine draws fewer frames.
const stationTimeoutMs = 420000;
const shotsDir = process.env.PAWMEND_SIGHT_SHOTS;

// ---- colours of what the player looks for ----
const ratio = (a, b) => (b > 0 ? a / b : 0);
const colours = {
  // The tool bar's tiles: white, lit yellow (the tool in hand) or blinking green (the next one).
  tile: (r, g, b) => (r > 225 && g > 225 && b > 225 && Math.abs(r - b) < 14) ||
                     (r > 235 && g > 195 && b < 120) || (r > 135 && r < 175 && g > 210 && b > 160 && b < 200),
  done: (r, g, b) => Math.abs(r - 67) < 22 && Math.abs(g - 181) < 22 && Math.abs(b - 129) < 22,
  orange: (r, g, b) => r > 225 && g > 110 && g < 165 && b < 100,
  mud: (r, g, b) => Math.abs(r - 90) <= 9 && Math.abs(g - 58) <= 9 && Math.abs(b - 28) <= 9,
  dirtyFur: (r, g, b) => r > 50 && r < 200 && ratio(g, r) > 0.78 && ratio(g, r) < 0.95 && ratio(b, r) > 0.6 &&
                         ratio(b, r) < 0.8,
  cleanFur: (r, g, b) => r > 120 && ratio(g, r) > 0.55 && ratio(g, r) < 0.78 && ratio(b, r) > 0.25 && ratio(b, r) < 0.5,
  foam: (r, g, b) => r > 222 && g > 222 && b > 222 && Math.max(r, g, b) - Math.min(r, g, b) <= 22,
  marker: (r, g, b) => r > 170 && g < 95 && b > 70 && b < 150,
  glass: (r, g, b) => b > r + 40 && b > g + 25 && r < 110 && b < 195,
  flea: (r, g, b) => r > 60 && r < 180 && r > g + 30 && ratio(g, r) < 0.58 && ratio(b, r) < 0.5,
  // Steel under a warm light: grey, neither warm nor cool.
  needle: (r, g, b) => r > 90 && r < 245 && Math.max(r, g, b) - Math.min(r, g, b) <= 9,
  card: (r, g, b) => r > 248 && g > 242 && g < 254 && b > 230 && b < 248,
};

// ---- one phone ----
function phoneFinger(page, cdp, size, stats) {
  const touch = fingerOn(cdp);
  let shot = 0;

  // A screenshot of the page (the canvas fills it), one picture pixel a CSS pixel.
  async function look(label) {
    const png = await page.screenshot({ scale: 'css' });
    if (shotsDir) {
      mkdirSync(shotsDir, { recursive: true });
      writeFileSync(path.join(shotsDir, `${size.width}x${size.height}-${String(++shot).padStart(3, '0')}-${label}.png`), png);
    }
    stats.looks += 1;
    return decodePng(png);
  }
  const frames = (n) => waitForFrames(page, n);
  const seconds = (s) => new Promise((resolve) => setTimeout(resolve, s * 1000));
  // A finger along `points`, one point a drawn frame, then lifted.
  async function stroke(points) {
    stats.strokes += 1;
    await touch('touchStart', points[0]);
    for (const point of points.slice(1)) {
      await frames(1);
      await touch('touchMove', point);
    }
    await frames(1);
    await touch('touchEnd');
  }
  async function tap(point) {
    stats.strokes += 1;
    await touch('touchStart', point);
    await frames(2);
    await touch('touchEnd');
    await frames(1);
  }
  const line = (from, to, steps) => Array.from({ length: steps + 1 }, (_, i) => ({
    x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps }));
  const wiggle = (at, n) => Array.from({ length: n }, (_, i) => ({ x: at.x + (i % 2), y: at.y }));
  return { look, frames, seconds, stroke, tap, line, wiggle };
}

// What the screen shows around the play: the five tiles of the tool bar (left to right, as their
// labels read) and the play area between the top line (BACK's bottom) and the tool bar.
function layout(picture) {
  const { width, height } = picture;
  const bottom = { x0: 0, y0: Math.floor(height * 0.6), x1: width, y1: height };
  const tiles = patches(picture, pick(picture, colours.tile, bottom), 200)
    .filter((p) => p.width > width * 0.13 && p.width < width * 0.24 && Math.abs(p.width - p.height) < width * 0.05)
    .sort((a, b) => a.minY - b.minY);
  // The five in one row: those level with the lowest ones.
  const row = tiles.filter((t) => tiles.length > 0 && Math.abs(t.minY - tiles.at(-1).minY) < 8).sort((a, b) => a.minX - b.minX);
  if (row.length !== 5) return null;
  const back = patches(picture, pick(picture, colours.orange, { x0: 0, y0: 0, x1: width / 3, y1: height / 3 }), 150)[0];
  const top = back ? back.maxY + 6 : Math.floor(height * 0.15);
  const floor = Math.min(...row.map((t) => t.minY)) - 14;
  return {
    tiles: row.map((t) => ({ ...t, centre: { x: (t.minX + t.maxX) / 2, y: (t.minY + t.maxY) / 2 } })),
    play: { x0: 0, y0: top, x1: width, y1: floor },
  };
}
const toolNames = ['SYRINGE', 'SPONGE', 'SHOWER', 'GLASS', 'NEEDLES'];
const SYRINGE = 0, SPONGE = 1, SHOWER = 2, GLASS = 3, NEEDLES = 4;
// The green OK a tile shows once its treatment is done.
function done(picture, tile) {
  const area = { x0: tile.minX - 6, y0: tile.minY - 6, x1: tile.maxX + 6, y1: tile.minY + tile.height / 2 };
  return count(picture, colours.done, area) > 40;
}
const finished = (picture) => count(picture, colours.card) > picture.width * picture.height * 0.06;

// Patches of a colour in the play area, big enough to be what they are.
const inPlay = (picture, where, colour, minArea) => patches(picture, pick(picture, colour, where.play), minArea);

// A point a step `d` nearer the screen's middle than `at`, sideways.
const besideTowardsMiddle = (picture, at, d) => ({ x: at.x + (at.x > picture.width / 2 ? -d : d), y: at.y });

async function playStation(page, context, size) {
  const stats = { looks: 0, strokes: 0, stages: [] };
  const cdp = await context.newCDPSession(page);
  const finger = phoneFinger(page, cdp, size, stats);
  const { look, frames, seconds, stroke, tap, line, wiggle } = finger;
  const started = Date.now();
  const inTime = (what) => assert.ok(Date.now() - started < stationTimeoutMs, `${size.width}x${size.height}: ${what} not done in time (${stats.stages.join(', ')})`);
  const stage = (name) => stats.stages.push(`${name} at ${Math.round((Date.now() - started) / 1000)} s`);

  // The clinic: PET CARE is the orange control at the bottom left.
  await frames(5);
  let picture = await look('clinic');
  const { width, height } = picture;
  const door = patches(picture, pick(picture, colours.orange, { x0: 0, y0: height * 0.8, x1: width / 2, y1: height }), 150)[0];
  assert.ok(door, 'the clinic shows an orange control at the bottom left');
  await tap({ x: (door.minX + door.maxX) / 2, y: (door.minY + door.maxY) / 2 });
  let where = null;
  while (!where) {
    inTime('reaching the station');
    await frames(5);
    picture = await look('station');
    where = layout(picture);
  }
  stage('station');
  const tile = (tool) => where.tiles[tool];
  const take = async (tool) => {
    await tap(tile(tool).centre);
    await seconds(0.6);
  };

  // The syringe, the tool in hand: dragged from its tile onto the fur, where no mud is, then let go.
  for (let attempt = 0; ; ++attempt) {
    inTime('the syringe');
    picture = await look('syringe');
    if (done(picture, tile(SYRINGE))) break;
    const fur = pick(picture, colours.dirtyFur, where.play);
    const mud = pick(picture, colours.mud, where.play);
    // Fur at least 8 px from any mud.
    for (let i = 0; i < fur.length; ++i) {
      if (!fur[i]) continue;
      const x = i % width, y = (i - x) / width;
      for (let dy = -8; dy <= 8 && fur[i]; dy += 4) for (let dx = -8; dx <= 8; dx += 4) {
        if (mud[(y + dy) * width + x + dx]) { fur[i] = 0; break; }
      }
    }
    const skin = patches(picture, fur, 30)[attempt % 3];
    assert.ok(skin, 'the cat shows fur without mud');
    await stroke([...line(tile(SYRINGE).centre, skin.inside, 14), ...wiggle(skin.inside, 8)]);
    await seconds(1.0);
  }
  stage('syringe');

  // The sponge: each patch of mud scrubbed; when none shows, a marker at an edge says where more
  // are, and scrubbing beside it turns the cat their way; neither: all soaped.
  await take(SPONGE);
  for (;;) {
    inTime('the sponge');
    picture = await look('sponge');
    const mud = inPlay(picture, where, colours.mud, 10);
    if (mud.length) {
      const at = mud[0].inside;
      await stroke([{ x: at.x, y: at.y + 22 }, ...line({ x: at.x, y: at.y + 16 }, at, 3), ...wiggle(at, 6)]);
      await seconds(0.3);
      continue;
    }
    const markers = inPlay(picture, where, colours.marker, 80);
    if (!markers.length) break;
    await turnTowards(markers[0]);
  }
  stage('sponge');

  // Beside a marker, as far out as it stands, held a moment: the cat turns its spots into view.
  async function turnTowards(marker) {
    const left = marker.middle.x < width / 2;
    const at = { x: left ? width * 0.12 : width * 0.88, y: Math.min(where.play.y1 - 30, Math.max(where.play.y0 + 30, marker.middle.y)) };
    await stroke([{ x: at.x, y: at.y + 20 }, ...line({ x: at.x, y: at.y + 14 }, at, 2), ...wiggle(at, 40)]);
    await seconds(0.5);
  }

  // The shower: each patch of foam rinsed (it shrinks away in 0.65 s), markers as for the sponge,
  // until its tile says OK (every spot rinsed: the cat turns clean).
  await take(SHOWER);
  const rinsedAt = [];
  for (;;) {
    inTime('the shower');
    picture = await look('shower');
    if (done(picture, tile(SHOWER))) break;
    // Foam is round and small: no long line (a trim, a whisker) nor a big light surface.
    const foam = inPlay(picture, where, colours.foam, 14).filter((p) =>
      p.width < width * 0.12 && p.height < width * 0.12 && p.width < p.height * 3 && p.height < p.width * 3 &&
      rinsedAt.filter((r) => Math.hypot(r.x - p.inside.x, r.y - p.inside.y) < 6).length < 3);
    if (foam.length) {
      const at = foam[0].inside;
      rinsedAt.push(at);
      await stroke([{ x: at.x, y: at.y + 22 }, ...line({ x: at.x, y: at.y + 16 }, at, 3), ...wiggle(at, 8)]);
      await seconds(0.8);
      continue;
    }
    const markers = inPlay(picture, where, colours.marker, 80);
    if (markers.length) await turnTowards(markers[0]);
    else await seconds(0.5);
  }
  stage('shower');

  // The glass: swept row by row over the fur until the view closes in on the fleas (the glass
  // goes), then each flea tapped until the tile says OK.
  await take(GLASS);
  for (let sweep = 0; ; ++sweep) {
    inTime('the glass');
    picture = await look('glass');
    if (!inPlay(picture, where, colours.glass, 400).length) break;  // the rim's ring, not a bottle on the shelf
    const fur = inPlay(picture, where, colours.cleanFur, 100)[0];
    assert.ok(fur, 'the clean cat shows');
    const y = fur.minY + (fur.height * (1 + (sweep % 4))) / 5;
    await stroke([{ x: fur.minX, y: y + 20 }, ...line({ x: fur.minX, y }, { x: fur.maxX, y }, 40), ...wiggle({ x: fur.maxX, y }, 4)]);
    await seconds(0.4);
  }
  stage('glass');
  await seconds(0.5);
  const tapped = [];
  for (;;) {
    inTime('the fleas');
    picture = await look('fleas');
    if (done(picture, tile(GLASS))) break;
    // The fleas still on the fur first (the highest); one tapped twice is not tried again.
    const fleas = inPlay(picture, where, colours.flea, 20)
      .filter((p) => tapped.filter((t) => Math.hypot(t.x - p.inside.x, t.y - p.inside.y) < 8).length < 2)
      .sort((a, b) => a.middle.y - b.middle.y);
    if (!fleas.length) {
      await seconds(0.3);
      continue;
    }
    tapped.push(fleas[0].inside);
    await tap(fleas[0].inside);
    await seconds(0.3);
  }
  stage('fleas');

  // The needles: a press beside each (towards the middle), a slide onto it, held, until the tile
  // says OK; then the finish panel.
  await take(NEEDLES);
  await seconds(2.2);
  const pulled = [];
  for (;;) {
    inTime('the needles');
    picture = await look('needles');
    if (done(picture, tile(NEEDLES)) || finished(picture)) break;
    const needles = inPlay(picture, where, colours.needle, 12)
      .filter((p) => pulled.filter((t) => Math.hypot(t.x - p.inside.x, t.y - p.inside.y) < 8).length < 3);
    if (!needles.length) {
      await seconds(0.3);
      continue;
    }
    const at = needles[0].inside;
    pulled.push(at);
    const from = besideTowardsMiddle(picture, at, 60);
    await stroke([from, ...line(from, at, 8), ...wiggle(at, 45)]);
    await seconds(0.6);
  }
  stage('needles');
  for (;;) {
    inTime('the finish panel');
    picture = await look('finish');
    if (finished(picture)) break;
    await seconds(0.3);
  }
  stage('finish');
  return stats;
}

describe('the station played by sight', () => {
  for (const size of [{ width: 390, height: 844 }, { width: 360, height: 800 }]) {
    test(`every treatment done from what the screen shows, at ${size.width} x ${size.height}`, { timeout: stationTimeoutMs + 60000 }, async () => {
      const { context, page, problems } = await phoneBrowser.openPhonePage(size);
      await page.goto(`${phoneBrowser.url}/index.html?level=0`);
      await waitForFirstFrame(page);
      const stats = await playStation(page, context, size);
      console.log(`# ${size.width} x ${size.height}: the station by sight, ${stats.strokes} touches, ${stats.looks} looks; ${stats.stages.join(', ')}`);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});
