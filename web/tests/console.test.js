// The game's log on the browser's console: each line at its own level.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { firstFrameTimeoutMs, startPhoneBrowser, waitForFirstFrame } from './phonePage.js';

let phoneBrowser;

before(async () => {
  phoneBrowser = await startPhoneBrowser();
});

after(async () => {
  await phoneBrowser?.close();
});

// Opens the page at `query` and gathers its console lines as { type, text, program } until
// `ready` holds; `program` says whether the line came from the program (pawmend.HASH.js) rather than
// from the browser itself.
async function consoleLines(query, { ready = waitForFirstFrame, beforeLoad } = {}) {
  const { context, page } = await phoneBrowser.openPhonePage();
  const lines = [];
  page.on('console', (message) => lines.push({ type: message.type(), text: message.text(),
                                                program: /\/pawmend\.[0-9a-f]+\.js$/.test(message.location().url) }));
  if (beforeLoad) await beforeLoad(page);
  await page.goto(`${phoneBrowser.url}/index.html${query}`);
  await ready(page);
  await context.close();
  return lines;
}

// The level of the one line containing `fragment`.
function levelOf(lines, fragment) {
  const found = lines.filter((line) => line.text.includes(fragment));
  assert.equal(found.length, 1, `one console line with "${fragment}" in:\n${lines.map((l) => `${l.type}: ${l.text}`).join('\n')}`);
  return found[0].type;
}

describe('the console', () => {
  test('an info line is console info and no line of a normal start is a warning or an error', async () => {
    const lines = await consoleLines('');
    assert.equal(levelOf(lines, 'scene "clinic" loaded from /scenes/clinic.json'), 'info');
    const loud = lines.filter((line) => line.program && (line.type === 'warning' || line.type === 'error'));
    assert.deepEqual(loud, []);
  });

  test('a warning is a console warning', async () => {
    // A page that may not use localStorage (storage turned off): the store says so once.
    const lines = await consoleLines('', {
      beforeLoad: (page) => page.addInitScript(() => {
        Object.defineProperty(window, 'localStorage', { get() { throw new Error('storage is off'); } });
      }),
    });
    assert.equal(levelOf(lines, 'localStorage is not available'), 'warning');
  });

  test('an error is a console error', async () => {
    const lines = await consoleLines('?scene=nowhere', {
      ready: (page) => page.waitForFunction(() => window.pawmendStartProblem !== undefined, null,
                                            { timeout: firstFrameTimeoutMs }),
    });
    assert.equal(levelOf(lines, 'no scene "nowhere"'), 'error');
  });
});
