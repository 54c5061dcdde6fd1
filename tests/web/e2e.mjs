// The browser build end to end: serves build/web/page on 127.0.0.1, plays it in Debian's headless
// Chromium on a phone-sized touch screen, and reads the game's trace from the page's console.
//
//   node tests/web/e2e.mjs            (scripts/web-test builds the page and runs this)
//
// Environment: HEDGEROW_WEB_PAGE (the page folder, default build/web/page), HEDGEROW_NATIVE (the
// native build, default build/release/hedgerow), HEDGEROW_WEB_OUT (screenshots, traces and console
// logs, default build/web/test-output), CHROMIUM (default /usr/bin/chromium).
//
// What it checks, one step at a time, each with its own time limit:
//  1. portrait phone: the loading screen and the home screen (screenshots), the page's big files
//     sent compressed (the copies scripts/web-page writes, by Accept-Encoding, as a host sends them);
//  2. a first visit plays `--headless --autoplay --level 1 --seed 1 --trace -`: the trace equals the
//     native headless build's line for line; the won level's gold and unlock are saved;
//  3. the page reloaded as a player opens it: loading reaches home; the gold is the saved one (a
//     purchase in the shop writes the gold it leaves); touch taps go home -> level select ->
//     level 1 -> five plant cards -> play, and the battle runs (wave, monsters, sun); screenshots
//     in landscape and, turned, in portrait;
//  4. the tab closed and the page opened again: the level the first visit unlocked can be played;
//  5. offline: with the server stopped, the page opens from its service worker's cache and plays.
// A run that ends (the autoplayed levels; the exit scene the home screen's Exit -> Yes loads, which
// quits the game) leaves the page's end screen: "Thanks for playing" with "Play again", which
// starts the game again.
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, landscape, openGamePage, portrait } from './lib/browser.mjs';
import { nativeTaps, runNative } from './lib/native.mjs';
import { serveFolder } from './lib/serve.mjs';
import { step } from './lib/step.mjs';
import { compareTraces } from './lib/compare.mjs';
import { rawLine, readTrace } from './lib/trace.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const pageDir = path.resolve(process.env.HEDGEROW_WEB_PAGE || path.join(root, 'build/web/page'));
const native = path.resolve(process.env.HEDGEROW_NATIVE || path.join(root, 'build/release/hedgerow'));
const out = path.resolve(process.env.HEDGEROW_WEB_OUT || path.join(root, 'build/web/test-output'));

// The page prints this line once the saves written so far are in the browser's storage
// (web/pre.js), or the other one when they could not be stored.
const saveSynced = /^Save stored$/;
const saveFailed = /^(\[\w+\] )?Save not stored/;
// A first start compiles the .wasm; software WebGL in a loaded CI machine is slow.
const startMs = 90000;
// Levels whose autoplayed traces are compared besides level 1: later waves, bosses, more plants.
const moreLevels = [10, 20, 30];

const scene = (name) => (e) => e.ev === 'scene' && e.name === name;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const urlArgs = (args) => `?args=${encodeURIComponent(args.join(' '))}`;

let current = null; // the tab whose console a failure shows
const log = (text) => console.log(text);

async function screenshot(game, name) {
  const file = path.join(out, name);
  await game.page.screenshot({ path: file });
  log(`   screenshot ${path.relative(root, file)}`);
}

// Taps a point of the game's screen until `expect` shows in the trace (a tap that lands while a
// panel still slides in is tried again; one that never takes fails with what it was for).
async function tapUntil(game, tap, expect, what, { tries = 4, waitMs = 2500 } = {}) {
  const from = game.events.length;
  for (let attempt = 1; attempt <= tries; ++attempt) {
    await game.tapScreen(tap.x, tap.y);
    try {
      const found = await game.waitEvent(expect, what, { from, timeoutMs: waitMs });
      // The touch reached the game as a pointer where it was made (CSS pixels rounded).
      const down = game.events.slice(from, found.index).filter((e) => e.ev === 'pointer_down').pop();
      if (!down || Math.abs(down.x - tap.x) > 1.5 || Math.abs(down.y - tap.y) > 1.5) {
        throw new Error(`a touch at (${tap.x}, ${tap.y}) on ${tap.what} reached the game as ` +
          `${down ? `a pointer_down at (${down.x}, ${down.y})` : 'no pointer_down'}`);
      }
      return found;
    } catch (err) {
      if (!/^no /.test(err.message)) throw err;
      if (game.crash || attempt === tries) {
        const downs = game.events.slice(from).filter((e) => e.ev === 'pointer_down');
        const seen = downs.map((e) => `(${e.x}, ${e.y})`).join(' ') || 'none';
        throw new Error(`${err.message} after ${attempt} touch taps on ${tap.what} at (${tap.x}, ${tap.y}); ` +
          `pointer_down seen: ${seen}`);
      }
    }
  }
  return null;
}

