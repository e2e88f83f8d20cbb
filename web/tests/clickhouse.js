// A column store for the browser tests: Debian's clickhouse-server in a temporary folder on free
// loopback ports, with two users of random passwords, "pawmend_admin" (the test's own queries) and
// "pawmend_writer" (the one the server's event forwarding uses), and the shipped events table
// (config/clickhouse/events.sql). Stopped by its own process id. (The shell tests have theirs in
// tests/integration/clickhouse.sh; this one also sets up the users with passwords.)
import { spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { freePort } from './caddyServer.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const eventsTable = readFileSync(path.join(here, '..', '..', 'config', 'clickhouse', 'events.sql'), 'utf8');
const serverProgram = ['/usr/sbin/clickhouse-server', '/usr/bin/clickhouse-server'].find((p) => existsSync(p));

// Why the server cannot run here, or null: its build needs SSE 4.2.
export function clickhouseMissing() {
  if (!serverProgram) return 'clickhouse-server is not installed (scripts/install-deps.sh installs it)';
  if (!/\bsse4_2\b/.test(readFileSync('/proc/cpuinfo', 'utf8'))) return 'clickhouse-server needs a processor with SSE 4.2';
  return null;
}

const user = (name, password) => `<${name}><password>${password}</password><networks><ip>127.0.0.1</ip><ip>::1</ip></networks>` +
                                 `<profile>default</profile><quota>default</quota></${name}>`;

async function startOnce(dir, passwords) {
  const [httpPort, tcpPort] = [await freePort(), await freePort()];
  mkdirSync(path.join(dir, 'data'), { recursive: true });
  mkdirSync(path.join(dir, 'tmp'), { recursive: true });
  writeFileSync(path.join(dir, 'users.xml'), `<?xml version="1.0"?><yandex><profiles><default></default></profiles>
<users>${user('pawmend_admin', passwords.admin)}${user('pawmend_writer', passwords.writer)}</users>
<quotas><default><interval><duration>3600</duration><queries>0</queries><errors>0</errors><result_rows>0</result_rows>
<read_rows>0</read_rows><execution_time>0</execution_time></interval></default></quotas></yandex>`);
  writeFileSync(path.join(dir, 'config.xml'), `<?xml version="1.0"?><yandex>
<logger><level>warning</level><log>${dir}/server.log</log><errorlog>${dir}/error.log</errorlog><console>0</console></logger>
<http_port>${httpPort}</http_port><tcp_port>${tcpPort}</tcp_port><listen_host>127.0.0.1</listen_host>
<path>${dir}/data/</path><tmp_path>${dir}/tmp/</tmp_path><users_config>${dir}/users.xml</users_config>
<mark_cache_size>67108864</mark_cache_size><default_profile>default</default_profile>
<default_database>default</default_database></yandex>`);
  const child = spawn(serverProgram, [`--config-file=${dir}/config.xml`], { stdio: 'ignore' });
  let exited = false;
  child.on('exit', () => { exited = true; });
  const url = `http://127.0.0.1:${httpPort}`;
  for (let i = 0; i < 300 && !exited; ++i) {
    try {
      if ((await (await fetch(`${url}/ping`)).text()).startsWith('Ok')) return { child, url };
    } catch {
      // not listening yet
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  child.kill('SIGKILL');
  return null;
}

export async function startClickhouse() {
  const dir = mkdtempSync(path.join(tmpdir(), 'pawmend-clickhouse-'));
  const passwords = { admin: randomBytes(12).toString('hex'), writer: randomBytes(12).toString('hex') };
  let server = null;
  for (let attempt = 0; attempt < 3 && !server; ++attempt) server = await startOnce(dir, passwords);
  if (!server) {
    const log = existsSync(path.join(dir, 'error.log')) ? readFileSync(path.join(dir, 'error.log'), 'utf8') : '';
    rmSync(dir, { recursive: true, force: true });
    throw new Error(`clickhouse-server did not start:\n${log}`);
  }
  const basic = (name, password) => `Basic ${Buffer.from(`${name}:${password}`).toString('base64')}`;
  // The test's own query as the admin; the reply's text, or an error with its status.
  async function query(sql) {
    const response = await fetch(`${server.url}/`, { method: 'POST', body: sql,
                                                     headers: { Authorization: basic('pawmend_admin', passwords.admin) } });
    const text = await response.text();
    if (!response.ok) throw new Error(`${response.status}: ${text}`);
    return text;
  }
  await query(eventsTable);
  return {
    url: server.url,
    query,
    // The insert the server forwards to (docs/analytics.md's), with the writer's credentials (a
    // secret of the server's).
    writerInsertUrl: `http://pawmend_writer:${passwords.writer}@${server.url.slice('http://'.length)}` +
                     '/?query=INSERT INTO events FORMAT CSV&format_csv_delimiter=%01',
    writerPassword: passwords.writer,
    stop: async () => {
      if (server.child.exitCode === null && server.child.signalCode === null) {
        const gone = new Promise((resolve) => server.child.on('exit', resolve));
        server.child.kill('SIGTERM');
        const timer = setTimeout(() => server.child.kill('SIGKILL'), 5000);
        await gone;
        clearTimeout(timer);
      }
      rmSync(dir, { recursive: true, force: true });
    },
  };
}
