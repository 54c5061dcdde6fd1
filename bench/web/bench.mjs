// The browser build's benchmark: the built page in Debian's Chromium (headless, through
// puppeteer-core), served by scripts/serve-web as a host serves it. It measures
//   - time to running (the page's state "running") and to a playable level select on the
//     network profiles "none", "4G" and "3G", each run in a fresh browser profile with the cache
//     disabled, and the bytes each load transferred;
//   - frame intervals (requestAnimationFrame timestamps) and the game's own work per frame of an
//     autoplayed level-25 battle at 844 x 390 with the CPU throttled 1x, 4x and 6x, and the
//     game's peak memory (JavaScript heap and WebAssembly memory) during that battle;
//   - Lighthouse's mobile audit of the page (simulated slow 4G, 4x slower CPU).
// It prints a table and writes everything it measured to OUT/bench.json (docs/performance.md).
// It is a benchmark, not a test: nothing here passes or fails on a figure.
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { nativeTaps } from '../../tests/web/lib/native.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');

const usage = `usage: scripts/web-bench [options]
  --runs N              loads of each network profile (default 3; the median is reported)
  --lighthouse-runs N   Lighthouse audits (default 3; the run of the median performance score is reported)
  --battle-seconds S    seconds of the battle measured at each CPU rate (default 40)
  --uncompressed        also load the page served uncompressed (Accept-Encoding: identity)
  --gzip                also load the page as Chromium asks for it over http (gzip, no brotli)
  --direct              reach the level select with ?args=--scene Level instead of taps
  --dpr N               device pixel ratio of the battle's phone screen (default 1)
  --only PARTS          comma-separated: load,battle,lighthouse (default all three)
  --page DIR            the built page (default build/web/page)
  --native BIN          the native build, for where to tap (default build/release/hedgerow)
  --out DIR             where bench.json, the Lighthouse report and screenshots go (default build/web/bench)`;

