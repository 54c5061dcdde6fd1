// The page around the game in Debian's headless Chromium: what a phone player gets before and
// around the game itself (loading bar, failures that say why, the game's arguments, touch reaching
// the game, full screen on the first tap, the turn-your-phone hint, offline play and its cache
// replaced by a new build).
//
//   node tests/web/page.mjs           (scripts/web-test builds the page and runs this)
//
// Environment: HEDGEROW_WEB_PAGE (the built page folder, default build/web/page), HEDGEROW_WEB_OUT
// (screenshots and console logs, default build/web/test-output), CHROMIUM (default /usr/bin/chromium).
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { landscape, launchBrowser, openGamePage, portrait } from './lib/browser.mjs';
import { serveFolder } from './lib/serve.mjs';
import { step } from './lib/step.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const pageDir = path.resolve(process.env.HEDGEROW_WEB_PAGE || path.join(root, 'build/web/page'));
const out = path.resolve(process.env.HEDGEROW_WEB_OUT || path.join(root, 'build/web/test-output'));
const startMs = 90000; // a first start compiles the .wasm; software WebGL on a loaded machine is slow

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const args = (list) => `args=${encodeURIComponent(list.join(' '))}`;
// The game's trace on the console, from the first frame of the scene the arguments name.
const traced = (scene) => args(['--trace', '/dev/stdout', '--scene', scene]);
const phone = (viewport) => ({ ...viewport, deviceScaleFactor: 2 });

let current = null; // the tab whose console a failure shows
const log = (text) => console.log(text);

function fail(message) {
  throw new Error(message);
}

async function screenshot(game, name) {
  await game.page.screenshot({ path: path.join(out, name) });
  log(`   screenshot ${path.relative(root, path.join(out, name))}`);
}

const pageState = (game) => game.page.evaluate(() => ({
  state: document.body.getAttribute('data-state'),
  progress: window.hedgerowPage ? window.hedgerowPage.progress : 0,
  percent: document.getElementById('loading-percent').textContent,
  error: window.hedgerowPage ? window.hedgerowPage.error : '',
}));

// The game plays: its frames run and the page's loading screen has faded away from over it.
async function waitPlaying(game, timeoutMs) {
  const seen = await waitState(game, 'running', timeoutMs);
  const start = Date.now();
  while (Date.now() - start < 10000) {
    const gone = await game.page.evaluate(() => new Promise((resolve) => {
      requestAnimationFrame(() => resolve(getComputedStyle(document.getElementById('loading')).opacity === '0'));
    }));
    if (gone) return seen;
    await sleep(100);
  }
  fail('the loading screen stays over the running game');
}

async function waitState(game, want, timeoutMs) {
  const start = Date.now();
  let seen;
  while (Date.now() - start < timeoutMs) {
    seen = await pageState(game);
    if (seen.state === want) return seen;
    if (seen.state === 'failed' && want !== 'failed') fail(`the page failed instead of reaching "${want}": ${seen.error}`);
    await sleep(100);
  }
  fail(`the page did not reach "${want}" within ${timeoutMs / 1000} s (it is "${seen && seen.state}")`);
}

const display = (game, id) => game.page.evaluate((el) => getComputedStyle(document.getElementById(el)).display, id);
const inFullscreen = (game) => game.page.evaluate(() => !!document.fullscreenElement);
const cacheNames = (game) => game.page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('hedgerow-')));
const buildId = (folder) => /^const BUILD_ID = "([0-9a-f]+)";$/m.exec(readFileSync(path.join(folder, 'sw.js'), 'utf8'))?.[1];

function copyPage(work, name) {
  const copy = path.join(work, name, 'page');
  cpSync(pageDir, copy, { recursive: true });
  return copy;
}

async function openPage(context, viewport) {
  const game = await openGamePage(context, viewport);
  await game.page.bringToFront(); // a tab in the background gets no animation frames
  return game;
}

async function main() {
  if (!existsSync(path.join(pageDir, 'index.html'))) fail(`no built page in ${pageDir}: run scripts/web-build`);
  if (!buildId(pageDir)) fail(`${pageDir}/sw.js carries no build id: the build did not run scripts/web-page`);
  mkdirSync(out, { recursive: true });
  const work = mkdtempSync(path.join(os.tmpdir(), 'hedgerow-web-page-'));
  const server = await serveFolder(pageDir);
  const chromium = await launchBrowser();
  log(`page ${server.url} (from ${path.relative(root, pageDir) || pageDir})`);
  try {
    await run(server, chromium, work);
  } catch (err) {
    await reportFailure(err);
    throw err;
  } finally {
    await chromium.close();
    await server.close();
    rmSync(work, { recursive: true, force: true });
  }
}

