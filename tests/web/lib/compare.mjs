// Line-by-line comparison of two traces, described for a person when they differ.
import { rawLine } from './trace.mjs';

// null when equal; otherwise the first differing line with its neighbours, how many lines differ
// and which events they are.
export function compareTraces(expected, actual, { context = 3 } = {}) {
  const a = expected.map(rawLine);
  const b = actual.map(rawLine);
  const n = Math.max(a.length, b.length);
  let first = -1;
  let count = 0;
  const kinds = new Map();
  for (let i = 0; i < n; ++i) {
    if (a[i] !== b[i]) {
      if (first < 0) first = i;
      ++count;
      const kind = (expected[i] ?? actual[i]).ev;
      kinds.set(kind, (kinds.get(kind) ?? 0) + 1);
    }
  }
  if (first < 0) return null;
  const lines = [];
  for (let i = Math.max(0, first - context); i <= Math.min(n - 1, first + context); ++i) {
    if (a[i] === b[i]) {
      lines.push(`    ${i + 1}: ${a[i]}`);
    } else {
      lines.push(`  - ${i + 1}: ${a[i] ?? '(no line)'}`);
      lines.push(`  + ${i + 1}: ${b[i] ?? '(no line)'}`);
    }
  }
  const byKind = [...kinds].map(([k, v]) => `${k} ${v}`).join(', ');
  return `${count} of ${n} lines differ (native ${a.length}, browser ${b.length} lines; by event: ${byKind}); ` +
    `the first at line ${first + 1} (- native, + browser):\n${lines.join('\n')}`;
}
