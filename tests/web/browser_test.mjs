// The browser build played in headless Chromium against the native build:
//   node browser_test.mjs PAGE_DIR NATIVE_EXE SOURCE_DIR
// Serves PAGE_DIR on 127.0.0.1, opens zephyrdash.html with the pilot's
// options in its address and checks that the page's first trace lines are
// the native headless run's, that its picture of a title-screen frame is
// the native one's, that its sound is running and the music audible, its
// settings kept over a reload, and that a short run's --timing file has the
// native file's columns and sums up with tools/timing_summary.py.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {launchBrowser, pageAddress, playPage, serve} from './page.mjs';
import {comparePictures} from './png_compare.mjs';

const [pageDir, nativeExe, sourceDir] = process.argv.slice(2);
const TRACE_LINES = 1500;
const TITLE_FRAME = 1200;  // the title screen shows from frame 1127 to 1245
const OPTIONS = ['--seed=7', '--autopilot', '--fps60', '--trace=/dev/stdout'];
const PAGE_SECONDS = 120;  // the whole page run, at most
// Pixels whose channels differ by more than this count as different; at
// most MAX_DIFFERENT_PIXELS of them may. The native run draws on Mesa's
// llvmpipe, the page on Chromium's SwiftShader: the two round the additive
// glow by a step or two and cover a few edge pixels of the thin beams
// differently (75 pixels of 307,200 when this was written).
const CHANNEL_TOLERANCE = 2;
const MAX_DIFFERENT_PIXELS = 640 * 480 / 1000;
const SETTINGS = '/home/web_user/.config/zephyrdash/settings.ini';
const TIMING_FRAMES = 120;
const TIMING_FILE = '/tmp/run.timing';  // in the page's memory

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zephyrdash-web-'));
const failures = [];
let passed = 0;
function check(name, ok, detail) {
  if (ok) {
    passed += 1;
    console.log(`ok: ${name}`);
  } else {
    failures.push(name);
    console.log(`FAILED: ${name}${detail ? ': ' + detail : ''}`);
  }
}

function nativeRun() {
  const trace = path.join(work, 'native.trace');
  const timing = path.join(work, 'native.timing');
  const picture = path.join(work, 'native-title.png');
  execFileSync(nativeExe, ['--headless', ...OPTIONS.slice(0, 3), `--trace=${trace}`, `--timing=${timing}`,
    `--frames=${TRACE_LINES}`, `--screenshot=${TITLE_FRAME}:${picture}`, `--data=${sourceDir}`],
  {stdio: ['ignore', 'ignore', 'inherit'], env: {...process.env, HOME: work, XDG_CONFIG_HOME: '', XDG_DATA_HOME: ''}});
  return {lines: fs.readFileSync(trace, 'utf8').split('\n').slice(0, TRACE_LINES), picture,
    timingHeader: firstLine(fs.readFileSync(timing, 'utf8'))};
}

function firstLine(text) {
  return text.slice(0, text.indexOf('\n'));
}

