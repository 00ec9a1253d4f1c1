// Serves the browser site until stopped: node web/serve.mjs SITE_FOLDER HOST PORT
import { serveFolder } from './server.mjs';

const [folder, host, portText] = process.argv.slice(2);
const port = Number(portText);
if (!folder || !host || !Number.isInteger(port) || port < 0 || port > 65535) {
  console.error('usage: node web/serve.mjs SITE_FOLDER HOST PORT');
  process.exit(2);
}
try {
  await serveFolder(folder, port, host);
} catch (e) {
  const why = e.code === 'EADDRINUSE' ? `port ${port} is already in use (pick another with --port N)`
            : e.code === 'EADDRNOTAVAIL' ? `${host} is not an address of this machine`
            : e.code === 'EACCES' ? `port ${port} needs more rights than this user has (pick one above 1023)`
            : e.code === 'ENOENT' ? `the site folder ${folder} does not exist`
            : e.message;
  console.error(`serve-web: cannot serve on ${host}:${port}: ${why}`);
  process.exit(1);
}
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(0));
