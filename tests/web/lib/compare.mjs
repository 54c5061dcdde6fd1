// Line-by-line comparison of two traces, described for a person when they differ: the places where
// they part and meet again (a line only one build wrote does not make every later line differ).
import { rawLine } from './trace.mjs';

const lookahead = 200; // lines searched for the place where the traces meet again

// Where a and b meet again after parting at (i, j): the nearest pair of equal lines.
function resync(a, b, i, j) {
  for (let d = 1; d <= lookahead; ++d) {
    for (let k = 0; k <= d; ++k) {
      const x = i + k;
      const y = j + (d - k);
      if (x < a.length && y < b.length && a[x] === b[y]) return [x, y];
    }
  }
  return [a.length, b.length];
}

// The hunks where a (native) and b (browser) differ, each with the lines only one of them has.
export function traceHunks(a, b) {
  const hunks = [];
  let i = 0;
  let j = 0;
  while (i < a.length || j < b.length) {
    if (i < a.length && j < b.length && a[i] === b[j]) {
      ++i;
      ++j;
      continue;
    }
    const [x, y] = resync(a, b, i, j);
    hunks.push({ at: i, native: a.slice(i, x), browser: b.slice(j, y) });
    i = x;
    j = y;
  }
  return hunks;
}

// null when equal; otherwise a description of the differing lines by event and the first hunks.
export function compareTraces(expected, actual, { shown = 6, linesPerHunk = 4 } = {}) {
  const a = expected.map(rawLine);
  const b = actual.map(rawLine);
  if (a.length === b.length && a.every((line, i) => line === b[i])) return null;
  const hunks = traceHunks(a, b);
  const kinds = new Map();
  for (const hunk of hunks) {
    for (const line of [...hunk.native, ...hunk.browser]) {
      const ev = /"ev":"([^"]*)"/.exec(line)?.[1] ?? '?';
      kinds.set(ev, (kinds.get(ev) ?? 0) + 1);
    }
  }
  const clip = (line) => (line.length > 220 ? `${line.slice(0, 220)}...` : line);
  const text = hunks.slice(0, shown).map((hunk) => {
    const rows = [`  at native line ${hunk.at + 1}:`];
    for (const line of hunk.native.slice(0, linesPerHunk)) rows.push(`    - ${clip(line)}`);
    if (hunk.native.length > linesPerHunk) rows.push(`    - ... ${hunk.native.length - linesPerHunk} more`);
    for (const line of hunk.browser.slice(0, linesPerHunk)) rows.push(`    + ${clip(line)}`);
    if (hunk.browser.length > linesPerHunk) rows.push(`    + ... ${hunk.browser.length - linesPerHunk} more`);
    return rows.join('\n');
  });
  if (hunks.length > shown) text.push(`  ... ${hunks.length - shown} more places`);
  const byKind = [...kinds].map(([k, v]) => `${k} ${v}`).join(', ');
  return `native ${a.length} lines, browser ${b.length}; they differ in ${hunks.length} places (lines by event: ${byKind}); ` +
    `- native only, + browser only:\n${text.join('\n')}`;
}