// The page once the game has quit: state "ended", its end screen shown over the game with the
// thanks and a "Play again" button.
async function expectEndScreen(game, what) {
  const ended = await game.page.waitForFunction(() => window.hedgerowPage && window.hedgerowPage.state === 'ended',
    { polling: 250, timeout: 15000 }).then(() => true, () => false);
  const screen = await game.page.evaluate(() => {
    const panel = document.getElementById('failure');
    const shown = panel && !panel.hidden && getComputedStyle(panel).display !== 'none' &&
        panel.getBoundingClientRect().width > 0;
    return {
      state: window.hedgerowPage ? window.hedgerowPage.state : 'no page state',
      shown,
      title: document.getElementById('failure-title')?.textContent,
      button: document.getElementById('failure-retry')?.textContent,
    };
  });
  if (!ended || !screen.shown || !/^Thanks for playing/.test(screen.title) || screen.button !== 'Play again') {
    throw new Error(`after ${what} the page shows state "${screen.state}", its end screen ${screen.shown ? 'shown' : 'not shown'} ` +
      `("${screen.title}", button "${screen.button}"); expected state "ended" with "Thanks for playing" and "Play again"`);
  }
}

function lastWrite(events, key) {
  const writes = events.filter((e) => e.ev === 'prefs_write' && e.key === key);
  return writes.length ? writes[writes.length - 1].value : undefined;
}

// Waits for the page's save-synced line after the last console line so far that wrote the save.
async function waitSaveSynced(game, what) {
  let lastWrite = -1;
  game.events.forEach((e, i) => {
    if (e.ev === 'prefs_write') lastWrite = i;
  });
  if (lastWrite < 0) throw new Error(`nothing was written to the save before ${what}`);
  const from = game.lines.lastIndexOf(rawLine(game.events[lastWrite])) + 1;
  const stored = await game.waitLine(new RegExp(`${saveSynced.source}|${saveFailed.source}`),
    `"Save stored" console line after the last save (${what})`, { from, timeoutMs: 15000 });
  if (saveFailed.test(stored.line)) throw new Error(`the save of ${what} failed: ${stored.line}`);
}

function keepConsole(game, name) {
  if (game) writeFileSync(path.join(out, name), `${game.lines.join('\n')}\n`);
}

async function reachHome(game, { shots }) {
  const loading = await game.waitEvent(scene('Loading'), 'loading scene ("scene" event "Loading")', { timeoutMs: startMs });
  await game.waitEvent((e) => e.ev === 'loading' && e.fill >= 0.25, 'loading bar at a quarter', { from: loading.index, timeoutMs: 20000 });
  if (shots) await screenshot(game, shots[0]);
  const home = await game.waitEvent(scene('Menu'), 'home screen ("scene" event "Menu") after the loading screen', { from: loading.index, timeoutMs: 30000 });
  await sleep(1500); // the home screen's buttons settle
  if (shots) await screenshot(game, shots[1]);
  return home;
}

