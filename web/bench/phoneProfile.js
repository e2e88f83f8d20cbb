// The browser build on the phone that web-performance audits emulate, served as `make serve`
// serves it (Caddy, web/Caddyfile): the CPU 4x slower (CDP Emulation.setCPUThrottlingRate), the
// network at 150 ms round trip, 1.6 Mbit/s down and 750 kbit/s up
// (Network.emulateNetworkConditions), 390 x 844 CSS px at pixel ratio 3, in Debian's Chromium
// (WebGL2 on SwiftShader, a CPU stand-in for a weak phone GPU). Prints two tables:
// - the start: the page's own first-frame mark (window.pawmendFirstFrameMs, ms from navigation
//   start) on a first visit, a return visit (the service worker's copy, the HTTP cache warm) and
//   an offline return with the HTTP cache emptied, and what the first visit's time went to (the
//   page's performance marks: wasm downloaded, compiled, instantiated, main started and
//   returned);
// - frames per second per scene (scar, rope, decal, station, tailor), idle and while a finger
//   strokes the scene's targets (the program's touch guide), under the same CPU slowdown.
//
//   node web/bench/phoneProfile.js [--rounds N] [--seconds S] [--warmup S] [--scenes scar,rope,...]
//                                  [--no-start] [--no-fps] [--ratio R]
//
// Serves PAWMEND_WEB_DIST (default web/dist; build it with `make web`). Not part of `make test`:
// its numbers depend on the machine and on what else runs on it.
import { phone, startPhoneBrowser, waitForFirstFrame, hook } from '../tests/phonePage.js';
import { measureFrames, sceneView, strokeUntil } from './frames.js';

const profile = { cpuSlowdown: 4, latencyMs: 150, downBitsPerSecond: 1.6e6, upBitsPerSecond: 750e3, ratio: 3 };
const sceneQueries = { scar: '?level=0', rope: '?level=1', decal: '?level=2', station: '?scene=station',
                       tailor: '?scene=tailor' };

