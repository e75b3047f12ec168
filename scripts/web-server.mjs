// Serves the web bundle (build/web) over HTTP: node scripts/web-server.mjs DIR [--host H] [--port P].
// Files of DIR only (GET and HEAD), with the types browsers need for WebAssembly, and no
// caching, so a rebuilt bundle is what the next reload gets. Port 0 picks a free one;
// the first line printed is the address.
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import path from 'node:path';

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

// The file under root that a request path names, or null when it names none (outside
// root, a folder without index.html, an encoding that does not decode).
export async function resolveFile(root, requestPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(requestPath.split('?')[0]);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const full = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  if (full !== root && !full.startsWith(root + path.sep)) return null;
  try {
    const stat = await fs.stat(full);
    if (stat.isDirectory()) return resolveFile(root, path.posix.join(decoded, 'index.html'));
    return stat.isFile() ? full : null;
  } catch {
    return null;
  }
}

export function serve(folder, { host = '127.0.0.1', port = 0 } = {}) {
  const root = path.resolve(folder);
  const server = createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const file = await resolveFile(root, request.url || '/');
    if (!file) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const stat = await fs.stat(file);
    response.writeHead(200, {
      'Content-Type': Types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': stat.size,
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    });
    if (request.method === 'HEAD') response.end();
    else createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

function argument(args, name, fallback) {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const folder = args[0];
  const host = argument(args, '--host', '127.0.0.1');
  const port = Number(argument(args, '--port', '8080'));
  if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node scripts/web-server.mjs DIR [--host ADDR] [--port 0..65535]');
    process.exit(2);
  }
  serve(folder, { host, port }).then(
    (server) => {
      const address = server.address();
      const shown = address.family === 'IPv6' ? `[${address.address}]` : address.address;
      console.log(`http://${shown}:${address.port}/`);
    },
    (error) => {
      console.error(`scripts/web-server.mjs: cannot listen on ${host}:${port}: ${error.message}`);
      process.exit(1);
    },
  );
}
