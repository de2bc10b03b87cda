// The browser build in headless Chromium: its server, the browser, and one
// whole run of the page from its start to the program's end.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import readline from 'node:readline';
import puppeteer from 'puppeteer-core';

const POLL_MS = 1000;  // how often the page is asked whether its game closed its files

// Starts the page's server for PAGE_DIR on a free port of 127.0.0.1;
// resolves to the server and the page's address.
export function serve(sourceDir, pageDir) {
  const server = spawn('python3', [path.join(sourceDir, 'tools/web/serve.py'), pageDir, '0'],
    {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    server.on('exit', (code) => reject(new Error(`the page's server ended (${code})`)));
    readline.createInterface({input: server.stdout}).once('line', (line) => {
      const address = line.match(/http:\/\/\S+/);
      if (address) resolve({server, address: address[0]});
      else reject(new Error(`unexpected server output: ${line}`));
    });
  });
}

// CHROMIUM names the browser; else the chromium found on PATH.
function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(folder, 'chromium');
    if (folder && fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium on PATH (CHROMIUM may name it)');
}

// Headless Chromium drawing WebGL on its software renderer, with the browser's
// profile in PROFILE; no call to it may take longer than SECONDS.
export function launchBrowser(profile, seconds) {
  const args = [`--user-data-dir=${profile}`, '--use-gl=angle', '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding'];
  // Chromium's sandbox refuses to start as root; a player's browser keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: chromium(), headless: true, args, protocolTimeout: seconds * 1000});
}

// The address of the page with the game's options, one query item each.
export function pageAddress(address, options) {
  return `${address}?${options.map(encodeURIComponent).join('&')}`;
}

// Runs in the page before its own scripts: when the page makes the game's
// module, the module first writes the files given (page path to text) and
// reports the program's end to zdPageEnded.
function hookModule(files) {
  let module;
  Object.defineProperty(window, 'zdModule', {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      module.preRun = [(m) => {
        for (const [file, text] of Object.entries(files)) m.FS.writeFile(file, text);
      }];
      module.onExit = (status) => window.zdPageEnded({status});
      module.onAbort = (what) => window.zdPageEnded({status: 'aborted', what: String(what)});
    },
  });
}

// Whether the program has written and closed each file named: it opens them
// as it starts and closes them as its game ends.
function closedAll(files) {
  const FS = window.zdModule && window.zdModule.FS;
  if (!FS || !files.length) return false;
  const open = new Set(FS.streams.filter(Boolean).map((stream) => stream.path));
  return files.every((file) => FS.analyzePath(file).exists && !open.has(file));
}

// The files of the page's memory named, as text (null for a missing one),
// and the renderer of the page's WebGL.
function readPage(files) {
  const FS = window.zdModule.FS;
  const texts = files.map((file) => {
    try {
      return FS.readFile(file, {encoding: 'utf8'});
    } catch (error) {
      return null;
    }
  });
  const gl = document.getElementById('canvas').getContext('webgl2');
  const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
  const renderer = gl ? gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) : null;
  return {texts, renderer};
}

// Waits until ended() tells how the program ended, or the program has closed
// the files of OUT, or SECONDS pass; resolves to how it ended.
async function waitForEnd(page, out, seconds, ended) {
  const last = Date.now() + seconds * 1000;
  let closed = false;
  for (;;) {
    await new Promise((resolve) => setTimeout(resolve, POLL_MS));
    if (ended()) return ended();
    // The program ends just after closing its files: it is given one more poll to say so.
    if (closed) return {status: 'closed', what: 'the game closed its files, but its page did not end'};
    if (Date.now() > last) return {status: 'timeout', what: `no end after ${seconds} s`};
    closed = await page.evaluate(closedAll, out);
  }
}

// Plays the page in a new tab of BROWSER with the game's OPTIONS until the
// program ends, or has closed the files of OUT, or SECONDS pass: INTO's
// files (page path to text) are in the page's memory before the program
// starts; OUT names the page files read back at the end. Each console
// message goes to onConsole(message). Resolves to {status, what, files:
// {page path: text or null}, renderer}; status is the program's exit status,
// or 'closed' when the page kept running after its game closed the files.
export async function playPage(browser, address, options, {into = {}, out = [], seconds, onConsole}) {
  const page = await browser.newPage();
  try {
    let how = null;
    await page.exposeFunction('zdPageEnded', (ended) => { how = ended; });
    await page.evaluateOnNewDocument(hookModule, into);
    page.on('console', onConsole);
    page.on('pageerror', (error) => console.log(`page error: ${error}`));
    await page.goto(pageAddress(address, options));
    if (!(await page.evaluate(() => Boolean(window.zdModule && window.zdModule.onExit))))
      throw new Error('the page made no window.zdModule to play');
    // A click on the page is the gesture that lets the sound start.
    await page.waitForSelector('#canvas');
    await page.click('#canvas');
    how = await waitForEnd(page, out, seconds, () => how);
    const {texts, renderer} = await page.evaluate(readPage, out);
    return {...how, files: Object.fromEntries(out.map((file, i) => [file, texts[i]])), renderer};
  } finally {
    await page.close();
  }
}