async function run(server, chromium, work) {
  await step('a page that cannot start says why', 120000, async () => {
    // Each way of failing, and what the player reads on the failure panel.
    const cases = [
      { what: 'hedgerow.js missing', drop: 'hedgerow.js', expect: /did not download: hedgerow\.js/ },
      { what: 'hedgerow.wasm missing', drop: 'hedgerow.wasm', expect: /did not download: hedgerow\.wasm \(HTTP 404\)/ },
      { what: 'hedgerow.data missing', drop: 'hedgerow.data', expect: /did not download: .*hedgerow\.data/ },
      { what: 'no WebAssembly in the browser', noWasm: true, expect: /cannot run WebAssembly/ },
      { what: 'opened as a file', file: true, expect: /served over HTTP/ },
    ];
    const broken = copyPage(work, 'broken');
    const brokenServer = await serveFolder(broken);
    try {
      for (const c of cases) {
        const context = await chromium.newContext();
        const game = (current = await openPage(context, phone(landscape)));
        if (c.noWasm) await game.page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
        const hidden = c.drop ? path.join(broken, c.drop) : null;
        if (hidden) execFileSync('mv', [hidden, `${hidden}.away`]);
        try {
          const url = c.file ? pathToFileURL(path.join(broken, 'index.html')).href : `${brokenServer.url}?sw=0`;
          await game.page.goto(url);
          const seen = await waitState(game, 'failed', 30000);
          if (!c.expect.test(seen.error)) fail(`${c.what}: the failure panel says "${seen.error}"`);
          if (await display(game, 'failure') === 'none') fail(`${c.what}: the failure panel is not shown`);
          log(`   ${c.what}: "${seen.error}"`);
          if (c.drop === 'hedgerow.wasm') await screenshot(game, 'page-failure.png');
        } finally {
          if (hidden) execFileSync('mv', [`${hidden}.away`, hidden]);
          await context.close();
        }
      }
    } finally {
      await brokenServer.close();
    }
  });

  const context = await chromium.newContext();
  let game;

  await step('landscape phone: the loading bar follows the download, then the game fills the window', startMs + 60000, async () => {
    game = current = await openPage(context, phone(landscape));
    const cdp = await game.page.createCDPSession();
    await cdp.send('Network.enable');
    // About 2 MB/s: the download takes seconds, as on a phone.
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: 2e6, uploadThroughput: 2e5 });
    await game.page.goto(`${server.url}?sw=0&${traced('Menu')}`);
    const samples = [];
    let shot = false;
    const start = Date.now();
    for (;;) {
      const seen = await pageState(game);
      if (seen.state !== 'loading') break;
      samples.push(seen);
      if (!shot && seen.progress > 0.3) {
        await screenshot(game, 'page-loading.png');
        shot = true;
      }
      if (Date.now() - start > startMs) fail(`still loading after ${startMs / 1000} s at ${seen.percent}`);
      await sleep(50);
    }
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    for (let i = 1; i < samples.length; ++i) {
      if (samples[i].progress < samples[i - 1].progress) fail(`the bar went back from ${samples[i - 1].progress} to ${samples[i].progress}`);
    }
    const between = new Set(samples.filter((s) => s.progress > 0.02 && s.progress < 0.98).map((s) => s.percent));
    if (between.size < 3) fail(`the bar showed only ${[...between].join(', ') || 'no'} values between 0% and 100%`);
    for (const s of samples) {
      if (s.percent !== `${Math.floor(s.progress * 100)}%`) fail(`the bar at ${s.progress} reads ${s.percent}`);
    }
    const running = await waitState(game, 'running', startMs);
    if (running.percent !== '100%') fail(`the game runs with the bar at ${running.percent}`);
    log(`   ${between.size} steps of the bar between 0% and 100%: ${[...between].slice(0, 8).join(' ')} ...`);
    // The arguments of the address started the home screen with the trace on the console.
    const first = await game.waitEvent((e) => e.ev === 'scene', 'the first scene of the trace', { timeoutMs: 30000 });
    if (first.event.name !== 'Menu') fail(`?args=--scene Menu started scene ${first.event.name}`);
    await sleep(1000);
    const g = await game.canvasGeometry();
    if (g.cssWidth !== landscape.width || g.cssHeight !== landscape.height || g.width !== 2 * landscape.width ||
        g.height !== 2 * landscape.height) {
      fail(`the canvas is ${g.cssWidth}x${g.cssHeight} on the page and draws ${g.width}x${g.height}; ` +
        `the window is ${landscape.width}x${landscape.height} at 2 device pixels a pixel`);
    }
    await waitPlaying(game, 10000);
    await screenshot(game, 'page-home.png');
  });

  await step('a finger\'s first tap: full screen, the game gets the touch where it landed, a tap starts the sound', 30000, async () => {
    if (await inFullscreen(game)) fail('the page is full screen before any tap');
    const from = game.events.length;
    await game.page.touchscreen.tap(211, 97);
    const down = await game.waitEvent((e) => e.ev === 'pointer_down', 'pointer_down after the tap', { from, timeoutMs: 10000 });
    if (Math.abs(down.event.x - 422) > 2 || Math.abs(down.event.y - 194) > 2) {
      fail(`a tap at (211, 97) of the page reached the game at (${down.event.x}, ${down.event.y}); (422, 194) expected`);
    }
    await sleep(500);
    const downs = game.events.slice(from).filter((e) => e.ev === 'pointer_down').length;
    if (downs !== 1) fail(`one tap gave ${downs} pointer_down events (the browser's emulated mouse got through)`);
    if (!(await inFullscreen(game))) fail('the first tap did not make the page full screen');
    const scroll = await game.page.evaluate(() => [window.scrollX, window.scrollY, document.scrollingElement.scrollHeight - window.innerHeight]);
    if (scroll.some((v) => v > 0)) fail(`the page scrolls: ${JSON.stringify(scroll)}`);
    await game.page.evaluate(() => document.exitFullscreen());
    // A browser that kept the game's audio suspended past emscripten's one try: the next tap
    // starts it.
    const audio = () => game.page.evaluate(() => window.Module.SDL2?.audioContext?.state ?? 'none');
    if (await audio() === 'none') fail('the game opened no audio');
    await game.page.evaluate(() => window.Module.SDL2.audioContext.suspend());
    if (await audio() !== 'suspended') fail('the audio could not be suspended for the check');
    await game.page.touchscreen.tap(211, 97);
    await sleep(500);
    if (await audio() !== 'running') fail(`after a tap the game's audio is ${await audio()}`);
  });

  await step('a phone turned upright gets the landscape hint; the game follows the window', 30000, async () => {
    if (await display(game, 'turn-hint') !== 'none') fail('the landscape hint shows on a phone held sideways');
    await game.page.setViewport(phone(portrait));
    await sleep(1000);
    if (await display(game, 'turn-hint') !== 'flex') fail('no landscape hint on a phone held upright');
    const g = await game.canvasGeometry();
    if (g.width !== 2 * portrait.width || g.height !== 2 * portrait.height) fail(`turned, the game draws ${g.width}x${g.height}`);
    await screenshot(game, 'page-portrait.png');
    await game.page.setViewport(phone(landscape));
    await sleep(500);
    if (await display(game, 'turn-hint') !== 'none') fail('the hint stays after the phone is turned back');
    await game.page.close();
  });

  await step('a tall desktop window: no hint, a mouse click plays and never goes full screen', startMs, async () => {
    game = current = await openPage(context, { width: 600, height: 1000, deviceScaleFactor: 1 });
    await game.page.goto(`${server.url}?sw=0&${traced('Menu')}`);
    await waitPlaying(game, startMs);
    await game.waitEvent((e) => e.ev === 'scene', 'the home screen', { timeoutMs: 30000 });
    if (await display(game, 'turn-hint') !== 'none') fail('a desktop browser in a tall window is asked to turn');
    const from = game.events.length;
    await game.page.mouse.click(300, 500);
    const down = await game.waitEvent((e) => e.ev === 'pointer_down', 'pointer_down after the click', { from, timeoutMs: 10000 });
    if (Math.abs(down.event.x - 300) > 2 || Math.abs(down.event.y - 500) > 2) fail(`a click at (300, 500) reached the game at (${down.event.x}, ${down.event.y})`);
    await sleep(300);
    if (await inFullscreen(game)) fail('a mouse click made the page full screen');
    await game.page.close();
  });
  await context.close();

  await step('installable; offline after the first visit; a new build replaces the cache', 4 * startMs, async () => {
    const site = copyPage(work, 'site');
    const siteServer = await serveFolder(site);
    const visitor = await chromium.newContext();
    try {
      game = current = await openPage(visitor, phone(landscape));
      await game.page.goto(siteServer.url);
      await waitState(game, 'running', startMs);
      const ready = await game.page.evaluate(() => Promise.race([
        navigator.serviceWorker.ready.then(() => true),
        new Promise((resolve) => setTimeout(() => resolve(false), 30000)),
      ]));
      if (!ready) fail('no service worker took the page within 30 s');
      // What the browser needs before it offers to add the page to the home screen.
      const cdp = await game.page.createCDPSession();
      const manifest = await cdp.send('Page.getAppManifest');
      if (!/manifest\.webmanifest$/.test(manifest.url) || manifest.errors.length) {
        fail(`the manifest ${manifest.url || '(none)'} has errors: ${JSON.stringify(manifest.errors)}`);
      }
      // (The test's fresh profile is an incognito one, which the browser never installs from.)
      const installabilityErrors = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors
        .filter((e) => e.errorId !== 'in-incognito');
      if (installabilityErrors.length) fail(`the page cannot be installed: ${JSON.stringify(installabilityErrors)}`);
      const first = buildId(site);
      const names = await cacheNames(game);
      if (JSON.stringify(names) !== JSON.stringify([`hedgerow-${first}`])) fail(`caches ${JSON.stringify(names)}, expected hedgerow-${first}`);
      const missing = await game.page.evaluate(async (name) => {
        const cache = await caches.open(name);
        const files = ['./', 'index.html', 'page.js', 'page.css', 'hedgerow.js', 'hedgerow.wasm', 'hedgerow.data', 'manifest.webmanifest',
          'icons/icon-192.png', 'icons/icon-512.png', 'icons/icon-maskable-512.png', 'art/loading_fill.svg'];
        const absent = [];
        for (const f of files) if (!(await cache.match(f))) absent.push(f);
        return absent;
      }, names[0]);
      if (missing.length) fail(`the offline cache lacks ${missing.join(', ')}`);

      await game.page.setOfflineMode(true);
      await game.page.close();
      game = current = await openPage(visitor, phone(landscape));
      await game.page.setOfflineMode(true);
      await game.page.goto(`${siteServer.url}?${traced('Menu')}`);
      await waitPlaying(game, startMs);
      await game.waitEvent((e) => e.ev === 'scene' && e.name === 'Menu', 'the home screen, offline', { timeoutMs: 30000 });
      await screenshot(game, 'page-offline.png');
      log(`   offline: the home screen from cache hedgerow-${first}`);

      // A new build: one file of the page changes and the page folder is finished again.
      appendFileSync(path.join(site, 'page.css'), '\n/* build two */\n');
      execFileSync(path.join(root, 'scripts/web-page'), [site], { stdio: 'ignore' });
      const second = buildId(site);
      if (second === first) fail('a changed page.css kept the build id');
      await game.page.setOfflineMode(false);
      await game.page.goto(siteServer.url);
      await waitState(game, 'running', startMs);
      const start = Date.now();
      let seen = [];
      while (Date.now() - start < 30000) {
        seen = await cacheNames(game);
        if (seen.length === 1 && seen[0] === `hedgerow-${second}`) break;
        await sleep(250);
      }
      if (seen.length !== 1 || seen[0] !== `hedgerow-${second}`) fail(`after the new build the caches are ${JSON.stringify(seen)}, expected only hedgerow-${second}`);
      await game.page.setOfflineMode(true);
      await game.page.goto(siteServer.url);
      await waitState(game, 'running', startMs);
      const css = await game.page.evaluate(() => fetch('page.css').then((r) => r.text()));
      if (!css.includes('build two')) fail('offline, the page still gets the old build\'s page.css');
      log(`   the new build's cache hedgerow-${second} replaced hedgerow-${first}`);
    } finally {
      await visitor.close();
      await siteServer.close();
    }
  });
}

async function reportFailure(err) {
  console.error(`\nweb page test FAILED${err.step ? ` in step "${err.step}"` : ''}: ${err.message}`);
  if (!current) return;
  console.error(`--- the page's last console lines ---\n${current.tail(30)}`);
  writeFileSync(path.join(out, 'page-console-failure.txt'), `${current.lines.join('\n')}\n`);
  const shot = path.join(out, 'page-failure-screen.png');
  if (await current.page.screenshot({ path: shot }).then(() => true, () => false)) {
    console.error(`(screenshot ${path.relative(root, shot)})`);
  }
  err.reported = true;
}

main().then(
  () => {
    log(`web page test: all steps passed; screenshots in ${path.relative(root, out)}`);
    process.exit(0);
  },
  (err) => {
    if (!err.reported) console.error(`\nweb page test FAILED${err.step ? ` in step "${err.step}"` : ''}: ${err.message}`);
    process.exit(1);
  },
);
