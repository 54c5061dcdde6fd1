// The game's trace: one JSON object a line with "ev", "frame" and "t" (docs/trace.md).
import { readFileSync } from 'node:fs';

const raw = Symbol('raw line');

// The line an event was read from, exactly as the game wrote it.
export function rawLine(event) {
  return event[raw];
}

export function parseTraceLine(line) {
  const text = line.trim();
  if (!text.startsWith('{') || !text.includes('"ev"')) return null;
  try {
    const event = JSON.parse(text);
    if (event && typeof event.ev === 'string') {
      event[raw] = text;
      return event;
    }
  } catch {
    // a line of the game's own output that only looks like JSON
  }
  return null;
}

export function readTrace(file) {
  return readFileSync(file, 'utf8')
    .split('\n')
    .map(parseTraceLine)
    .filter(Boolean);
}
