// Debian's Chromium, headless, driven by puppeteer-core (which never downloads a browser).
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { GamePage } from './gamepage.mjs';

export const landscape = { width: 844, height: 390, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true };
export const portrait = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: false };

export async function launchBrowser() {
  const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';
  const profile = mkdtempSync(path.join(os.tmpdir(), 'hedgerow-chromium-'));
  const browser = await puppeteer.launch({
    executablePath,
    headless: true,
    userDataDir: profile,
    protocolTimeout: 120000,
    args: [
      '--no-sandbox', // runs as root in CI
      '--disable-dev-shm-usage',
      '--mute-audio',
      '--use-angle=swiftshader', // WebGL without a GPU
      '--enable-unsafe-swiftshader',
      '--no-first-run',
    ],
  });
  return {
    browser,
    // A fresh profile of its own: its own IndexedDB, as a first visit has.
    newContext: () => browser.createBrowserContext(),
    close: async () => {
      await browser.close().catch(() => {});
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

export async function openGamePage(context, viewport) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  return new GamePage(page);
}
