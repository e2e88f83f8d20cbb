// The web build served as `make serve` serves it: scripts/serve.sh --no-build (Caddy with
// web/Caddyfile) on the loopback interface, on a free port, for one test file or the frame-rate
// script. `collectorUrl` turns on the events' forwarding to a collector (PAWMEND_COLLECTOR_URL).
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const serveScript = path.join(here, '..', '..', 'scripts', 'serve.sh');
const startTimeoutMs = 15000;

// A port nothing listens on now; a server is started on it, and another is tried if it was
// taken in between.
export function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function answers(url) {
  try {
    await fetch(url, { method: 'HEAD' });
    return true;
  } catch {
    return false;
  }
}

async function startOnce(folder, collectorUrl) {
  const port = await freePort();
  const env = { ...process.env, PAWMEND_SERVE_PORT: String(port), PAWMEND_SERVE_HOST: '127.0.0.1',
                PAWMEND_DIST: folder, PAWMEND_COLLECTOR_URL: collectorUrl ?? '' };
  delete env.PAWMEND_COLLECTOR_URL_FILE;
  const child = spawn(serveScript, ['--no-build'], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  let output = '';
  child.stdout.on('data', (data) => { output += data; });
  child.stderr.on('data', (data) => { output += data; });
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  let gone = false;
  exited.then(() => { gone = true; });
  const url = `http://127.0.0.1:${port}`;
  const deadline = Date.now() + startTimeoutMs;
  while (!gone && !await answers(url)) {
    if (Date.now() > deadline) {
      child.kill('SIGKILL');
      throw new Error(`the server did not answer within ${startTimeoutMs / 1000} s:\n${output}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  if (gone) return { taken: /address already in use/.test(output), output };
  return {
    url,
    output: () => output,
    close: async () => {
      if (!gone) child.kill('SIGTERM');
      await exited;
    },
  };
}

export async function serveWithCaddy(folder, { collectorUrl } = {}) {
  for (let attempt = 0; attempt < 5; ++attempt) {
    const server = await startOnce(path.resolve(folder), collectorUrl);
    if (server.url) return server;
    if (!server.taken) throw new Error(`the server did not start:\n${server.output}`);
  }
  throw new Error('no free port for the server after 5 tries');
}
