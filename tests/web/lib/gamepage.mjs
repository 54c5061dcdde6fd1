// One tab of the game in Chromium: its console lines, the game's trace events among them, waits
// for events with a timeout, and taps as touch events at the game's own screen pixels.
import { parseTraceLine } from './trace.mjs';

// What the runtime and the page print when the game dies; a wait fails at once instead of timing
// out.
const crashPattern = /^Aborted\(|RuntimeError|^Uncaught|exception thrown|^hedgerow page: Hedgerow (could not start|stopped)/;

export class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = []; // every console line, in order
    this.events = []; // the trace events among them, in order
    this.crash = null;
    this.waiters = new Set();
    page.on('console', (msg) => {
      for (const line of msg.text().split('\n')) this.addLine(line, msg.type());
    });
    page.on('pageerror', (err) => this.addCrash(`page error: ${err.message}`));
    page.on('requestfailed', (req) => {
      this.addLine(`request failed: ${req.url()} ${req.failure()?.errorText ?? ''}`, 'network');
    });
  }

  addLine(line, type) {
    this.lines.push(type === 'log' || type === 'info' ? line : `[${type}] ${line}`);
    this.lastLineAt = Date.now();
    const event = parseTraceLine(line);
    if (event) this.events.push(event);
    if (type === 'error' && crashPattern.test(line)) this.addCrash(line);
    this.notify();
  }

  addCrash(text) {
    this.lines.push(text);
    if (!this.crash) this.crash = text;
    this.notify();
  }

  notify() {
    for (const waiter of [...this.waiters]) waiter();
  }

  // Resolves with what `check()` returns once it is truthy, re-checked after every console line.
  until(check, what, timeoutMs) {
    return new Promise((resolve, reject) => {
      let timer;
      // Checked after every console line and twice a second (a check may depend on time).
      const poll = setInterval(() => waiter(), 500);
      const done = (fn, value) => {
        clearTimeout(timer);
        clearInterval(poll);
        this.waiters.delete(waiter);
        fn(value);
      };
      const waiter = () => {
        let value;
        try {
          value = check();
        } catch (err) {
          return done(reject, err);
        }
        if (value) return done(resolve, value);
        if (this.crash) return done(reject, new Error(`the game crashed while waiting for ${what}: ${this.crash}`));
      };
      timer = setTimeout(
        () => done(reject, new Error(`no ${what} within ${(timeoutMs / 1000).toFixed(1)} s`)),
        timeoutMs,
      );
      this.waiters.add(waiter);
      waiter();
    });
  }

  // The first trace event from index `from` on that `match` accepts (an event and its index).
  waitEvent(match, what, { from = 0, timeoutMs = 10000 } = {}) {
    return this.until(
      () => {
        for (let i = from; i < this.events.length; ++i) {
          if (match(this.events[i])) return { event: this.events[i], index: i };
        }
        return null;
      },
      what,
      timeoutMs,
    );
  }

  waitLine(pattern, what, { from = 0, timeoutMs = 10000 } = {}) {
    return this.until(
      () => {
        for (let i = from; i < this.lines.length; ++i) {
          if (pattern.test(this.lines[i])) return { line: this.lines[i], index: i };
        }
        return null;
      },
      what,
      timeoutMs,
    );
  }

  // The game's screen in pixels (the canvas's drawing buffer) and where the canvas lies on the
  // page in CSS pixels.
  async canvasGeometry() {
    return this.page.evaluate(() => {
      const canvas = document.querySelector('canvas');
      if (!canvas) return null;
      const r = canvas.getBoundingClientRect();
      return { width: canvas.width, height: canvas.height, left: r.left, top: r.top, cssWidth: r.width, cssHeight: r.height };
    });
  }

  // A tap of one finger (touchStart, touchEnd) at a point of the game's screen, in its pixels
  // (the space of the trace's pointer_down x, y).
  async tapScreen(x, y) {
    const g = await this.canvasGeometry();
    if (!g || !g.width || !g.height) throw new Error('the page has no canvas with a size to tap on');
    const cssX = g.left + (x / g.width) * g.cssWidth;
    const cssY = g.top + (y / g.height) * g.cssHeight;
    await this.page.touchscreen.tap(cssX, cssY);
  }

  // The page's own state (web/page.js): "loading", "running", "failed" or "ended".
  async pageState() {
    return this.page.evaluate(() => (window.hedgerowPage ? window.hedgerowPage.state : 'no page state')).catch((err) => `unknown (${err.message})`);
  }

  tail(count = 40) {
    return this.lines.slice(-count).join('\n');
  }
}