function parseArguments(argv) {
  const options = { rounds: 3, seconds: 5, warmup: 3, scenes: Object.keys(sceneQueries), start: true, fps: true };
  for (let i = 0; i < argv.length; ++i) {
    const name = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${name} needs a value`);
      return argv[++i];
    };
    if (name === '--rounds') options.rounds = Number(value());
    else if (name === '--seconds') options.seconds = Number(value());
    else if (name === '--warmup') options.warmup = Number(value());
    else if (name === '--scenes') options.scenes = value().split(',');
    else if (name === '--no-start') options.start = false;
    else if (name === '--no-fps') options.fps = false;
    else if (name === '--ratio') profile.ratio = Number(value());
    else throw new Error(`unknown option ${name}`);
  }
  const unknown = options.scenes.filter((scene) => !(scene in sceneQueries));
  if (unknown.length > 0) throw new Error(`unknown scenes ${unknown.join(', ')} (known: ${Object.keys(sceneQueries).join(', ')})`);
  if (![options.rounds, options.seconds, profile.ratio].every((x) => Number.isFinite(x) && x > 0) || !(options.warmup >= 0))
    throw new Error('rounds, seconds and the ratio must be positive numbers, warmup a number from 0 up');
  return options;
}

// A new tab of the context with the phone's CPU and network.
async function phoneTab(context, { offline = false, network = true } = {}) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: profile.cpuSlowdown });
  if (network) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline, latency: profile.latencyMs, downloadThroughput: profile.downBitsPerSecond / 8,
      uploadThroughput: profile.upBitsPerSecond / 8,
    });
  }
  return { page, cdp };
}

// The first frame and the marks of the start, in ms from navigation start.
async function startTimes(page) {
  const firstFrame = await waitForFirstFrame(page);
  return page.evaluate((firstFrame) => {
    const marks = Object.fromEntries(performance.getEntriesByType('mark')
      .filter((mark) => mark.name.startsWith('pawmend-')).map((mark) => [mark.name.slice(8), mark.startTime]));
    const wasm = performance.getEntriesByType('resource').find((entry) => /\.wasm$/.test(entry.name));
    const navigation = performance.getEntriesByType('navigation')[0];
    return { firstFrame, marks, pageArrived: navigation?.responseEnd ?? 0,
             wasmStart: wasm?.requestStart ?? 0, wasmEnd: wasm?.responseEnd ?? 0, wasmBytes: wasm?.transferSize ?? 0,
             fromWorker: (navigation?.workerStart ?? 0) > 0 };
  }, firstFrame);
}

async function startRound(phoneBrowser) {
  const context = await phoneBrowser.browser.newContext({
    viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: profile.ratio, hasTouch: true,
    isMobile: true, serviceWorkers: 'allow',
  });
  try {
    const url = `${phoneBrowser.url}/index.html`;
    const first = await phoneTab(context);
    await first.page.goto(url);
    const firstVisit = await startTimes(first.page);
    // The service worker takes the build once the first frame is drawn.
    await first.page.evaluate(() => navigator.serviceWorker.ready);
    await first.page.close();

    const second = await phoneTab(context);
    await second.page.goto(url);
    const returnVisit = await startTimes(second.page);
    await second.page.close();

    const third = await phoneTab(context, { offline: true });
    await third.cdp.send('Network.clearBrowserCache');
    await third.page.goto(url);
    const offline = await startTimes(third.page);
    await third.page.close();
    return { firstVisit, returnVisit, offline };
  } finally {
    await context.close();
  }
}

async function fpsCase(phoneBrowser, scene, stroking, options) {
  const { context, page } = await phoneBrowser.openPhonePage({ scale: profile.ratio });
  try {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: profile.cpuSlowdown });
    await page.goto(`${phoneBrowser.url}/index.html${sceneQueries[scene]}`);
    await waitForFirstFrame(page);
    let stopped = false;
    let strokes = Promise.resolve();
    if (stroking) {
      await hook(page, 'pawmend_guide_start');
      strokes = strokeUntil(page, cdp, () => stopped);
    }
    await page.waitForTimeout(options.warmup * 1000);
    const result = await measureFrames(page, options.seconds * 1000);
    result.sceneView = await sceneView(page);
    stopped = true;
    await strokes;
    return { fps: (result.frames * 1000) / result.ms, ...result };
  } finally {
    await context.close();
  }
}

const median = (values) => {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) / 2)];
};
const ms = (value) => `${Math.round(value)} ms`;

function table(header, rows) {
  const widths = header.map((title, column) => Math.max(title.length, ...rows.map((row) => String(row[column]).length)));
  const line = (cells) => `| ${cells.map((cell, column) => String(cell).padEnd(widths[column])).join(' | ')} |`;
  console.log(line(header));
  console.log(`|${widths.map((w) => '-'.repeat(w + 2)).join('|')}|`);
  for (const row of rows) console.log(line(row));
}

function printStart(rounds) {
  const visits = [['first visit', 'firstVisit', 2500], ['return visit', 'returnVisit', 500],
                  ['offline, HTTP cache emptied', 'offline', 500]];
  console.log('\nFirst frame (window.pawmendFirstFrameMs), median and range over the rounds:');
  table(['visit', 'first frame', 'range', 'goal', 'from the service worker'], visits.map(([title, key, goal]) => {
    const values = rounds.map((round) => round[key].firstFrame);
    return [title, ms(median(values)), `${ms(Math.min(...values))} - ${ms(Math.max(...values))}`, `<= ${goal} ms`,
            rounds.every((round) => round[key].fromWorker) ? 'yes' : 'no'];
  }));
  console.log('\nWhat the time goes to (medians, ms from navigation start; in brackets, since the step before):');
  const steps = [
    ['page arrived', (r) => r.pageArrived],
    ['wasm request sent', (r) => r.wasmStart],
    ['loader (pawmend.js) arrived', (r) => r.marks['loader-arrived'] ?? 0],
    ['wasm downloaded', (r) => r.marks['wasm-arrived'] ?? r.wasmEnd],
    ['wasm compiled (streamed while downloading)', (r) => r.marks.compiled ?? 0],
    ['instantiated', (r) => r.marks.instantiated ?? 0],
    ['main started', (r) => r.marks['main-started'] ?? 0],
    ['main returned (settings, store, renderer, first scene)', (r) => r.marks['main-returned'] ?? 0],
    ['first frame drawn', (r) => r.firstFrame],
  ];
  table(['step', ...visits.map(([title]) => title)], steps.map(([title, pick], i) => [title, ...visits.map(([, key]) => {
    const at = (step) => median(rounds.map((round) => steps[step][1](round[key])));
    return i === 0 ? ms(at(i)) : `${ms(at(i))} (${ms(at(i) - at(i - 1))})`;
  })]));
  console.log(`wasm transferred: ${Math.round(median(rounds.map((r) => r.firstVisit.wasmBytes)) / 1024)} KB`);
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  const phoneBrowser = await startPhoneBrowser({ chromiumSandbox: !isRoot });
  try {
    console.log(`# ${phone.width} x ${phone.height} CSS px at pixel ratio ${profile.ratio}, CPU ${profile.cpuSlowdown}x slower, ` +
                `${profile.latencyMs} ms round trip, ${profile.downBitsPerSecond / 1e6} Mbit/s down, ` +
                `${profile.upBitsPerSecond / 1e3} kbit/s up`);
    if (options.start) {
      const rounds = [];
      for (let round = 1; round <= options.rounds; ++round) {
        const result = await startRound(phoneBrowser);
        console.log(`# start round ${round}: first visit ${ms(result.firstVisit.firstFrame)}, return ` +
                    `${ms(result.returnVisit.firstFrame)}, offline ${ms(result.offline.firstFrame)}`);
        rounds.push(result);
      }
      printStart(rounds);
    }
    if (options.fps) {
      const rows = [];
      for (const scene of options.scenes) {
        const cells = [scene];
        for (const stroking of [false, true]) {
          const results = [];
          for (let round = 1; round <= options.rounds; ++round) results.push(await fpsCase(phoneBrowser, scene, stroking, options));
          const fps = results.map((r) => r.fps);
          const middle = results.find((r) => r.fps === median(fps));
          const view = middle.sceneView.pixels > 0 ? `, 3D ${(middle.sceneView.pixels / 1e6).toFixed(2)} MP` +
                       `${middle.sceneView.samples > 1 ? ` x${middle.sceneView.samples}` : ''}` : '';
          cells.push(`${median(fps).toFixed(1)} [${Math.min(...fps).toFixed(0)}-${Math.max(...fps).toFixed(0)}] ` +
                     `(p90 ${middle.p90Ms.toFixed(1)} ms${view})`);
          console.log(`# ${scene} ${stroking ? 'stroking' : 'idle'}: ${fps.map((f) => f.toFixed(1)).join(', ')} fps`);
        }
        rows.push(cells);
      }
      console.log(`\nFrames per second (goal >= 50), median [range] over ${options.rounds} round(s) of ${options.seconds} s:`);
      table(['scene', 'idle', 'stroking'], rows);
    }
  } finally {
    await phoneBrowser.close();
  }
}

main().catch((error) => {
  console.error(`phoneProfile: ${error.message}`);
  process.exit(1);
});