function parseArgs(argv) {
  const opts = {
    runs: 3, lighthouseRuns: 3, battleSeconds: 40, uncompressed: false, gzip: false, direct: false, dpr: 1,
    only: new Set(['load', 'battle', 'lighthouse']),
    page: path.join(root, 'build/web/page'), native: path.join(root, 'build/release/hedgerow'),
    out: path.join(root, 'build/web/bench'),
  };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${a} needs a value\n${usage}`);
      return argv[++i];
    };
    if (a === '--runs') opts.runs = Math.max(1, Number(value()));
    else if (a === '--lighthouse-runs') opts.lighthouseRuns = Math.max(1, Number(value()));
    else if (a === '--battle-seconds') opts.battleSeconds = Number(value());
    else if (a === '--uncompressed') opts.uncompressed = true;
    else if (a === '--gzip') opts.gzip = true;
    else if (a === '--direct') opts.direct = true;
    else if (a === '--dpr') opts.dpr = Number(value());
    else if (a === '--only') opts.only = new Set(value().split(','));
    else if (a === '--page') opts.page = path.resolve(value());
    else if (a === '--native') opts.native = path.resolve(value());
    else if (a === '--out') opts.out = path.resolve(value());
    else if (a === '--help' || a === '-h') {
      console.log(usage);
      process.exit(0);
    } else throw new Error(`unknown option ${a}\n${usage}`);
  }
  return opts;
}

// The issue's network profiles. Upload is not part of them; these pages upload next to nothing.
const NETWORKS = {
  none: null,
  '4G': { downloadKbps: 9000, uploadKbps: 750, rttMs: 170 },
  '3G': { downloadKbps: 1440, uploadKbps: 675, rttMs: 563 },
};

// What the browser says it accepts: "br" as over https (Chromium asks for brotli only there; the
// page is served over http://127.0.0.1 here), "gzip" as Chromium asks over http, "identity" for
// the uncompressed files.
const ENCODINGS = { br: 'br, gzip, deflate', gzip: 'gzip, deflate', identity: 'identity' };

const phone = (dpr) => ({ width: 844, height: 390, deviceScaleFactor: dpr, isMobile: true, hasTouch: true, isLandscape: true });

// Injected into every document before its own scripts: the times (performance.now(), from the
// navigation's start) of the page's states and of the game's scene lines, the timestamps of every
// animation frame, and how long the game's own frame callbacks ran.
function probe() {
  const bench = (window.__bench = { states: {}, scenes: [], frames: [], work: [], longTasks: [], recording: false });
  try {
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) bench.longTasks.push({ start: Math.round(e.startTime), ms: Math.round(e.duration) });
    }).observe({ type: 'longtask', buffered: true });
  } catch {
    // no long-task timing in this browser
  }
  new MutationObserver(() => {
    const state = document.body && document.body.getAttribute('data-state');
    if (state && !(state in bench.states)) bench.states[state] = performance.now();
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
  const log = console.log;
  console.log = function (...args) {
    const line = String(args[0]);
    const m = /"ev":"scene".*"name":"([^"]+)"/.exec(line);
    if (m) {
      const scene = { name: m[1], at: performance.now(), drawn: null };
      bench.scenes.push(scene);
      // The frame after the one that loaded the scene draws it; it is on screen when the one
      // after that begins.
      requestAnimationFrame(() => requestAnimationFrame((t) => (scene.drawn = t)));
    }
    return log.apply(this, args);
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    raf((t) => {
      if (!bench.recording) return callback(t);
      const start = performance.now();
      try {
        return callback(t);
      } finally {
        bench.work.push(performance.now() - start);
      }
    });
  const tick = (t) => {
    if (bench.recording) bench.frames.push(t);
    raf(tick);
  };
  raf(tick);
}

async function launch() {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'hedgerow-bench-'));
  const args = ['--disable-dev-shm-usage', '--mute-audio', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--no-first-run', '--enable-precise-memory-info'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox'); // Chromium refuses root otherwise
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile,
    protocolTimeout: 180000, args,
  });
  return {
    browser,
    close: async () => {
      await browser.close().catch(() => {});
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// scripts/serve-web --port 0 on the page folder; resolves with its address.
function serve(page) {
  return new Promise((resolve, reject) => {
    const child = spawn(path.join(root, 'scripts/serve-web'), ['--port', '0', '--dir', page], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    const timer = setTimeout(() => reject(new Error(`scripts/serve-web printed no address: ${out}`)), 15000);
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) {
        clearTimeout(timer);
        resolve({ url: `http://127.0.0.1:${m[1]}/`, close: () => child.kill('SIGTERM') });
      }
    });
    child.stderr.on('data', (chunk) => (out += chunk));
    child.on('exit', (code) => reject(new Error(`scripts/serve-web ended (${code}): ${out}`)));
  });
}

