// Plays the browser build once in headless Chromium with the game's options,
// as the native program would be run:
//   node page_run.mjs PAGE_DIR [OPTIONS...]
// e.g. node tests/web/page_run.mjs build-web --seed 7 --autopilot --fps60
//        --frames 33000 --input f12.txt --timing web.timing
// The file named by --input is copied from here into the page's memory
// before the game starts; those named by --timing and --trace are written
// there and copied here once the game has ended (/dev/stdout stays the
// browser's console, printed here). Prints the page's WebGL renderer;
// exits with the game's status.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {launchBrowser, playPage, serve} from './page.mjs';

const SOURCE_DIR = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const SECONDS = 3600;  // the longest run waited for
const COPIED_IN = ['--input'];
const COPIED_OUT = ['--timing', '--trace'];
const CONSOLE = new Set(['/dev/stdout', '/dev/stderr']);

// The options with each host file named by COPIED_IN or COPIED_OUT replaced
// by a file of the page's memory: {options, into, out: {page path: host path}}.
function pageOptions(options) {
  const into = {}, out = {}, given = [];
  for (let i = 0; i < options.length; i++) {
    const [name, inline] = options[i].split(/=(.*)/s);
    if (!COPIED_IN.includes(name) && !COPIED_OUT.includes(name)) {
      given.push(options[i]);
      continue;
    }
    const value = inline ?? options[++i];
    if (value === undefined) throw new Error(`${name} needs a file`);
    let file = value;
    if (!CONSOLE.has(value)) {
      file = `/tmp/page-run${name.slice(1)}`;
      if (COPIED_IN.includes(name)) into[file] = fs.readFileSync(value, 'utf8');
      else out[file] = value;
    }
    given.push(`${name}=${file}`);
  }
  return {options: given, into, out};
}

async function main() {
  const [pageDir, ...gameOptions] = process.argv.slice(2);
  if (!pageDir) {
    console.error('usage: node page_run.mjs PAGE_DIR [OPTIONS...]');
    process.exit(2);
  }
  let options, into, out;
  try {
    ({options, into, out} = pageOptions(gameOptions));
  } catch (error) {
    console.error(`page_run: ${error.message}`);
    process.exit(2);
  }
  const {server, address} = await serve(SOURCE_DIR, pageDir);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zephyrdash-page-'));
  let browser;
  try {
    browser = await launchBrowser(profile, SECONDS);
    const run = await playPage(browser, address, options, {into, out: Object.keys(out), seconds: SECONDS,
      onConsole: (message) => (message.type() === 'error' ? console.error : console.log)(message.text())});
    console.error(`page_run: WebGL renderer: ${run.renderer}`);
    for (const [pageFile, hostFile] of Object.entries(out)) {
      if (run.files[pageFile] === null) console.error(`page_run: the page wrote no ${pageFile}`);
      else fs.writeFileSync(hostFile, run.files[pageFile]);
    }
    if (run.what) console.error(`page_run: ${run.what}`);
    process.exitCode = Number.isInteger(run.status) ? run.status : (run.status === 'closed' ? 0 : 1);
  } finally {
    await browser?.close();
    server.kill();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error(`page_run: ${error.stack || error}`);
  process.exit(1);
});