// A short run of its own with --timing: the file read back from the page's
// memory once the game has ended.
async function timingRun(browser, address) {
  const run = await playPage(browser, address, ['--fps60', `--frames=${TIMING_FRAMES}`, `--timing=${TIMING_FILE}`],
    {out: [TIMING_FILE], seconds: 60, onConsole: () => {}});
  const text = run.files[TIMING_FILE];
  if (run.status !== 0 || text === null) return {header: null, summary: `the run ended with ${run.status}`};
  const file = path.join(work, 'page.timing');
  fs.writeFileSync(file, text);
  try {
    const summary = execFileSync('python3', [path.join(sourceDir, 'tools/timing_summary.py'), file],
      {encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe']});
    return {header: firstLine(text), summary};
  } catch (error) {
    return {header: firstLine(text), summary: `timing_summary.py failed: ${error.stderr}`};
  }
}

// The settings file the first start wrote, read back from the browser's
// storage after a reload: the same file (its time of change), not a new one.
async function settingsKeptOverReload(page) {
  const changed = () => page.evaluate((file) => {
    const module = window.zdModule;
    if (!module || !module.FS) return null;
    try {
      return module.FS.stat(file).mtime.getTime();
    } catch (error) {
      return null;
    }
  }, SETTINGS);
  const before = await changed();
  await page.goto(page.url().replace(/\?.*/, '?--fps60&--frames=60'));
  await page.waitForFunction(() => window.zdModule && window.zdModule.calledRun, {timeout: 60000});
  return {before, after: await changed()};
}

async function pageRun(address) {
  const browser = await launchBrowser(path.join(work, 'profile'), PAGE_SECONDS);
  try {
    const page = await browser.newPage();
    const downloads = path.join(work, 'downloads');
    fs.mkdirSync(downloads);
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    const lines = [];
    let traced = () => {};
    const enough = new Promise((resolve) => { traced = resolve; });
    page.on('console', (message) => {
      const text = message.text();
      if (text.startsWith('frame=')) {
        lines.push(text);
        if (lines.length === TRACE_LINES) traced();
      } else {
        console.log(`page ${message.type()}: ${text}`);
      }
    });
    page.on('pageerror', (error) => console.log(`page error: ${error}`));
    await page.goto(pageAddress(address, [...OPTIONS, `--screenshot=${TITLE_FRAME}:/tmp/title.png`]));
    // A click on the page is the gesture that lets the sound start.
    await page.waitForSelector('#canvas');
    await page.click('#canvas');
    const timeout = new Promise((resolve) => setTimeout(resolve, PAGE_SECONDS * 1000));
    // The title screen: the sound is checked there.
    const titleLine = `frame=${TITLE_FRAME} `;
    while (!lines.some((l) => l.startsWith(titleLine)) && lines.length < TRACE_LINES) {
      if (await Promise.race([timeout.then(() => true), new Promise((r) => setTimeout(() => r(false), 200))])) break;
    }
    const sound = await page.evaluate(() => {
      const sdl = window.zdModule.SDL2;
      const context = sdl && sdl.audioContext;
      const music = window.zdModule.zdMusicLevel;
      return {state: context ? context.state : 'none', music: typeof music === 'function' ? music() : null};
    });
    await Promise.race([enough, timeout]);
    const picture = path.join(downloads, 'title.png');
    const kept = await settingsKeptOverReload(page);
    const timing = await timingRun(browser, address);
    // The page plays on while the rest is checked: its first lines are compared.
    return {lines: lines.slice(0, TRACE_LINES), sound, picture, kept, timing};
  } finally {
    await browser.close();
  }
}

async function main() {
  const native = nativeRun();
  const {server, address} = await serve(sourceDir, pageDir);
  let web;
  try {
    web = await pageRun(address);
  } finally {
    server.kill();
  }
  const {lines} = web;
  const first = lines.findIndex((line, i) => line !== native.lines[i]);
  check(`the page's first ${TRACE_LINES} trace lines are the native run's`,
    lines.length === TRACE_LINES && first === -1,
    lines.length < TRACE_LINES ? `only ${lines.length} lines` :
      `line ${first + 1}: page "${web.lines[first]}", native "${native.lines[first]}"`);
  if (fs.existsSync(web.picture)) {
    const difference = comparePictures(fs.readFileSync(native.picture), fs.readFileSync(web.picture),
      CHANNEL_TOLERANCE);
    check(`frame ${TITLE_FRAME} (title) is drawn as natively`, difference.different <= MAX_DIFFERENT_PIXELS,
      `${difference.different} pixels differ, by up to ${difference.largest}`);
  } else {
    check(`frame ${TITLE_FRAME} (title) is drawn as natively`, false, 'the page downloaded no picture');
  }
  check('the sound is running', web.sound.state === 'running', `the audio context is ${web.sound.state}`);
  // The page's synthesizer tells the loudest sample it rendered since it
  // was last asked through zdMusicLevel() (0 silent, up to 32768).
  check('the music is audible on the title screen', web.sound.music !== null && web.sound.music > 0,
    web.sound.music === null ? 'the page has no zdMusicLevel()' : `level ${web.sound.music}`);
  check('the settings are kept in the browser over a reload',
    web.kept.before !== null && web.kept.after === web.kept.before,
    `written at ${web.kept.before}, after the reload ${web.kept.after}`);
  check('the page\'s --timing file has the native columns', web.timing.header === native.timingHeader,
    `page "${web.timing.header}", native "${native.timingHeader}"`);
  check(`the page's ${TIMING_FRAMES} timed frames sum up`, web.timing.summary.startsWith(`frames=${TIMING_FRAMES} `),
    web.timing.summary);
  console.log(`${passed} passed, ${failures.length} failed`);
  if (failures.length) console.log(`the runs' files are kept in ${work}`);
  else fs.rmSync(work, {recursive: true, force: true});
  process.exit(failures.length ? 1 : 0);
}

main().catch((error) => {
  console.log(`FAILED: ${error.stack || error}`);
  process.exit(1);
});
