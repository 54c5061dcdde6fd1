// Runs of the native headless build: the reference trace of an autoplayed level, and where the
// game's own bot taps on each screen.
//
// The browser test taps where the bot of the native build taps: the bot reads every button's
// place from the live scene (its object's rectangle through the canvas and the game's
// letterboxing), and a headless run at the browser canvas's size in pixels lays the screens out
// exactly as the page does. So the taps follow the scenes' layout as it is, with no coordinates
// written into the test, and a moved button moves the tap with it.
import { execFileSync } from 'node:child_process';
import { copyFileSync } from 'node:fs';
import path from 'node:path';
import { readTrace } from './trace.mjs';

export function runNative(binary, args, { cwd, timeoutMs = 120000 } = {}) {
  try {
    return execFileSync(binary, args, { cwd, timeout: timeoutMs, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (err) {
    const out = `${err.stdout ?? ''}${err.stderr ?? ''}`.split('\n').slice(-20).join('\n');
    throw new Error(`${path.basename(binary)} ${args.join(' ')} failed (${err.status ?? err.signal ?? err.message}):\n${out}`);
  }
}

// The place of the last pointer_down before events[index], in the same scene.
function tapBefore(events, index, what, file) {
  for (let i = index - 1; i >= 0; --i) {
    if (events[i].ev === 'scene') break;
    if (events[i].ev === 'pointer_down') return { x: events[i].x, y: events[i].y, what };
  }
  throw new Error(`${file}: no pointer_down before ${what}: has the bot's way through the screens changed?`);
}

function indexOf(events, match, from = 0) {
  for (let i = from; i < events.length; ++i) if (match(events[i])) return i;
  return -1;
}

function need(events, match, what, file, from = 0) {
  const i = indexOf(events, match, from);
  if (i < 0) throw new Error(`${file}: no ${what} in the native autoplay run`);
  return i;
}

// Where the bot tapped from the loading screen on: the home screen's play button, a level of the
// level select, the five plant cards and the play button of the table, and (when it shopped on
// the home screen) the shop's button, card, buy and close buttons.
export function tapsOfRun(events, file) {
  const taps = {};
  const menu = need(events, (e) => e.ev === 'scene' && e.name === 'Menu', 'home screen (scene "Menu")', file);
  const toLevels = need(events, (e) => e.ev === 'scene_request' && e.name === 'Level', 'request of the level select', file, menu);
  taps.homePlay = tapBefore(events, toLevels, 'the home screen\'s play button', file);

  const shopOpen = indexOf(events, (e) => e.ev === 'panel' && e.name === 'ShopPanel' && e.shown, menu);
  if (shopOpen >= 0 && shopOpen < toLevels) {
    const purchase = need(events, (e) => e.ev === 'purchase', 'purchase', file, shopOpen);
    const card = need(events, (e) => e.ev === 'click' && /ShopCard\d+$/.test(e.path), 'click on a shop card', file, shopOpen);
    const close = need(events, (e) => e.ev === 'panel' && e.name === 'ShopPanel' && !e.shown, 'closing of the shop', file, purchase);
    const gold = need(events, (e) => e.ev === 'prefs_write' && e.key === 'PlayerGold_', 'gold written by the purchase', file, shopOpen);
    taps.shop = {
      open: tapBefore(events, shopOpen, 'the shop button', file),
      card: tapBefore(events, card, events[card].path, file),
      buy: tapBefore(events, purchase, 'the shop\'s buy button', file),
      close: tapBefore(events, close, 'the shop\'s close button', file),
      item: events[purchase].item,
      owned: events[purchase].owned,
      goldAfter: events[gold].value,
    };
  }

  const levelClick = need(events, (e) => e.ev === 'click' && /Level\d+$/.test(e.path), 'click on a level', file, toLevels);
  taps.level = { ...tapBefore(events, levelClick, events[levelClick].path, file), path: events[levelClick].path };
  const game = need(events, (e) => e.ev === 'scene' && e.name === 'Game', 'battle scene', file, levelClick);
  taps.cards = [];
  let from = game;
  for (let n = 0; n < 5; ++n) {
    const chosen = need(events, (e) => e.ev === 'selection_plant' && e.chosen, `choice of plant ${n + 1}`, file, from);
    taps.cards.push({ ...tapBefore(events, chosen, `plant card ${events[chosen].id}`, file), id: events[chosen].id });
    from = chosen + 1;
  }
  const play = need(events, (e) => e.ev === 'play_pressed', 'play_pressed', file, from);
  taps.tablePlay = tapBefore(events, play, 'the table\'s play button', file);
  taps.plants = events[play].plants;
  return taps;
}

// The bot from the loading screen to the battle at a window size, on a copy of a save (or none).
export function nativeTaps(binary, { dir, name, width, height, prefs }) {
  const db = path.join(dir, `${name}.db`);
  if (prefs) copyFileSync(prefs, db);
  const trace = path.join(dir, `${name}.jsonl`);
  runNative(binary, ['--headless', '--autoplay', '--window', `${width}x${height}`, '--seed', '1', '--fixed-dt', '0.1', '--seconds', '60',
    '--prefs', db, '--trace', trace, '--screenshot', path.join(dir, `${name}.png`)], { cwd: dir });
  return tapsOfRun(readTrace(trace), trace);
}
