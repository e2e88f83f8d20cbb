// Frames per second of the browser build in Debian's Chromium (WebGL2 on SwiftShader, a CPU
// stand-in for a weak phone GPU): a scar, a rope and a decal level on a 390 x 844 phone at device
// pixel ratio 1, 2 and 3, all measured in one run and printed as one table.
//
//   node web/bench/frameRate.js [--seconds S] [--warmup S] [--rounds N] [--ratios 1,2,3]
//                               [--levels 0,1,2] [--strokes]
//
// Each case is a fresh phone page at ?level=N; after `--warmup` seconds the frames drawn in the
// next `--seconds` are counted. Rounds go through every case in turn, so a machine that slows
// down or speeds up during the run touches every case alike; the table shows each case's median
// round and the range over the rounds. `--strokes` drags a finger over the level's targets (the program's touch guide) while
// it measures, so the table shows the frame rate of play rather than of an idle screen.
// Serves PAWMEND_WEB_DIST (default web/dist; build it with `make web`).
import { hook, phone, startPhoneBrowser, waitForFirstFrame } from '../tests/phonePage.js';
import { measureFrames, sceneView, strokeUntil } from './frames.js';

const kinds = ['scar', 'rope', 'decal'];

function parseArguments(argv) {
  const options = { seconds: 5, warmup: 3, rounds: 2, ratios: [1, 2, 3], levels: [0, 1, 2], strokes: false };
  for (let i = 0; i < argv.length; ++i) {
    const name = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${name} needs a value`);
      return argv[++i];
    };
    const numbers = (text) => text.split(',').map(Number);
    if (name === '--seconds') options.seconds = Number(value());
    else if (name === '--warmup') options.warmup = Number(value());
    else if (name === '--rounds') options.rounds = Number(value());
    else if (name === '--ratios') options.ratios = numbers(value());
    else if (name === '--levels') options.levels = numbers(value());
    else if (name === '--strokes') options.strokes = true;
    else throw new Error(`unknown option ${name}`);
  }
  const positive = (x) => Number.isFinite(x) && x > 0;
  if (![options.seconds, options.rounds, ...options.ratios].every(positive) || !(options.warmup >= 0) ||
      !options.levels.every((level) => Number.isInteger(level) && level >= 0))
    throw new Error('seconds, rounds and ratios must be positive numbers, levels whole numbers from 0 up');
  return options;
}

async function measureCase(phoneBrowser, level, ratio, options) {
  const { context, page, problems } = await phoneBrowser.openPhonePage({ scale: ratio });
  try {
    await page.goto(`${phoneBrowser.url}/index.html?level=${level}`);
    await waitForFirstFrame(page);
    let stopped = false;
    let strokes = Promise.resolve();
    if (options.strokes) {
      await hook(page, 'pawmend_guide_start');
      strokes = strokeUntil(page, await context.newCDPSession(page), () => stopped);
    }
    await page.waitForTimeout(options.warmup * 1000);
    const result = await measureFrames(page, options.seconds * 1000);
    result.sceneView = await sceneView(page);
    stopped = true;
    await strokes;
    if (problems.length > 0) throw new Error(`level ${level} at ratio ${ratio}: ${problems.join('; ')}`);
    return { fps: (result.frames * 1000) / result.ms, ...result };
  } finally {
    await context.close();
  }
}

// The round with the median frame rate, and the lowest and highest frame rates.
function summary(results) {
  const sorted = results.slice().sort((a, b) => a.fps - b.fps);
  return { median: sorted[Math.floor((sorted.length - 1) / 2)], low: sorted[0].fps, high: sorted.at(-1).fps };
}

function printTable(options, resultsByCase) {
  const ratioColumns = options.ratios.map((ratio) => `ratio ${ratio}`);
  const last = options.ratios.at(-1);
  const header = ['scene', ...ratioColumns, `${last} / ${options.ratios[0]}`];
  const rows = options.levels.map((level) => {
    const cells = options.ratios.map((ratio) => {
      const { median: r, low, high } = summary(resultsByCase.get(`${level}@${ratio}`));
      const range = options.rounds > 1 ? ` [${low.toFixed(0)}-${high.toFixed(0)}]` : '';
      const view = r.sceneView.pixels > 0
        ? `, 3D ${(r.sceneView.pixels / 1e6).toFixed(2)} MP${r.sceneView.samples > 1 ? ` x${r.sceneView.samples}` : ''}` : '';
      return `${r.fps.toFixed(1)} fps${range} (p90 ${r.p90Ms.toFixed(1)} ms${view})`;
    });
    const fpsAt = (ratio) => summary(resultsByCase.get(`${level}@${ratio}`)).median.fps;
    const share = fpsAt(last) / fpsAt(options.ratios[0]);
    return [`level ${level} (${kinds[level % 3]})`, ...cells, share.toFixed(2)];
  });
  const widths = header.map((title, column) => Math.max(title.length, ...rows.map((row) => row[column].length)));
  const line = (cells) => `| ${cells.map((cell, column) => cell.padEnd(widths[column])).join(' | ')} |`;
  console.log(line(header));
  console.log(`|${widths.map((w) => '-'.repeat(w + 2)).join('|')}|`);
  for (const row of rows) console.log(line(row));
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  // Chromium refuses its sandbox to root; anyone else keeps it.
  const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  const phoneBrowser = await startPhoneBrowser({ chromiumSandbox: !isRoot });
  const resultsByCase = new Map();
  try {
    console.log(`# ${phone.width} x ${phone.height} CSS px, ${options.rounds} round(s) of ${options.seconds} s after ` +
                `${options.warmup} s${options.strokes ? ', stroking by touch' : ', idle'}`);
    for (let round = 1; round <= options.rounds; ++round) {
      for (const level of options.levels) {
        for (const ratio of options.ratios) {
          const result = await measureCase(phoneBrowser, level, ratio, options);
          console.log(`# round ${round}: level ${level} at ratio ${ratio}: ${result.fps.toFixed(1)} fps, ` +
                      `p90 frame ${result.p90Ms.toFixed(1)} ms, 3D view ${result.sceneView.pixels} px ` +
                      `x${result.sceneView.samples}`);
          const key = `${level}@${ratio}`;
          resultsByCase.set(key, [...(resultsByCase.get(key) ?? []), result]);
        }
      }
    }
  } finally {
    await phoneBrowser.close();
  }
  printTable(options, resultsByCase);
}

main().catch((error) => {
  console.error(`frameRate: ${error.message}`);
  process.exit(1);
});
