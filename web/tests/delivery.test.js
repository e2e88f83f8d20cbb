// The build as the server sends it (make serve: Caddy with web/Caddyfile): compressed copies,
// content types, caching by name, and a settings file that never carries the collector's
// credentials.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { packagerOutput } from './builds.js';
import { distDir, startPhoneBrowser, waitForFirstFrame } from './phonePage.js';

let phoneBrowser;

before(async () => {
  phoneBrowser = await startPhoneBrowser();
});

after(async () => {
  await phoneBrowser?.close();
});

const shipped = () => readdirSync(distDir).filter((name) => !/\.(br|gz)$/.test(name));
const hashedName = /^[a-z0-9-]+\.[0-9a-f]{12}\.[a-z]+$/;

describe('the files of the build', () => {
  test('every shipped file has a .br and a .gz beside it holding the same bytes', () => {
    const names = shipped();
    for (const expected of ['index.html', 'sw.js', 'settings.json']) assert.ok(names.includes(expected), `${expected} in ${names}`);
    for (const name of names) {
      const original = readFileSync(path.join(distDir, name));
      assert.ok(brotliDecompressSync(readFileSync(path.join(distDir, `${name}.br`))).equals(original), `${name}.br`);
      assert.ok(gunzipSync(readFileSync(path.join(distDir, `${name}.gz`))).equals(original), `${name}.gz`);
    }
  });

  test('the large files are named by their content, and the page and the worker name them', () => {
    const names = shipped();
    const page = readFileSync(path.join(distDir, 'index.html'), 'utf8');
    const worker = readFileSync(path.join(distDir, 'sw.js'), 'utf8');
    for (const kind of [/^pawmend\..*\.wasm$/, /^pawmend\..*\.js$/, /^manifest\..*\.webmanifest$/, /^icon-192\..*\.png$/,
                        /^icon-512\..*\.png$/]) {
      const found = names.filter((name) => kind.test(name));
      assert.equal(found.length, 1, `${kind} in ${names}`);
      assert.match(found[0], hashedName);
      assert.ok(worker.includes(`"${found[0]}"`), `sw.js keeps ${found[0]}`);
      if (!/icon-512/.test(found[0])) assert.ok(page.includes(found[0]), `index.html names ${found[0]}`);
    }
    const manifest = JSON.parse(readFileSync(path.join(distDir, names.find((n) => n.startsWith('manifest.'))), 'utf8'));
    assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
    for (const icon of manifest.icons) assert.ok(names.includes(icon.src), icon.src);
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.orientation, 'portrait');
    assert.ok(manifest.name && manifest.short_name && manifest.theme_color && manifest.background_color);
  });

  test('the icons are PNG pictures of their size', () => {
    for (const size of [192, 512]) {
      const png = readFileSync(path.join(distDir, shipped().find((n) => n.startsWith(`icon-${size}.`))));
      assert.equal(png.subarray(1, 4).toString(), 'PNG');
      assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size]);
    }
  });
});

describe('the server', () => {
  test('sends the wasm to Chromium brotli-compressed as application/wasm, and caches by name', async () => {
    const { context, page } = await phoneBrowser.openPhonePage();
    const responses = new Map();
    page.on('response', (response) => responses.set(new URL(response.url()).pathname, response));
    await page.goto(`${phoneBrowser.url}/index.html`);
    await waitForFirstFrame(page);
    const headers = async (pathname) => {
      const response = responses.get(pathname);
      assert.ok(response, `${pathname} was requested: ${[...responses.keys()]}`);
      return response.allHeaders();
    };
    const wasm = [...responses.keys()].find((name) => name.endsWith('.wasm'));
    const loader = [...responses.keys()].find((name) => /pawmend\.[0-9a-f]+\.js$/.test(name));
    for (const file of [wasm, loader]) {
      const h = await headers(file);
      assert.equal(h['content-encoding'], 'br', file);
      assert.match(h['cache-control'], /max-age=31536000/, file);
      assert.match(h['cache-control'], /immutable/, file);
      assert.match(h.vary, /Accept-Encoding/i, file);
    }
    assert.equal((await headers(wasm))['content-type'], 'application/wasm');
    for (const file of ['/index.html', '/settings.json']) assert.equal((await headers(file))['cache-control'], 'no-cache', file);
    await context.close();

    // Without brotli, gzip; the service worker and the manifest with their own types and caching.
    const answer = async (name, encoding) => fetch(`${phoneBrowser.url}/${name}`, { headers: { 'Accept-Encoding': encoding } });
    const gz = await answer(path.basename(wasm), 'gzip');
    assert.equal(gz.headers.get('content-encoding'), 'gzip');
    const worker = await answer('sw.js', 'br');
    assert.equal(worker.headers.get('cache-control'), 'no-cache');
    assert.match(worker.headers.get('content-type'), /javascript/);
    const manifest = shipped().find((n) => n.startsWith('manifest.'));
    assert.equal((await answer(manifest, 'br')).headers.get('content-type'), 'application/manifest+json');
  });
});

describe('make web', () => {
  // The address is a secret: the refusal says why without quoting it.
  test('refuses settings whose collector address carries a user or a password, without printing it', () => {
    const folder = mkdtempSync(path.join(tmpdir(), 'pawmend-settings-'));
    try {
      const cases = [
        ['http://writer:s3cret-Word@127.0.0.1:8123/?query=INSERT', true],
        ['http://writer@collector.example/', true],
        ['//writer:s3cret-Word@collector.example/', true],
        ['/events', false],
        ['http://127.0.0.1:8123/?query=INSERT', false],
      ];
      for (const [collectorUrl, refused] of cases) {
        const file = path.join(folder, 'settings.json');
        writeFileSync(file, JSON.stringify({ analytics: { collectorUrl } }));
        const { status, output, wrote } = packagerOutput(file);
        if (!refused) {
          assert.doesNotMatch(output, /carries a user or a password/, collectorUrl);
          continue;
        }
        assert.notEqual(status, 0, collectorUrl);
        assert.equal(wrote, false, 'nothing is laid out');
        assert.match(output, /collectorUrl carries a user or a password/);
        assert.match(output, /\/events/, 'says what to do instead');
        assert.doesNotMatch(output, /s3cret|writer/, 'the credentials are not printed');
      }
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });
});