// Plays `--headless --autoplay --level N --seed 1 --trace -` in the tab and the same run in the
// native build, and fails on the first line where their traces differ. Headless, both builds draw
// offscreen at the default window size, so even the bot's taps (traced in its pixels) agree.
async function autoplayLevel(server, game, work, level) {
  // The same screenshot path for both: the trace names it.
  const args = ['--headless', '--autoplay', '--level', String(level), '--seed', '1', '--screenshot', `level${level}.png`, '--trace', '-'];
  const from = game.events.length;
  await game.page.goto(server.url + urlArgs(args));
  await game.waitEvent(scene('Game'), `battle scene of the autoplayed level ${level}`, { from, timeoutMs: startMs });
  const nativeTrace = path.join(out, `level${level}-native.jsonl`);
  const browserTrace = path.join(out, `level${level}-browser.jsonl`);
  runNative(native, [...args.slice(0, -1), nativeTrace, '--prefs', path.join(work, `level${level}.db`)], { cwd: work });
  const expected = readTrace(nativeTrace);
  // The run ends where the native one ends (the page then shows its end); a browser trace that
  // stops short or runs on is a difference too.
  for (;;) {
    const state = await game.pageState();
    if (state === 'ended' || state === 'failed' || Date.now() - game.lastLineAt > 20000) break;
    if (game.events.length - from > expected.length) break;
    await sleep(250);
  }
  await sleep(500);
  const events = game.events.slice(from);
  writeFileSync(browserTrace, events.map((e) => `${rawLine(e)}\n`).join(''));
  const diff = compareTraces(expected, events);
  if (diff) {
    throw new Error(`level ${level}: the browser's trace differs from the native build's (${path.relative(root, browserTrace)} ` +
      `against ${path.relative(root, nativeTrace)}):\n${diff}`);
  }
  log(`   level ${level}: ${expected.length} trace lines equal`);
  await expectEndScreen(game, `the autoplayed level ${level}`);
  return { nativeTrace, events };
}

