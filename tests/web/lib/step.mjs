// One named step of a browser test: logged, timed, and failed with its name when it throws or
// outlasts its time limit. Returns what the step's function gave.
export async function step(name, timeoutMs, fn) {
  const start = Date.now();
  console.log(`-- ${name}`);
  let timer;
  let value;
  try {
    value = await Promise.race([
      fn(),
      new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(`the step took longer than ${timeoutMs / 1000} s`)), timeoutMs);
      }),
    ]);
  } catch (err) {
    err.step = name;
    throw err;
  } finally {
    clearTimeout(timer);
  }
  console.log(`   ok (${((Date.now() - start) / 1000).toFixed(1)} s)`);
  return value;
}
