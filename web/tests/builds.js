// Deployments for the tests to serve: a copy of the web build with settings of its own, and a
// new build of the same program laid out by the build's own packager (web/cmake/package_web.py)
// into the same folder, as a deployment would replace the old.
//   PAWMEND_WEB_PROGRAM  Emscripten's output the packager reads (default build/web/program)
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, gzipSync } from 'node:zlib';
import { distDir } from './phonePage.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.join(here, '..', '..');
const programDir = process.env.PAWMEND_WEB_PROGRAM ?? path.join(root, 'build', 'web', 'program');

// Writes `name` into `folder` with its .br and .gz copies.
export function writeShipped(folder, name, text) {
  const file = path.join(folder, name);
  writeFileSync(file, text);
  writeFileSync(`${file}.br`, brotliCompressSync(Buffer.from(text)));
  writeFileSync(`${file}.gz`, gzipSync(Buffer.from(text)));
}

// A copy of the web build in a temporary folder; `settings` (an object) replaces its settings.json.
export function copyOfBuild({ settings } = {}) {
  const folder = mkdtempSync(path.join(tmpdir(), 'pawmend-dist-'));
  cpSync(distDir, folder, { recursive: true });
  if (settings) writeShipped(folder, 'settings.json', JSON.stringify(settings));
  return { folder, remove: () => rmSync(folder, { recursive: true, force: true }) };
}

// The packager's command line, with a copy of the drawn icons (drawing them takes seconds).
function packagerArguments(settingsFile, out, icons) {
  try {
    cpSync(path.join(root, 'build', 'web', 'icons'), icons, { recursive: true });
  } catch {
    // drawn afresh
  }
  return [path.join(root, 'web', 'cmake', 'package_web.py'), '--program', programDir, '--web', path.join(root, 'web'),
          '--settings', settingsFile, '--icons', icons, '--out', out];
}

// Lays out a build of the program into `folder` with the packager, replacing what is there;
// `note` makes it another build of the same program. Returns the build's id.
export function layOutBuild(folder, { note = '', settingsFile = path.join(root, 'web', 'settings.json') } = {}) {
  const icons = mkdtempSync(path.join(tmpdir(), 'pawmend-icons-'));
  try {
    const output = execFileSync('python3', [...packagerArguments(settingsFile, folder, icons),
                                            ...(note ? ['--note', note] : [])], { encoding: 'utf8' });
    return /build ([0-9a-f]+)/.exec(output)[1];
  } finally {
    rmSync(icons, { recursive: true, force: true });
  }
}

// Runs the packager on a settings file: its exit status, what it printed and whether it laid
// anything out (the refusal test).
export function packagerOutput(settingsFile) {
  const out = mkdtempSync(path.join(tmpdir(), 'pawmend-packaged-'));
  const dist = path.join(out, 'dist');
  try {
    const output = execFileSync('python3', packagerArguments(settingsFile, dist, path.join(out, 'icons')),
                                { encoding: 'utf8', stdio: 'pipe' });
    return { status: 0, output, wrote: readdirSync(out).includes('dist') };
  } catch (error) {
    return { status: error.status, output: `${error.stdout}${error.stderr}`, wrote: readdirSync(out).includes('dist') };
  } finally {
    rmSync(out, { recursive: true, force: true });
  }
}