async function main() {
  if (!existsSync(path.join(pageDir, 'index.html'))) throw new Error(`no built page in ${pageDir}: run scripts/web-build`);
  if (!existsSync(native)) throw new Error(`no native build at ${native}: build the release preset`);
  mkdirSync(out, { recursive: true });
  const work = mkdtempSync(path.join(os.tmpdir(), 'hedgerow-web-e2e-'));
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
  const player = server.url + urlArgs(['--trace', '-']);

  await step('portrait phone: loading screen and home screen', 150000, async () => {
    const context = await chromium.newContext();
    const game = (current = await openGamePage(context, portrait));
    await game.page.goto(player);
    await reachHome(game, { shots: ['loading-portrait.png', 'home-portrait.png'] });
    keepConsole(game, 'console-portrait.txt');
    // The big downloads came compressed, from the copies scripts/web-page wrote.
    for (const file of ['/hedgerow.wasm', '/hedgerow.data', '/hedgerow.js']) {
      const sent = server.requests.find((r) => r.startsWith(`200 ${file}`));
      if (!/ (br|gzip)$/.test(sent || '')) throw new Error(`${file} was not sent compressed: ${sent}`);
    }
    await context.close();
  });

  await step('quitting: the exit scene ends the game and the page says thanks, with "Play again"', 150000, async () => {
    const context = await chromium.newContext();
    const game = (current = await openGamePage(context, landscape));
    await game.page.goto(server.url + urlArgs(['--scene', 'Finish', '--trace', '-']));
    await game.waitEvent(scene('Finish'), 'exit scene ("scene" event "Finish")', { timeoutMs: startMs });
    await expectEndScreen(game, 'the exit scene');
    await screenshot(game, 'ended.png');
    const before = game.events.length;
    const again = await game.page.evaluate(() => {
      const r = document.getElementById('failure-retry').getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await Promise.all([game.page.waitForNavigation({ timeout: 30000 }), game.page.touchscreen.tap(again.x, again.y)]);
    await game.waitEvent(scene('Finish'), 'the game started again after "Play again"', { from: before, timeoutMs: startMs });
    keepConsole(game, 'console-ended.txt');
    await context.close();
  });

  // One browser profile from here on: its storage is what a player's phone keeps between visits.
  const context = await chromium.newContext();
  let game = (current = await openGamePage(context, landscape));

  const level1 = await step('first visit: the autoplayed level 1 gives the native build\'s trace', 300000, async () => {
    const result = await autoplayLevel(server, game, work, 1);
    await waitSaveSynced(game, 'the won level');
    return result;
  });
  const nativeTrace = level1.nativeTrace;
  const won = {
    gold: lastWrite(game.events, 'PlayerGold_'),
    unlock: lastWrite(game.events, 'Unlock_Level'),
  };
  const nativeWon = { gold: lastWrite(readTrace(nativeTrace), 'PlayerGold_') };
  if (!(won.unlock >= 2) || won.gold === undefined) {
    throw Object.assign(new Error(`the won level saved gold ${won.gold} and unlock ${won.unlock}`), { step: 'first visit' });
  }
  keepConsole(game, 'console-autoplay.txt');

  await step(`more autoplayed levels give the native build's traces (levels ${moreLevels.join(', ')})`, 300000, async () => {
    for (const level of moreLevels) {
      const other = await chromium.newContext();
      const tab = (current = await openGamePage(other, landscape));
      await autoplayLevel(server, tab, work, level);
      await other.close();
    }
    current = game;
  });

  let fresh;
  let after;
  await step('reloaded page: the loading screen reaches the home screen', 150000, async () => {
    await game.page.goto(player);
    const home = await reachHome(game, { shots: ['loading.png', 'home.png'] });
    game.mark = home.index;
    // Where to tap: the native bot's taps from the loading screen at the page's screen size, on
    // a fresh save (level 1, the five cards) and on the save the won level left (the shop, level
    // 2). Its runs step 0.1 s frames, so it taps after panels and the plant table have slid into
    // place, as this test does.
    const screen = await game.canvasGeometry();
    log(`   screen ${screen.width}x${screen.height} pixels on ${screen.cssWidth}x${screen.cssHeight} CSS pixels`);
    fresh = nativeTaps(native, { dir: work, name: 'taps-fresh', width: screen.width, height: screen.height });
    after = nativeTaps(native, { dir: work, name: 'taps-won', prefs: path.join(work, 'level1.db'), width: screen.width, height: screen.height });
    if (!after.shop) throw new Error('the native bot bought nothing on the home screen after the won level');
    if (after.level.path === fresh.level.path) {
      throw new Error(`the native bot plays ${after.level.path} both before and after the won level`);
    }
  });

  await step('reloaded page: the saved gold is there (a purchase leaves it less the price)', 60000, async () => {
    const shop = after.shop;
    const price = nativeWon.gold - shop.goldAfter;
    const fromHome = game.mark;
    await tapUntil(game, shop.open, (e) => e.ev === 'panel' && e.name === 'ShopPanel' && e.shown, 'shop panel shown');
    await sleep(1000); // the panel slides in
    await tapUntil(game, shop.card, (e) => e.ev === 'click' && e.path === shop.card.what, `click on ${shop.card.what}`);
    const bought = await tapUntil(game, shop.buy, (e) => e.ev === 'purchase', 'purchase');
    const gold = game.events.slice(fromHome).find((e) => e.ev === 'prefs_write' && e.key === 'PlayerGold_');
    if (bought.event.item !== shop.item) throw new Error(`bought item ${bought.event.item}, expected ${shop.item}`);
    if (!gold || gold.value !== won.gold - price) {
      throw new Error(`the purchase of item ${shop.item} (price ${price}) left ${gold?.value} gold; the first visit saved ` +
        `${won.gold}, so ${won.gold - price} was expected`);
    }
    log(`   saved gold ${won.gold}, after the purchase ${gold.value}`);
    await tapUntil(game, shop.close, (e) => e.ev === 'panel' && e.name === 'ShopPanel' && !e.shown, 'shop panel hidden');
    await sleep(1000);
  });

  await step('touch taps: home -> level select -> level 1', 60000, async () => {
    await tapUntil(game, fresh.homePlay, scene('Level'), 'level select ("scene" event "Level")');
    await sleep(1000);
    await tapUntil(game, fresh.level, scene('Game'), `battle scene after a tap on ${fresh.level.path}`);
    await sleep(1500); // the plant table slides in
  });

  await step('touch taps: five plant cards and play', 60000, async () => {
    for (const card of fresh.cards) {
      await tapUntil(game, card, (e) => e.ev === 'selection_plant' && e.id === card.id && e.chosen, `plant card ${card.id} chosen`, { tries: 1 });
    }
    const played = await tapUntil(game, fresh.tablePlay, (e) => e.ev === 'play_pressed', 'play_pressed');
    if (JSON.stringify(played.event.plants) !== JSON.stringify(fresh.plants)) {
      throw new Error(`the battle took plants ${JSON.stringify(played.event.plants)}, the taps chose ${JSON.stringify(fresh.plants)}`);
    }
    game.mark = played.index;
  });

  await step('the battle runs: wave, monsters and sun', 120000, async () => {
    const from = game.mark;
    await game.waitEvent((e) => e.ev === 'wave_start', 'wave_start', { from, timeoutMs: 60000 });
    await game.waitEvent((e) => e.ev === 'spawn', 'spawn of a monster', { from, timeoutMs: 30000 });
    await game.waitEvent((e) => e.ev === 'sun_made', 'sun_made', { from, timeoutMs: 30000 });
    await sleep(4000); // the first monsters walk in
    await screenshot(game, 'battle.png');
    await game.page.setViewport(portrait); // the phone turned
    await sleep(1500);
    await screenshot(game, 'battle-portrait.png');
    keepConsole(game, 'console-battle.txt');
  });

  await step('tab closed and opened again: the unlocked level plays', 150000, async () => {
    await waitSaveSynced(game, 'the purchase');
    await game.page.close();
    game = current = await openGamePage(context, landscape);
    await game.page.goto(player);
    await reachHome(game, {});
    await tapUntil(game, after.homePlay, scene('Level'), 'level select ("scene" event "Level")');
    await sleep(1000);
    const from = game.events.length;
    await tapUntil(game, after.level, scene('Game'), `battle scene after a tap on ${after.level.path} (unlocked by the first visit)`);
    const chosen = game.events.slice(from).find((e) => e.ev === 'prefs_write' && e.key === 'Selected_Level');
    if (!chosen || chosen.value !== won.unlock - 1) {
      throw new Error(`the tap on ${after.level.path} selected level ${chosen?.value}, expected ${won.unlock - 1} (unlock ${won.unlock})`);
    }
    keepConsole(game, 'console-reopened.txt');
  });

  await step('offline: with the server stopped, the page opens from its service worker', 120000, async () => {
    // The worker caches the page's files after the game runs (web/sw.js); wait until all are in.
    const cached = await game.page.waitForFunction(async () => {
      if (!navigator.serviceWorker || !navigator.serviceWorker.controller) return false;
      const names = (await caches.keys()).filter((name) => name.startsWith('hedgerow-'));
      if (names.length !== 1) return false;
      const files = (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname);
      return ['hedgerow.js', 'hedgerow.wasm', 'hedgerow.data', 'index.html'].every((f) => files.some((p) => p.endsWith(f))) && files;
    }, { polling: 500, timeout: 60000 }).catch((err) => {
      throw new Error(`the service worker did not control the page with the game's files cached (${err.message})`);
    });
    log(`   cached: ${(await cached.jsonValue()).join(' ')}`);
    await server.close();
    await game.page.close();
    game = current = await openGamePage(context, landscape);
    await game.page.goto(player);
    await reachHome(game, {});
    keepConsole(game, 'console-offline.txt');
  });
}

async function reportFailure(err) {
  console.error(`\nweb e2e FAILED${err.step ? ` in step "${err.step}"` : ''}: ${err.message}`);
  if (!current) return;
  console.error(`--- the page's last console lines ---\n${current.tail(40)}`);
  keepConsole(current, 'console-failure.txt');
  const shot = path.join(out, 'failure.png');
  if (await current.page.screenshot({ path: shot }).then(() => true, () => false)) {
    console.error(`(screenshot ${path.relative(root, shot)})`);
  }
  err.reported = true;
}

main().then(
  () => {
    log(`web e2e: all steps passed; screenshots in ${path.relative(root, out)}`);
    process.exit(0);
  },
  (err) => {
    if (!err.reported) console.error(`\nweb e2e FAILED${err.step ? ` in step "${err.step}"` : ''}: ${err.message}`);
    process.exit(1);
  },
);