// One tab with the probe, its console, a CDP session counting the bytes of every response.
async function openTab(browser, { viewport, network, encoding }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(probe);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.setExtraHTTPHeaders', { headers: { 'Accept-Encoding': ENCODINGS[encoding] } });
  const conditions = NETWORKS[network];
  await cdp.send('Network.emulateNetworkConditions', conditions
    ? { offline: false, latency: conditions.rttMs, downloadThroughput: (conditions.downloadKbps * 1000) / 8, uploadThroughput: (conditions.uploadKbps * 1000) / 8 }
    : { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const requests = new Map();
  cdp.on('Network.requestWillBeSent', (e) => requests.set(e.requestId, { url: e.request.url, bytes: 0, coding: '', status: 0 }));
  cdp.on('Network.responseReceived', (e) => {
    const r = requests.get(e.requestId);
    if (!r) return;
    const headers = Object.fromEntries(Object.entries(e.response.headers).map(([k, v]) => [k.toLowerCase(), v]));
    r.coding = headers['content-encoding'] || '';
    r.status = e.response.status;
    r.fromServiceWorker = e.response.fromServiceWorker;
  });
  cdp.on('Network.loadingFinished', (e) => {
    const r = requests.get(e.requestId);
    if (r) r.bytes = e.encodedDataLength;
  });
  const lines = [];
  page.on('console', (msg) => lines.push(msg.text()));
  page.on('pageerror', (err) => lines.push(`page error: ${err.message}`));
  return { page, cdp, requests, lines };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(page, fn, what, timeoutMs, arg) {
  try {
    return (await page.waitForFunction(fn, { timeout: timeoutMs, polling: 100 }, arg)).jsonValue();
  } catch (err) {
    throw new Error(`no ${what} within ${timeoutMs / 1000} s (page state ${await page.evaluate(() => window.hedgerowPage?.state).catch(() => '?')})`);
  }
}

// Taps a point of the game's screen (its pixels, as the trace's pointer_down gives them).
async function tapScreen(page, x, y) {
  const g = await page.evaluate(() => {
    const c = document.querySelector('canvas');
    const r = c.getBoundingClientRect();
    return { width: c.width, height: c.height, left: r.left, top: r.top, cssWidth: r.width, cssHeight: r.height };
  });
  await page.touchscreen.tap(g.left + (x / g.width) * g.cssWidth, g.top + (y / g.height) * g.cssHeight);
}

// One fresh load: time to running and to the level select's first drawn frame, bytes.
async function measureLoad(url, { network, encoding, direct, taps }) {
  const chromium = await launch();
  try {
    const tab = await openTab(chromium.browser, { viewport: phone(1), network, encoding });
    const args = direct ? '--scene Level --trace -' : '--trace -';
    await tab.page.goto(`${url}?args=${encodeURIComponent(args)}`, { waitUntil: 'domcontentloaded', timeout: 120000 });
    const running = await waitFor(tab.page, () => window.__bench.states.running, 'running state', 120000);
    let tapCount = 0;
    if (!direct) {
      await waitFor(tab.page, () => window.__bench.scenes.find((s) => s.name === 'Menu'), 'home screen', 60000);
      // Tap the home screen's play button as soon as it is there, again while no level select follows
      // (a tap that lands while the screen still slides in does nothing).
      for (;;) {
        const level = await tab.page.evaluate(() => window.__bench.scenes.find((s) => s.name === 'Level'));
        if (level) break;
        if (tapCount >= 30) throw new Error('30 taps on the home screen\'s play button brought no level select');
        await tapScreen(tab.page, taps.homePlay.x, taps.homePlay.y);
        ++tapCount;
        await sleep(300);
      }
    }
    const level = await waitFor(tab.page, () => window.__bench.scenes.find((s) => s.name === 'Level' && s.drawn !== null), 'level select drawn', 60000);
    // Whatever the page still fetches after the level select (the service worker's copies come
    // through its own worker, not this tab).
    await sleep(500);
    const files = [...tab.requests.values()].filter((r) => r.url.startsWith(url));
    const bytes = files.reduce((sum, r) => sum + r.bytes, 0);
    const menu = await tab.page.evaluate(() => window.__bench.scenes.find((s) => s.name === 'Menu')?.at ?? null);
    // When each of the game's files had arrived (from the navigation's start), to tell download
    // from start-up work.
    const arrived = await tab.page.evaluate(() => Object.fromEntries(performance.getEntriesByType('resource')
      .filter((e) => /hedgerow\.(wasm|data|js)$/.test(e.name)).map((e) => [e.name.replace(/^.*\//, ''), Math.round(e.responseEnd)])));
    const longTasks = await tab.page.evaluate(() => window.__bench.longTasks.filter((t) => t.start < window.__bench.states.running + 3000));
    const firstScene = await tab.page.evaluate(() => window.__bench.scenes[0]?.at ?? null);
    return { runningMs: running, menuMs: menu, arrivedMs: arrived, firstSceneMs: firstScene, longTasks, levelMs: level.drawn, levelEventMs: level.at, taps: tapCount, bytes, files };
  } finally {
    await chromium.close();
  }
}

function quantile(sorted, q) {
  if (!sorted.length) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil(q * sorted.length) - 1))];
}

function stats(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mean = values.reduce((s, v) => s + v, 0) / (values.length || 1);
  return { count: values.length, mean, p50: quantile(sorted, 0.5), p95: quantile(sorted, 0.95), p99: quantile(sorted, 0.99), worst: sorted[sorted.length - 1] ?? NaN };
}

const median = (values) => quantile([...values].sort((a, b) => a - b), 0.5);

// The autoplayed level-25 battle at a CPU rate: frame intervals from the first wave on, the game's
// work per frame, memory sampled every second.
async function measureBattle(url, { rate, seconds, dpr, out }) {
  const chromium = await launch();
  try {
    const tab = await openTab(chromium.browser, { viewport: phone(dpr), network: 'none', encoding: 'br' });
    await tab.cdp.send('Performance.enable');
    const args = '--level 25 --autoplay --seed 1 --trace -';
    await tab.page.goto(`${url}?args=${encodeURIComponent(args)}`, { waitUntil: 'domcontentloaded', timeout: 120000 });
    await waitFor(tab.page, () => window.__bench.states.running, 'running state', 120000);
    // Throttled from the battle scene on, so loading is not what is measured.
    await waitFor(tab.page, () => window.__bench.scenes.find((s) => s.name === 'Game'), 'battle scene', 60000);
    await tab.cdp.send('Emulation.setCPUThrottlingRate', { rate });
    const waveStart = () => tab.lines.some((l) => l.includes('"ev":"wave_start"'));
    const deadline = Date.now() + 120000;
    while (!waveStart()) {
      if (Date.now() > deadline) throw new Error(`no wave_start within 120 s at ${rate}x`);
      await sleep(100);
    }
    await tab.page.evaluate(() => (window.__bench.recording = true));
    const samples = [];
    const started = Date.now();
    let ended = false;
    while (Date.now() - started < seconds * 1000) {
      const { metrics } = await tab.cdp.send('Performance.getMetrics');
      const metric = Object.fromEntries(metrics.map((m) => [m.name, m.value]));
      const page = await tab.page.evaluate(() => {
        const buffer = (window.Module && Module.HEAPU8 && Module.HEAPU8.buffer) || (typeof wasmMemory !== 'undefined' && wasmMemory.buffer) || null;
        return {
          wasm: buffer ? buffer.byteLength : null,
          heapUsed: performance.memory ? performance.memory.usedJSHeapSize : null,
          state: window.hedgerowPage.state,
        };
      });
      samples.push({ jsHeapUsed: metric.JSHeapUsedSize, jsHeapTotal: metric.JSHeapTotalSize, wasm: page.wasm, perfMemory: page.heapUsed });
      if (page.state !== 'running') {
        ended = true;
        break;
      }
      await sleep(1000);
    }
    const { frames, work } = await tab.page.evaluate(() => {
      window.__bench.recording = false;
      return { frames: window.__bench.frames, work: window.__bench.work };
    });
    await tab.page.screenshot({ path: path.join(out, `battle-${rate}x.png`) }).catch(() => {});
    const intervals = frames.slice(1).map((t, i) => t - frames[i]);
    const peak = (key) => Math.max(...samples.map((s) => s[key] ?? 0));
    return {
      rate, seconds: (Date.now() - started) / 1000, ended,
      intervals: stats(intervals), over16_7: intervals.filter((v) => v > 16.7 + 0.5).length,
      work: stats(work),
      memory: { jsHeapUsedPeak: peak('jsHeapUsed'), jsHeapTotalPeak: peak('jsHeapTotal'), wasmPeak: peak('wasm'), samples: samples.length },
    };
  } finally {
    await chromium.close();
  }
}

async function runLighthouse(url, { out, encoding, name }) {
  let lighthouse;
  try {
    lighthouse = (await import('lighthouse')).default;
  } catch (err) {
    return { error: `lighthouse did not load: ${err.message}` };
  }
  const chromium = await launch();
  try {
    const page = await chromium.browser.newPage();
    // Lighthouse's default: the mobile profile, simulated slow 4G and a 4x slower CPU.
    const result = await lighthouse(url, {
      output: ['json', 'html'], logLevel: 'error',
      onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
      extraHeaders: { 'Accept-Encoding': ENCODINGS[encoding] },
    }, undefined, page);
    const [json, html] = result.report;
    writeFileSync(path.join(out, `${name}.json`), json);
    writeFileSync(path.join(out, `${name}.html`), html);
    const lhr = result.lhr;
    const score = (id) => (lhr.categories[id]?.score == null ? null : Math.round(lhr.categories[id].score * 100));
    const audit = (id) => lhr.audits[id];
    // The performance category's opportunities and diagnostics that did not pass, in Lighthouse's
    // order, each with its first items (which script, which kind of work, which element).
    const refs = lhr.categories.performance.auditRefs.filter((r) => r.group === 'diagnostics' || r.group === 'load-opportunities');
    const item = (i) => {
      const what = i.url ?? i.groupLabel ?? i.label ?? i.node?.snippet ?? i.source?.url ?? i.entity ?? '';
      const value = i.total ?? i.duration ?? i.wastedBytes ?? i.transferSize ?? i.scripting ?? '';
      return `${String(what).replace(/^http:\/\/127\.0\.0\.1:\d+/, '')}${value !== '' ? ` ${typeof value === 'number' ? Math.round(value) : value}` : ''}`;
    };
    const diagnostics = refs.map((r) => lhr.audits[r.id])
      .filter((a) => a && a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'notApplicable' && a.scoreDisplayMode !== 'manual')
      .map((a) => ({ id: a.id, title: a.title, displayValue: a.displayValue ?? '', items: (a.details?.items ?? []).slice(0, 3).map(item) }));
    const lcpElement = audit('largest-contentful-paint-element')?.details?.items?.[0]?.items?.[0]?.node?.snippet ?? null;
    const longTasks = (audit('long-tasks')?.details?.items ?? []).slice(0, 4).map((t) => `${item(t)} ms at ${Math.round(t.startTime)} ms`);
    const failed = (category) => lhr.categories[category].auditRefs
      .map((r) => lhr.audits[r.id])
      .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary')
      .map((a) => a.title);
    return {
      version: lhr.lighthouseVersion,
      userAgent: lhr.environment?.hostUserAgent,
      performance: score('performance'), accessibility: score('accessibility'), bestPractices: score('best-practices'), seo: score('seo'),
      metrics: Object.fromEntries(['first-contentful-paint', 'largest-contentful-paint', 'speed-index', 'total-blocking-time', 'cumulative-layout-shift', 'interactive']
        .map((id) => [id, audit(id)?.displayValue ?? null])),
      tbtMs: audit('total-blocking-time')?.numericValue ?? null,
      diagnostics: diagnostics.slice(0, 8), lcpElement, longTasks,
      failedAccessibility: failed('accessibility'), failedBestPractices: failed('best-practices'), failedSeo: failed('seo'),
      runWarnings: lhr.runWarnings,
    };
  } catch (err) {
    return { error: `lighthouse failed: ${err.message}` };
  } finally {
    await chromium.close();
  }
}

const s = (ms) => (ms == null || Number.isNaN(ms) ? '-' : `${(ms / 1000).toFixed(2)} s`);
const ms = (v) => (v == null || Number.isNaN(v) ? '-' : `${v.toFixed(1)} ms`);
const mb = (b) => (b == null ? '-' : `${(b / 1e6).toFixed(2)} MB`);

async function main() {
  const opts = parseArgs(process.argv.slice(2));
  if (!existsSync(path.join(opts.page, 'hedgerow.wasm'))) throw new Error(`no built page in ${opts.page}: run scripts/web-build`);
  mkdirSync(opts.out, { recursive: true });
  const report = {
    date: new Date().toISOString(), machine: `${os.cpus().length} x ${os.cpus()[0]?.model}, ${(os.totalmem() / 2 ** 30).toFixed(0)} GiB`,
    loadavg: os.loadavg(), options: { ...opts, only: [...opts.only] },
  };
  const server = await serve(opts.page);
  try {
    if (opts.only.has('load')) {
      let taps = null;
      if (!opts.direct) {
        if (!existsSync(opts.native)) throw new Error(`no native build at ${opts.native} (for where to tap): build the release preset or pass --direct`);
        const work = mkdtempSync(path.join(os.tmpdir(), 'hedgerow-bench-taps-'));
        taps = nativeTaps(opts.native, { dir: work, name: 'taps', width: 844, height: 390 });
        rmSync(work, { recursive: true, force: true });
      }
      const encodings = ['br', ...(opts.gzip ? ['gzip'] : []), ...(opts.uncompressed ? ['identity'] : [])];
      report.load = [];
      for (const encoding of encodings) {
        for (const network of Object.keys(NETWORKS)) {
          const runs = [];
          for (let i = 0; i < opts.runs; ++i) {
            const run = await measureLoad(server.url, { network, encoding, direct: opts.direct, taps });
            console.error(`web-bench: load ${encoding} ${network} run ${i + 1}: running ${s(run.runningMs)}, home ${s(run.menuMs)}, level select ${s(run.levelMs)} (${run.taps} taps), ${mb(run.bytes)}; first scene ${s(run.firstSceneMs)}; long tasks ${run.longTasks.map((t) => `${t.ms} ms at ${s(t.start)}`).join(', ') || 'none'}; arrived ${Object.entries(run.arrivedMs).map(([f, t]) => `${f} ${s(t)}`).join(', ')}`);
            runs.push(run);
          }
          report.load.push({
            encoding, network, runs: runs.map(({ files, ...r }) => r),
            runningMs: median(runs.map((r) => r.runningMs)), levelMs: median(runs.map((r) => r.levelMs)), bytes: median(runs.map((r) => r.bytes)),
            files: runs[0].files.map((f) => ({ file: f.url.slice(server.url.length) || '/', bytes: f.bytes, coding: f.coding, status: f.status })),
          });
        }
      }
    }
    if (opts.only.has('battle')) {
      report.battle = [];
      for (const rate of [1, 4, 6]) {
        const result = await measureBattle(server.url, { rate, seconds: opts.battleSeconds, dpr: opts.dpr, out: opts.out });
        console.error(`web-bench: battle ${rate}x: interval mean ${ms(result.intervals.mean)}, p95 ${ms(result.intervals.p95)}, worst ${ms(result.intervals.worst)}; work p95 ${ms(result.work.p95)}`);
        report.battle.push(result);
      }
    }
    if (opts.only.has('lighthouse')) {
      // Lighthouse's figures vary from run to run: the run of the median performance score is
      // reported, with every run's scores beside it.
      const runs = [];
      for (let i = 0; i < opts.lighthouseRuns; ++i) {
        const run = await runLighthouse(server.url, { out: opts.out, encoding: 'br', name: `lighthouse-${i + 1}` });
        console.error(`web-bench: lighthouse run ${i + 1}: ${run.error ?? `performance ${run.performance}, TBT ${run.tbtMs?.toFixed(0)} ms`}`);
        runs.push(run);
      }
      const scored = runs.filter((r) => !r.error).sort((a, b) => a.performance - b.performance);
      report.lighthouse = scored.length ? { ...scored[Math.floor((scored.length - 1) / 2)], allRuns: runs.map((r) => r.error ?? `${r.performance}/${r.accessibility}/${r.bestPractices}/${r.seo}, TBT ${r.tbtMs?.toFixed(0)} ms`) } : runs[0];
    }
  } finally {
    server.close();
  }
  writeFileSync(path.join(opts.out, 'bench.json'), JSON.stringify(report, null, 2));
  console.log(summary(report));
  console.log(`web-bench: everything measured is in ${path.relative(process.cwd(), path.join(opts.out, 'bench.json'))}`);
}

function summary(report) {
  const lines = [`Hedgerow web benchmark, ${report.date}, ${report.machine}, load ${report.loadavg.map((v) => v.toFixed(1)).join(' ')}`, ''];
  if (report.load) {
    lines.push('| served | network | running | level select playable | bytes |', '|---|---|---:|---:|---:|');
    for (const l of report.load) {
      const spread = (key) => (l.runs.length > 1 ? ` (${s(Math.min(...l.runs.map((r) => r[key])))}–${s(Math.max(...l.runs.map((r) => r[key])))})` : '');
      lines.push(`| ${l.encoding} | ${l.network} | ${s(l.runningMs)}${spread('runningMs')} | ${s(l.levelMs)}${spread('levelMs')} | ${mb(l.bytes)} |`);
    }
    lines.push('');
    const first = report.load[0];
    lines.push(`Files of one ${first.encoding} load: ${first.files.map((f) => `${f.file} ${(f.bytes / 1000).toFixed(1)} kB${f.coding ? ' ' + f.coding : ''}`).join(', ')}`, '');
  }
  if (report.battle) {
    lines.push('| CPU | interval mean | p95 | worst | > 17.2 ms | game work mean | p95 | worst | JS heap peak | wasm memory peak |', '|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|');
    for (const b of report.battle) {
      lines.push(`| ${b.rate}x | ${ms(b.intervals.mean)} | ${ms(b.intervals.p95)} | ${ms(b.intervals.worst)} | ${b.over16_7} of ${b.intervals.count} | ${ms(b.work.mean)} | ${ms(b.work.p95)} | ${ms(b.work.worst)} | ${mb(b.memory.jsHeapUsedPeak)} | ${mb(b.memory.wasmPeak)} |`);
    }
    lines.push('');
  }
  if (report.lighthouse) {
    const lh = report.lighthouse;
    if (lh.error) lines.push(`Lighthouse: ${lh.error}`);
    else {
      lines.push(`Lighthouse ${lh.version} (mobile, simulated slow 4G, 4x CPU): performance ${lh.performance}, accessibility ${lh.accessibility}, best practices ${lh.bestPractices}, SEO ${lh.seo}`);
      lines.push(`  runs (performance/accessibility/best practices/SEO): ${lh.allRuns.join('; ')}`);
      lines.push(`  ${Object.entries(lh.metrics).map(([k, v]) => `${k} ${v}`).join(', ')}`);
      if (lh.longTasks?.length) lines.push(`  long tasks (simulated): ${lh.longTasks.join('; ')}`);
      if (lh.lcpElement) lines.push(`  largest contentful paint: ${lh.lcpElement}`);
      for (const d of lh.diagnostics) lines.push(`  diagnostic: ${d.title}${d.displayValue ? ` (${d.displayValue})` : ''}${d.items.length ? `: ${d.items.join('; ')}` : ''}`);
      for (const [what, list] of [['accessibility', lh.failedAccessibility], ['best practices', lh.failedBestPractices], ['SEO', lh.failedSeo]]) {
        for (const t of list) lines.push(`  failed ${what}: ${t}`);
      }
      for (const w of lh.runWarnings || []) lines.push(`  warning: ${w}`);
    }
  }
  return lines.join('\n');
}

main().catch((err) => {
  console.error(`web-bench: ${err.stack || err.message}`);
  process.exit(1);
});
